// Help on a named topic, for F1 inside the dialogs, editors and pop-up tools of the lower
// libraries. The help viewer lives above them; the shell hands it over at start-up. The
// viewer opens over whatever is on screen and gives it back as it was. Without a viewer
// F1 does nothing visible.
#pragma once
#include <string_view>

namespace kvx {

// Where the viewer stands: the standard window (5, 6 to 76, 21), or the pop-up
// calculator's smaller one (3, 6 to 74, 18), which also names the missing help file
// in its own words.
enum class HelpWindow { kStandard, kCalculator };

using TopicHelpHook = void (*)(std::string_view topic, HelpWindow window);
void SetTopicHelpHook(TopicHelpHook hook);

// Opens help on the topic, for example ShowTopicHelp("Output options") from a dialog's F1.
void ShowTopicHelp(std::string_view topic, HelpWindow window = HelpWindow::kStandard);

}  // namespace kvx
