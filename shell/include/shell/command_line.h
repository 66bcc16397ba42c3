// The words after the program name. The first word MONO or COLOR (any case) was the
// display choice and is left out. "@" turns pop-up mode on, and a letter right after it
// becomes the pop-up letter. "=" introduces the support path, which runs to the first blank
// and keeps its case (a POSIX path is case-sensitive). In what is left, upper-cased, "M"
// forces monochrome and "E" asks for the old adapters' write synchronisation, which a
// terminal does not need.
#pragma once
#include <climits>
#include <string>
#include <vector>

namespace kvx {

// The support path is used for the run even when it is longer than the settings can keep
// (it is then not recorded): it runs as long as the system takes a path.
inline constexpr std::size_t kMaxCommandPath = PATH_MAX - 16;

struct CommandLine {
  bool popup = false;
  char popupLetter = 0;  // 'A'..'Z', 0 when "@" came without one
  bool hasPath = false;
  std::string path;      // as typed, at most kMaxCommandPath characters
  bool forceMono = false;
  bool noSnow = false;
};

CommandLine ParseCommandLine(const std::vector<std::string>& words);

}  // namespace kvx
