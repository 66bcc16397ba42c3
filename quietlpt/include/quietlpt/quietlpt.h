// quietlpt: switches the ignore-printer-errors flag in SETTINGS.% of the current directory,
// asking first on the terminal.
#pragma once

namespace kvx {

int RunQuietLpt(int argc, char** argv);

}  // namespace kvx
