// The support directory: where HELP.%, EXAMPLES.%, the templates, the printer definitions
// and the life tables are. A directory is one when it holds HELP.% or, failing that,
// EXAMPLES.% (names found without regard to case). Without a path on the command line it is
// looked for in the directory the settings file recorded, then beside the program: its own
// directory, ../share/kalvix/ (an installed copy, and the build tree, where the program is
// <build>/shell/kalvix and the support files <build>/share/kalvix/) and ../support/.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

bool HoldsSupportFiles(std::string_view dir);

// The directory of the program file, ending in "/" (/proc/self/exe when the path given
// has no directory part).
std::string ProgramDirectory(const std::string& programPath);

// The places beside the program, best first. Each ends in "/".
std::vector<std::string> SupportDirCandidates(const std::string& programPath);

// The first of storedPath (when set) and the candidates that holds the support files, as
// a full path ending in "/"; empty when none does.
std::string FindSupportDir(std::string_view storedPath, const std::string& programPath);

// The full path of an existing directory, ending in "/"; empty when it is none.
std::string FullDirectory(std::string_view dir);

}  // namespace kvx
