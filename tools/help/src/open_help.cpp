/*
 * Opens the viewer with the program's own path, title, status line and looks, and reports a file
 * that was not found, which the viewer leaves to its caller.
 */
#include "help/open_help.h"

#include "help/help_look.h"
#include "help/help_viewer.h"
#include "files/file_places.h"
#include "settings/file_lookup.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"

namespace kvx {

// The case of the name on disk does not matter; when there is no such file the plain name still
// gives a path for the message.
std::string HelpFilePath() {
  const std::string dir = SupportDirectory();
  const std::optional<std::string> found = FindNameIgnoringCase(dir, "HELP.%");
  return JoinPath(dir, found ? *found : std::string("HELP.%"));
}

KeyCode OpenHelp(std::string_view topic, HelpWindow window) {
  // The calculator's window has 13 rows of text, 6 to 18, and the standard one 16.
  const WindowRect inside = window == HelpWindow::kCalculator ? WindowRect{3, 6, 74, 18} : WindowRect{5, 6, 76, 21};
  const std::string path = HelpFilePath();
  const HelpOutcome out = ShowHelp(path, kHelpTitle, kHelpStatusText, topic, HelpLookFor(CurrentDisplayKind()), inside);
  if (out.kind == HelpOutcome::Kind::kNotFound) {
    if (window == HelpWindow::kCalculator)
      ShowMessage("Help file \"" + SupportDirectory() + "HELP.%\" not found.");
    else
      ShowMessage("File not found: " + path);
  }
  return out.kind == HelpOutcome::Kind::kClosed ? out.key : kNoKey;
}

}  // namespace kvx
