// The viewer as the program opens it: HELP.% of the support directory, titled "Kalvix
// Help", with its status line and the looks of the display in use, in the standard window
// or the calculator's.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"
#include "worksheet/topic_help.h"

namespace kvx {

inline constexpr std::string_view kHelpTitle = "Kalvix Help";
// "↑↓-PgUp-PgDn∙Scroll  Tab∙Select topic  Enter∙Go to topic" in the screen's characters.
inline constexpr std::string_view kHelpStatusText =
    "\x18\x19-PgUp-PgDn\xF9Scroll  Tab\xF9Select topic  Enter\xF9Go to topic";

// The path of HELP.% in the support directory.
std::string HelpFilePath();

// Shows the topic; gives the key that closed the viewer, or no key (0, 0) when it could
// not open (its message shown: "File not found: " + path, or in the calculator's window
// "Help file \"" + support directory + "HELP.%\" not found.").
KeyCode OpenHelp(std::string_view topic, HelpWindow window);

}  // namespace kvx
