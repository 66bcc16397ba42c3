/*
 * Shows the title screen with the main menu and turns the choice into a result for RunScreenLoop:
 * a screen number, or a code for quit, unload or a loaded example. Commands that stay here, such
 * as help and settings, run through the feature hooks, after which the loop paints everything
 * again. Unsaved changes are asked about before a quit is returned.
 */
#include "shell/start_screen.h"

#include <string_view>

#include "console/console.h"
#include "shell/exit_prompts.h"
#include "shell/feature_hooks.h"
#include "shell/key_loop.h"
#include "shell/menu_records.h"
#include "shell/run_menu.h"
#include "shell/screen_loop.h"
#include "shell/settings_menu.h"
#include "settings/version_text.h"
#include "windows/attributes.h"
#include "windows/status_line.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

constexpr AttrPair kBackdrop{0x17, 0x07};
constexpr int kNoticeRow = 20;
constexpr std::string_view kHelpStartTopic = "Getting started";
constexpr uint8_t kF1 = 59, kShiftF1 = 84, kAltF1 = 104, kAltS = 31, kAltX = 45, kUnloadCode = 103;

void PaintStartScreen() {
  CellBuffer& s = TheConsole().Buffer();
  const uint8_t attr = Pick(kBackdrop);
  s.Clear(attr);
  const std::string first = "Kalvix " + VersionText() + "  -  a financial calculator for the terminal";
  constexpr std::string_view second = "Copyright the Kalvix developers. All rights reserved.";
  s.PutText(kNoticeRow, (kScreenCols - static_cast<int>(first.size())) / 2 + 1, first, attr);
  // Centres the text, with columns counted from 1: at 80 columns these 53 characters start at (80
  // - 53) / 2 + 1 = 14.
  s.PutText(kNoticeRow + 1, (kScreenCols - static_cast<int>(second.size())) / 2 + 1, second, attr);
  ShowStatus("");
  TheConsole().SetCursorShape(CursorShape::kHidden);
}

bool ExampleRunning() {
  const FeatureHooks& h = TheFeatureHooks();
  return h.exampleRunning != nullptr && h.exampleRunning();
}

template <typename F, typename... A>
void CallOrReport(F* hook, A... args) {
  if (hook != nullptr) hook(args...);
  else ReportFeatureMissing();
}

// Quitting from the start screen asks first only when a screen holds unsaved changes.
bool QuitConfirmed() { return !AnyScreenUnsaved() || ExitPrompt(); }

}  // namespace

// Returns 0 for a code that names no screen, which StartScreen takes as a sign to try its other
// commands.
int ScreenForMainMenuCode(KeyCode code) {
  if (code.ch != 0) return 0;
  switch (code.scan) {
    case 25: return kPVL;  // Alt-P
    case 49: return kCHR;  // Alt-N
    case 50: return kMTG;  // Alt-M
    case 30: return kAMZ;  // Alt-A
    case 23: return kINV;  // Alt-I
    case 19: return kRBT;  // Alt-R
    default: return 0;
  }
}

int StartScreen() {
  const FeatureHooks& hooks = TheFeatureHooks();
  for (;;) {
    PaintStartScreen();
    const KeyCode code = RunMenu(kMenuMain, kNoScreen);
    // Read straight after the menu returns, while the key is likely still held, because the scan
    // code for Alt-X does not tell whether Shift was down.
    const bool shifted = (TheConsole().ShiftState() & kShiftAny) != 0;
    if (const int screen = ScreenForMainMenuCode(code); screen != 0) return screen;
    if (code.ch != 0) continue;  // Esc, the right button, nothing chosen
    switch (code.scan) {
      case kF1: CallOrReport(hooks.help, kHelpStartTopic); break;
      case kShiftF1: CallOrReport(hooks.chooseScript, 0); break;
      case kAltF1:
        CallOrReport(hooks.examples, 0);
        // Choosing an example may also end without one; then the menu comes back. If one is
        // running, RunScreenLoop asks the exampleScreen hook where it belongs.
        if (ExampleRunning()) return kStartExampleLoaded;
        break;
      case kAltS: SettingsMenu(); break;
      case kAltX:
        // With Shift in popup mode this unloads, and a refusal returns to the menu without a quit
        // prompt. Outside popup mode Shift makes no difference.
        if (shifted && TheKeyLoop().popupMode) {
          if (UnloadPrompt(true)) return kStartUnload;
        } else if (QuitConfirmed()) {
          return kStartQuit;
        }
        break;
      case kUnloadCode:
        if (TheKeyLoop().popupMode && UnloadPrompt(true)) return kStartUnload;
        break;
      default: break;
    }
  }
}

}  // namespace kvx
