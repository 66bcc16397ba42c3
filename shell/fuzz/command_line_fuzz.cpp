// Any words on the command line (NUL-separated in the input): the parse never fails hard,
// a pop-up letter is a capital, and the support path keeps to its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back().push_back(static_cast<char>(data[i]));
  }
  const kvx::CommandLine cl = kvx::ParseCommandLine(words);
  if (cl.popupLetter != 0 && (cl.popupLetter < 'A' || cl.popupLetter > 'Z')) std::abort();
  if (cl.path.size() > kvx::kMaxCommandPath) std::abort();
  if (!cl.hasPath && !cl.path.empty()) std::abort();
  return 0;
}
