/*
 * Connects the worked examples to the feature hooks. An example for the screen in use starts at
 * once; one for another screen is parked in TheWaiting() while the key loop is told to leave for
 * that screen. ShowWaitingExample, called with the target screen, then takes it out and starts it.
 */
#include "shell/examples_wiring.h"

#include <optional>

#include "examples/worked_examples.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "shell/status_line.h"

namespace kvx {
namespace {

struct Waiting {
  ExampleEntry entry;
  ScreenKind cameFrom = kNoScreen;
};

std::optional<Waiting>& TheWaiting() {
  static std::optional<Waiting> waiting;
  return waiting;
}

// A screen already being left no longer counts.
bool InKeyLoop() { return TheKeyLoop().screen != 0 && !TheKeyLoop().leaveScreen; }

void Shown(ScreenKind screen) {
  HomeCursor(screen);
  RefreshDisplay();
}

// screen 0: the selection from all screens.
void OfferExamples(int screen) {
  const char list = screen == 0 ? kAllScreensLetter : ScreenCode(static_cast<ScreenKind>(screen))[0];
  const std::optional<ExampleEntry> chosen = ChooseExample(list);
  if (!chosen) return;
  const ScreenKind here = InKeyLoop() ? static_cast<ScreenKind>(TheKeyLoop().screen) : kNoScreen;
  const ScreenKind target = chosen->Screen();
  if (here == target) {
    if (StartExample(*chosen, ExampleRunning() ? kNoScreen : here)) Shown(here);
    return;
  }
  // Example mode belongs to one screen: the user's worksheet here comes back first.
  if (ExampleRunning()) LeaveExample();
  TheWaiting() = Waiting{*chosen, here};
  // Outside the key loop there is no screen to leave, so the choice just waits.
  if (here != kNoScreen) LeaveForScreen(target);
}

void LeaveExampleHere() {
  if (!ExampleRunning()) return;
  const ScreenKind back = LeaveExample();
  const ScreenKind here = static_cast<ScreenKind>(TheKeyLoop().screen);
  // The key loop moves only when the example came from another screen; otherwise the present one
  // is redrawn.
  if (back != kNoScreen && back != here && InKeyLoop()) {
    LeaveForScreen(back);
    return;
  }
  if (here != kNoScreen) Shown(here);
}

}  // namespace

int WaitingExampleScreen() { return TheWaiting() ? static_cast<int>(TheWaiting()->entry.Screen()) : 0; }

void ShowWaitingExample(int screen) {
  if (!TheWaiting() || static_cast<int>(TheWaiting()->entry.Screen()) != screen) return;
  // Copied first because reset destroys the stored value, and cleared before starting so that the
  // same choice cannot start twice.
  const Waiting w = *TheWaiting();
  TheWaiting().reset();
  StartExample(w.entry, w.cameFrom);
}

void WireExamples() {
  // Hooks a test has put in place are kept.
  FeatureHooks& hooks = TheFeatureHooks();
  if (hooks.examples != nullptr) return;
  hooks.examples = &OfferExamples;
  // A parked choice counts as running, so the hook stays true between choosing an example and its
  // start.
  hooks.exampleRunning = [] { return ExampleRunning() || TheWaiting().has_value(); };
  hooks.leaveExample = &LeaveExampleHere;
}

}  // namespace kvx
