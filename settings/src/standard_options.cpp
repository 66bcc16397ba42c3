/*
 * Answers the options that programs share, leaving the rest to the caller. Words are checked in
 * order and the first match decides, so an unknown "--" word before --help gives status 2 and an
 * error text. Building the answer prints nothing; WriteStandardOptionAnswer does that and returns
 * the status.
 */
#include "settings/standard_options.h"

#include <cstdio>

#include "settings/version_text.h"

namespace kvx {

StandardOptionAnswer AnswerStandardOptions(const std::vector<std::string>& words, std::string_view program,
                                           std::string_view usage) {
  StandardOptionAnswer a;
  const std::string name(program);
  for (const std::string& w : words) {
    if (w == "--help" || w == "-h") {
      a.answered = true;
      a.out = std::string(usage);
      return a;
    }
    if (w == "--version") {
      a.answered = true;
      a.out = name + " " + VersionText() + "\n";
      return a;
    }
    if (w.starts_with("--")) {
      a.answered = true;
      a.status = 2;
      a.err = name + ": unknown option \"" + w + "\" (" + name + " --help lists the options)\n";
      return a;
    }
  }
  return a;
}

int WriteStandardOptionAnswer(const StandardOptionAnswer& answer) {
  std::fputs(answer.out.c_str(), stdout);
  std::fputs(answer.err.c_str(), stderr);
  std::fflush(stdout);
  return answer.status;
}

}  // namespace kvx
