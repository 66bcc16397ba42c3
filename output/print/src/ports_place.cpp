/*
 * Prefers the empty directory name when the ports file is found there, else the settings
 * directory.
 */
#include "print/ports_place.h"

#include "files/file_places.h"
#include "print/ports_file.h"
#include "settings/file_lookup.h"

namespace kvx {

std::string PortsDirectory() {
  return FindNameIgnoringCase("", kPortsFileName) ? std::string() : SettingsDirectory();
}

}  // namespace kvx
