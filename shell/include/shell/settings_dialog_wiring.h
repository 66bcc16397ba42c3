// Connects the settings dialogs to the key loop's settings commands, the menus and the
// start screen's settings menu. After a dialog that changed something the settings are
// saved at once, so a change survives a run that ends badly; a failed save shows its
// message and the run goes on (the settings are tried again at the end).
#pragma once
#include "settings/settings_file.h"

namespace kvx {

// The session lives for the whole run; the hook keeps a pointer to it.
void WireSettingsDialogs(SettingsSession& session);

// Saves the settings in force when they changed; a failure shows its message.
void SaveSettingsInForce(SettingsSession& session);

}  // namespace kvx
