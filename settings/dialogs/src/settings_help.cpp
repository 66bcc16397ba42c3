/*
 * Holds one process-wide callback that shows help for a topic; while none is set, requests do
 * nothing.
 */
#include "settings_ui/settings_help.h"

namespace kvx {

namespace {

SettingsHelpHook& Hook() {
  static SettingsHelpHook hook = nullptr;
  return hook;
}

}  // namespace

void SetSettingsHelpHook(SettingsHelpHook hook) { Hook() = hook; }

void ShowSettingsHelp(std::string_view topic) {
  if (Hook() != nullptr) Hook()(topic);
}

}  // namespace kvx
