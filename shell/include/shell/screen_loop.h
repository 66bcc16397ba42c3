// The screen loop: one worksheet screen after another until the user quits. The start
// screen answers which screen to run (or quit/unload); each screen is entered, painted and
// handed to the key loop until a command leaves it; the next screen is chosen by recency.
#pragma once
#include <cstdint>

#include "shell/screen_priority.h"

namespace kvx {

// Start-screen answers beyond the screen kinds 1..6.
inline constexpr int kStartExampleLoaded = 125;
inline constexpr int kStartUnload = 254;
inline constexpr int kStartQuit = 255;
inline constexpr int kScreenStartValue = 127;

// Why the key loop left a screen.
struct LeaveOutcome {
  enum class Kind : uint8_t { kSwitch, kLeaveToLast, kMainMenu, kQuit, kUnload } kind = Kind::kQuit;
  int target = 0;        // kSwitch: the screen asked for
  bool changed = false;  // data changed since the screen was entered
};

struct ScreenLoopHooks {
  int (*startScreen)() = nullptr;               // answers 1..6, 125, 254 or 255
  LeaveOutcome (*runWorksheet)(int screen) = nullptr;  // the key loop on that screen
  bool (*variantOf)(int screen) = nullptr;      // PVL variable rates, AMZ extended options
  void (*reportBadLastScreen)(int value) = nullptr;
  // The screen of an example chosen on the start screen (answer 125), and the step after a
  // screen was entered and painted that shows an example waiting for it.
  int (*exampleScreen)() = nullptr;
  void (*screenShown)(int screen) = nullptr;
};

struct ScreenLoopState {
  int lastScreen = 0;        // from the settings; 0 none
  bool bypassStart = false;  // the settings' start-screen bypass
  bool popup = false;
  bool startShownInPopup = false;
  bool unloadRequested = false;
  ScreenPriorities priorities;
};

// Runs until quit or unload; returns the screen in use at the end (0 if none), which the
// caller keeps as the settings' last screen. A last-screen value above 6 stops the loop
// after reporting it.
int RunScreenLoop(ScreenLoopState& state, const ScreenLoopHooks& hooks);

}  // namespace kvx
