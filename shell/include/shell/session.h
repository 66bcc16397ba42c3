// One run of the program on the console already installed: the start-up steps after the
// console (display, screens, settings), the screen loop, and the way out (the settings
// saved, the screen cleared). The terminal entry and the headless screen tests both call it.
#pragma once
#include <string>
#include <vector>

namespace kvx {

// `args` are the command-line words after the program name; `programPath` is argv[0]
// (the support directory is looked for beside it). The settings are read from and saved
// to the current directory.
int RunSession(const std::vector<std::string>& args, const std::string& programPath = "");

}  // namespace kvx
