/*
 * Keeps one flag byte, the unsaved marks of six screens and a running change count in a single
 * process-wide state. A data change updates all three; saving or clearing a screen drops its mark,
 * while entering a screen touches only the byte.
 */
#include "worksheet/worksheet_flags.h"

#include <array>
#include <cstddef>

namespace kvx {
namespace {

struct FlagsState {
  uint8_t byte = 0;
  // Indexed directly by screen number 1 to 6, so slot 0 stays unused.
  std::array<bool, 7> unsaved{};
  uint32_t changes = 0;
};

FlagsState& State() {
  static FlagsState state;
  return state;
}

bool ValidScreen(int screen) { return screen >= 1 && screen <= 6; }

}  // namespace

uint8_t& WorksheetFlags() { return State().byte; }

void MarkDataChanged(int screen) {
  State().byte = kFlagsAfterDataChange;
  ++State().changes;
  // A number outside 1 to 6 still sets the byte and raises the count, but marks no screen.
  if (ValidScreen(screen)) State().unsaved[static_cast<std::size_t>(screen)] = true;
}

void ResetFlagsOnScreenEnter() { State().byte = kFlagCalcRequested; }

void ClearFlagsOnScreenClear(int screen) {
  State().byte = 0;
  MarkScreenSaved(screen);
}

bool ScreenUnsaved(int screen) {
  return ValidScreen(screen) && State().unsaved[static_cast<std::size_t>(screen)];
}

void MarkScreenSaved(int screen) {
  if (!ValidScreen(screen)) return;
  State().unsaved[static_cast<std::size_t>(screen)] = false;
  // The byte speaks for the screen being worked on, which is the one saved or loaded.
  ClearWorksheetFlag(kFlagChangedSinceSave);
}

bool AnyScreenUnsaved() {
  for (int s = 1; s <= 6; ++s)
    if (ScreenUnsaved(s)) return true;
  return false;
}

uint32_t DataChangeCount() { return State().changes; }

void ResetWorksheetFlags() { State() = FlagsState{}; }

}  // namespace kvx
