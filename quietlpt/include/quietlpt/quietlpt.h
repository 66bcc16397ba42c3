// quietlpt: switches the ignore-printer-errors flag in SETTINGS.%.
#pragma once

namespace kvx {

int RunQuietLpt(int argc, char** argv);

}  // namespace kvx
