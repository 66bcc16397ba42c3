// Where the support files (help, examples, templates, printer definitions, life tables)
// are: beside the program in ../share/kalvix/ when installed, in the build tree's support
// directory when run from the build, or the program's own directory.
#pragma once
#include <string>
#include <vector>

namespace kvx {

// The directories to try, best first, for a program at `programPath`. Each ends in "/".
std::vector<std::string> SupportDirCandidates(const std::string& programPath);

// The first candidate that exists, else the program's own directory.
std::string FindSupportDir(const std::string& programPath);

}  // namespace kvx
