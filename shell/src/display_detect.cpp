/*
 * Chooses between colour and monochrome. DecideDisplay holds the order of precedence without any
 * input or output: the first command word wins, then what the terminal can do, and an unknown
 * terminal means asking. DetectDisplay supplies the terminal facts and puts the question to the
 * user when needed, while ColourWanted never asks.
 */
#include "shell/display_detect.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "shell/command_line.h"

namespace kvx {

DisplayAnswer DecideDisplay(std::string_view firstWord, bool terminalKnown, bool terminalHasColor) {
  std::string w(firstWord);
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (w == "COLOR") return DisplayAnswer::kColor;
  if (w == "MONO") return DisplayAnswer::kMono;
  if (!terminalKnown) return DisplayAnswer::kAsk;
  return terminalHasColor ? DisplayAnswer::kColor : DisplayAnswer::kMono;
}

bool AskColorDisplay() {
  Console& console = TheConsole();
  CellBuffer& s = console.Buffer();
  constexpr std::string_view question = "Are you using a color video card? ";
  s.Clear(0x07);
  s.PutText(1, 1, question, 0x07);
  // The question is 34 characters long and starts in column 1, so the cursor waits in column 35.
  console.SetCursor(1, static_cast<int>(question.size()) + 1);
  console.Flush();
  for (;;) {
    InputEvent e = console.ReadEvent();
    if (e.kind != InputEvent::Kind::kKey) continue;
    int c = std::toupper(e.key.ch);
    // Other keys are ignored, so the loop ends only on Y or N, in either case.
    if (c == 'Y' || c == 'N') {
      s.Clear(0x07);
      return c == 'Y';
    }
  }
}

bool ColourWanted(const std::vector<std::string>& args, const char* noColor) {
  const std::string_view first = args.empty() ? std::string_view() : args.front();
  // Passing the terminal as unknown makes kAsk mean that the word was neither COLOR nor MONO.
  const DisplayAnswer word = DecideDisplay(first, false, false);
  if (word == DisplayAnswer::kColor) return true;
  if (word == DisplayAnswer::kMono || ParseCommandLine(args).forceMono) return false;
  // An empty noColor counts the same as none at all.
  return noColor == nullptr || *noColor == '\0';
}

bool DetectDisplay(std::string_view firstWord) {
  const char* term = std::getenv("TERM");
  // An unset or empty TERM, or "dumb", leads to the question unless the first word settles it.
  bool known = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  switch (DecideDisplay(firstWord, known, TheConsole().ColorCapable())) {
    case DisplayAnswer::kColor: return true;
    case DisplayAnswer::kMono: return false;
    case DisplayAnswer::kAsk: return AskColorDisplay();
  }
  return true;
}

}  // namespace kvx
