/*
 * Joins the words into one line and cuts the pieces out of it in turn: the path after '=', then
 * '@' with its letter. The flags are searched for last, in what remains, so an M or E inside a
 * path or after '@' sets nothing.
 */
#include "shell/command_line.h"

#include <cctype>

namespace kvx {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  std::size_t first = 0;
  if (!words.empty()) {
    const std::string w = Upper(words.front());
    // Left in the line, MONO would set forceMono through its M.
    if (w == "MONO" || w == "COLOR") first = 1;
  }
  std::string line;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!line.empty()) line += ' ';
    line += words[i];
  }

  CommandLine cl;
  // The path is taken out first, in its own case, so that nothing below reads into it.
  if (const std::size_t eq = line.find('='); eq != std::string::npos) {
    std::size_t end = line.find(' ', eq + 1);
    if (end == std::string::npos) end = line.size();
    cl.hasPath = true;
    cl.path = line.substr(eq + 1, std::min(end - eq - 1, kMaxCommandPath));
    // The whole path goes, even the part beyond kMaxCommandPath that cl.path did not take.
    line.erase(eq, end - eq);
  }
  line = Upper(line);
  if (const std::size_t at = line.find('@'); at != std::string::npos) {
    cl.popup = true;
    std::size_t taken = 1;
    if (at + 1 < line.size()) {
      // The character after '@' is consumed even when it is not a letter.
      taken = 2;
      if (line[at + 1] >= 'A' && line[at + 1] <= 'Z') cl.popupLetter = line[at + 1];
    }
    line.erase(at, taken);
  }
  cl.forceMono = line.find('M') != std::string::npos;
  cl.noSnow = line.find('E') != std::string::npos;
  return cl;
}

}  // namespace kvx
