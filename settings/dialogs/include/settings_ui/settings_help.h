// F1 inside the settings dialogs opens help on the row's topic. The help viewer lives in a
// library above this one; the shell hands over the way to open it at start-up. Without it
// F1 does nothing visible.
#pragma once
#include <string_view>

namespace kvx {

using SettingsHelpHook = void (*)(std::string_view topic);
void SetSettingsHelpHook(SettingsHelpHook hook);
void ShowSettingsHelp(std::string_view topic);

}  // namespace kvx
