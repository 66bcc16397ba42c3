// The words after the program name. The first word MONO or COLOR (any case) was the
// display choice and is left out. "@" turns pop-up mode on, and a letter right after it
// becomes the pop-up letter. "=" introduces the support path, which runs to the first blank
// and keeps its case (a POSIX path is case-sensitive). In what is left, upper-cased, "M"
// forces monochrome and "E" asks for the old adapters' write synchronisation, which a
// terminal does not need.
#pragma once
#include <string>
#include <vector>

namespace kvx {

inline constexpr std::size_t kMaxCommandPath = 80;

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
