/*
 * Drives the session from worksheet screen to worksheet screen until the user quits or unloads. A
 * pass takes its screen from the start screen, the last screen used or the priorities, then
 * enters, paints, runs and leaves it. How it was left and how long it was shown feed the
 * priorities, which choose the screen for the next pass. The caller gets back the last screen
 * used, or 0 when none was used or the number was bad.
 */
#include "shell/screen_loop.h"

#include "console/console.h"
#include "worksheet/screen_entry.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

int RunScreenLoop(ScreenLoopState& state, const ScreenLoopHooks& hooks) {
  int current = kScreenStartValue;
  bool firstTime = true;
  int lastUsed = 0;
  for (;;) {
    bool showStart = current == 0 || state.lastScreen == 0 || (firstTime && !state.bypassStart);
    // A popup session shows the start screen by itself only once; after that only current == 0, a
    // request for the main menu, brings it back.
    if (state.popup && state.startShownInPopup && current != 0) showStart = false;
    int next;
    if (current == kScreenStartValue && !showStart) {
      next = state.lastScreen;
    } else if (showStart) {
      next = hooks.startScreen != nullptr ? hooks.startScreen() : kStartQuit;
      if (state.popup) state.startShownInPopup = true;
    } else {
      next = current;
    }
    firstTime = false;
    if (next == kStartUnload) {
      state.unloadRequested = true;
      return lastUsed;
    }
    if (next == kStartQuit) return lastUsed;
    if (next == kStartExampleLoaded)
      next = hooks.exampleScreen != nullptr && hooks.exampleScreen() != 0 ? hooks.exampleScreen() : state.lastScreen;
    if (next < 1 || next > 6) {
      // The 0 returned here is stored by RunSession as the last screen, so the next run opens on
      // the start screen instead of failing again.
      if (hooks.reportBadLastScreen != nullptr) hooks.reportBadLastScreen(next);
      return 0;
    }

    current = next;
    state.lastScreen = current;
    lastUsed = current;
    ResetFlagsOnScreenEnter();
    EnterScreen(current);
    PaintScreen(current, hooks.variantOf != nullptr && hooks.variantOf(current));
    if (hooks.screenShown != nullptr) hooks.screenShown(current);
    uint32_t shownAt = TheConsole().Hundredths();
    LeaveOutcome out = hooks.runWorksheet != nullptr ? hooks.runWorksheet(current) : LeaveOutcome{};
    LeaveScreen(current);
    // Unsigned subtraction, so the result stays right even if the counter wraps while the screen
    // is up.
    uint32_t shown = TheConsole().Hundredths() - shownAt;

    switch (out.kind) {
      case LeaveOutcome::Kind::kQuit:
        return current;
      case LeaveOutcome::Kind::kUnload:
        state.unloadRequested = true;
        return current;
      case LeaveOutcome::Kind::kMainMenu:
        state.priorities.Leave(current, 0, out.changed, shown);
        current = 0;
        break;
      case LeaveOutcome::Kind::kSwitch:
      case LeaveOutcome::Kind::kLeaveToLast:
        state.priorities.Leave(current, out.kind == LeaveOutcome::Kind::kSwitch ? out.target : 0,
                               out.changed, shown);
        current = state.priorities.Next(current);
        break;
    }
  }
}

}  // namespace kvx
