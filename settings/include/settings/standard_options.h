// The options every Linux program answers without starting: --help (or -h) prints a short
// usage and --version the version line, both to standard output with status 0, touching
// neither the terminal nor any file; another word that begins with "--" is refused with one
// line on standard error and status 2. Every other word is the program's own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

struct StandardOptionAnswer {
  bool answered = false;  // the program ends now with `status`
  int status = 0;
  std::string out, err;   // for standard output and standard error
};

// program: "kalvix"; usage: the text --help prints.
StandardOptionAnswer AnswerStandardOptions(const std::vector<std::string>& words, std::string_view program,
                                           std::string_view usage);

// Writes the answer's texts; returns its status.
int WriteStandardOptionAnswer(const StandardOptionAnswer& answer);

}  // namespace kvx
