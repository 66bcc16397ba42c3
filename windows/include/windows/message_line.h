// The message line: the system's one message box. The text, with a blank in front, covers
// row 25 in the message attribute until one key or mouse button; then the row, the text
// window, the attribute and the cursor are as they were. Every error and notice of the
// program is shown this way.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"

namespace kvx {

inline constexpr std::string_view kWindowingErrorText = "Windowing error - please notify Corvanta. ";

// Gives the key that ended the message: letters upper-cased, the right button as Esc, a
// left click on row 25 as the key named by the word under it (status_line.h), any other
// left click as no key (0, 0). Keys typed ahead are discarded first.
KeyCode ShowMessage(std::string_view text);

// The 80 cells of row 25 while the text is shown.
std::string MessageLineText(std::string_view text);

// The tools a message with tools offers, filled by the shell (they live in libraries above
// this one). Each restores the output engine's destination kind when done. An empty hook
// does nothing and the message simply stays up.
struct MessageToolHooks {
  // Ctrl-O: asks where to copy the screen (no spreadsheet choice) and copies it there; a
  // file gets the print flavour of the copy when printFlavour is set.
  void (*copyScreen)(bool printFlavour) = nullptr;
  void (*printScreen)() = nullptr;  // Ctrl-P: the screen to the printer
  void (*calculator)() = nullptr;   // Alt-K, with the clipboard as its memory
  void (*calendar)() = nullptr;     // Alt-D, on today's date
};
void SetMessageToolHooks(MessageToolHooks hooks);

// A message that stays up while the user copies or prints the screen or uses the
// calculator or the calendar; any other key ends it and is given back.
KeyCode ShowMessageWithTools(std::string_view text, bool printFlavour);

}  // namespace kvx
