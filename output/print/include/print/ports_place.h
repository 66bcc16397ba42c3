// Where PORTS.% is read: a PORTS.% in the current directory wins, as it always did; else the
// one beside SETTINGS.% (the settings directory, which may be the user's config folder).
// A capture file named without a directory is written in the same place.
#pragma once
#include <string>

namespace kvx {

// Ends in '/'; empty for the current directory.
std::string PortsDirectory();

}  // namespace kvx
