// The hypertext viewer: one page of HELP.% at a time in a framed window, scrolled with the
// arrows and the page keys; Tab and Shift-Tab select the links (runs of cells in the link
// look, read back from the window, the INDEX and PREVIOUS words on the top border
// included), Enter follows one. The file's headers and the line table are kept from one
// call to the next; a file that changed on disk since (size or time) is read again.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/key.h"
#include "help/help_file.h"
#include "windows/text_window.h"

namespace kvx {

// Normal text (also the frame and the title), link, the two emphases, the selected link.
struct HelpLook {
  uint8_t normal = 0x30, link = 0x3E, emphasis2 = 0x3F, emphasis3 = 0x3F, selected = 0x4E;
};

struct HelpOutcome {
  enum class Kind { kClosed, kNotFound, kRefused } kind = Kind::kClosed;
  KeyCode key;  // the key that closed the viewer: Esc, F1..F10 or Alt-F1..Alt-F10
};

// Opens the viewer on the topic ("TOP OF FILE" + 0x14 for the first page; a topic that is
// not found shows the first page). A file that cannot be opened gives kNotFound and shows
// nothing (the caller names it); a damaged one shows its message and gives kRefused.
HelpOutcome ShowHelp(std::string_view path, std::string_view title, std::string_view status,
                     std::string_view topic, const HelpLook& look, const WindowRect& inside);

// The file as the viewer holds it, loaded or read again when it changed; nullptr when it
// could not be used (its message shown, unless it was not found: *missing is set then).
const HelpFile* LoadedHelpFile(std::string_view path, bool* missing);

// Forgets the file held (tests, between cases).
void ForgetHelpFile();

}  // namespace kvx
