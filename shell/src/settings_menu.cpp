/*
 * Runs the settings menu, passes the choice to the header functions or a settings dialog, and then
 * brings the colour in force into line with the settings. Both hooks may be null, in which case
 * the feature is reported as missing.
 */
#include "shell/settings_menu.h"

#include "console/console.h"
#include "shell/feature_hooks.h"
#include "shell/header_file.h"
#include "shell/menu_records.h"
#include "shell/run_menu.h"
#include "windows/attributes.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr uint8_t kDisplayColour = 1, kDisplayBlackWhite = 2;
constexpr uint8_t kCtrlE = 5, kCtrlF = 6;
constexpr uint8_t kAlt1 = 120, kAlt4 = 123;

}  // namespace

// A mode other than 1 or 2 leaves the decision to what the terminal can do.
bool DisplayColourFor(uint8_t displayMode, bool terminalColour) {
  if (displayMode == kDisplayBlackWhite) return false;
  if (displayMode == kDisplayColour) return true;
  return terminalColour;
}

void ApplyDisplaySetting() {
  SetColorDisplay(DisplayColourFor(SettingsInForce().displayMode, TheConsole().ColorCapable()));
}

void SettingsMenu() {
  const KeyCode code = RunMenu(kMenuSettings, kNoScreen);
  const FeatureHooks& hooks = TheFeatureHooks();
  if (code == KeyCode{kCtrlE, 0}) {
    if (hooks.editHeader != nullptr) hooks.editHeader();
    else ReportFeatureMissing();
  } else if (code == KeyCode{kCtrlF, 0}) {
    ChooseHeaderFile();
  } else if (code.ch == 0 && code.scan >= kAlt1 && code.scan <= kAlt4) {
    // Scan codes 120 to 123 become dialog numbers 1 to 4, the cases RunDialog switches on, so the
    // four codes must stay consecutive.
    if (hooks.settingsDialog != nullptr) hooks.settingsDialog(code.scan - kAlt1 + 1);
    else ReportFeatureMissing();
  }
  ApplyDisplaySetting();
}

}  // namespace kvx
