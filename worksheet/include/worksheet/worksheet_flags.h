// The worksheet flags byte of a run, and beside it one changed-since-save bit per screen.
// The byte alone says only that *some* data changed; the exit question must know which
// screens hold unsaved work, so every data change also marks the screen it happened on.
#pragma once
#include <cstdint>

namespace kvx {

enum WorksheetFlagBits : uint8_t {
  kFlagChangedSinceSave = 1,
  kFlagCalcRequested = 2,     // a calculation is requested or running
  kFlagChangedSinceSwitch = 4,
  kFlagEntryPending = 8,      // a cell entry is being typed and not yet committed
  kFlagsAfterDataChange = 15,
};

// The byte itself, for code that tests or sets single bits.
uint8_t& WorksheetFlags();
inline bool TestWorksheetFlag(uint8_t bit) { return (WorksheetFlags() & bit) != 0; }
inline void SetWorksheetFlag(uint8_t bit) { WorksheetFlags() |= bit; }
inline void ClearWorksheetFlag(uint8_t bit) { WorksheetFlags() &= static_cast<uint8_t>(~bit); }

// A data change on `screen` (1..6): the byte becomes 15 and the screen is marked unsaved.
void MarkDataChanged(int screen);
// Entering a screen: the byte becomes 2. The per-screen bits stay (the data stay too).
void ResetFlagsOnScreenEnter();
// The screen's data were cleared: the byte becomes 0 and the screen holds nothing unsaved.
void ClearFlagsOnScreenClear(int screen);

// Changed since its last successful save or load (1..6; other numbers read false).
bool ScreenUnsaved(int screen);
// A successful save or load of `screen` clears its bit (and bit 1 of the byte, which
// speaks for the screen in use); so does a clear of its data.
void MarkScreenSaved(int screen);
// True when any screen holds unsaved changes.
bool AnyScreenUnsaved();
// How many data changes the run has seen: a keeper of old data (the cleared screen) holds
// only while this has not moved.
uint32_t DataChangeCount();
// Start of a run and tests: byte 0, no screen unsaved.
void ResetWorksheetFlags();

}  // namespace kvx
