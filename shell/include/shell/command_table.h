// Every key command of a worksheet screen, in one constant table: the key code that
// selects it, whether a held Shift changes it, and whether a pending cell entry must be
// committed first. Menus hand back the same key codes, so this table is the one dispatch
// point for typed keys, clicks and menu choices alike. Keys that no table row names are
// typed into the current cell.
#pragma once
#include <cstdint>
#include <span>

#include "console/key.h"

namespace kvx {

enum class CommandId : uint8_t {
  kMarkUnknown,
  kMemoryCopy,
  kMemoryPaste,
  kHarden,
  kPrincipalTarget,
  kToggleVariant,
  kOpenEndedDate,   // I
  kTodayDate,       // T
  kCalculate,
  kOutputScreen,
  kPrintScreen,
  kEnter,
  kShiftEnter,
  kBlankLine,
  kScreenSpecial,   // Ctrl-A
  kCopyLine,
  kClearCell,
  kEditHeader,
  kChooseHeader,
  kGlobal,
  kLifeExpectancy,
  kInsertLine,
  kExit,
  kUnload,
  kLoad,
  kLoadTagged,
  kSave,
  kSaveTagged,
  kTable,
  kMemoryReport,
  kVersion,
  kDeleteLine,
  kClearScreen,
  kUndoClear,
  kMainMenu,
  kEscape,
  kHelp,
  kHelpIndex,
  kExamplesScreen,
  kExamplesAll,
  kChooseScript,
  kRefresh,
  kSwitchPvl,
  kSwitchChr,
  kSwitchMtg,
  kSwitchAmz,
  kSwitchInv,
  kSwitchRbt,
  kLastActive,
  kCalendar,
  kCalculator,
  kAbout,
  kSettingsComputational,
  kSettingsPrinter,
  kSettingsDirectories,
  kSettingsDisplay,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kBackspace,
  kDelete,
  kShiftDelete,
  kNextColumn,
  kPreviousColumn,
  kCtrlRight,       // next block in a few blocks, else next column
  kCtrlLeft,
  kFirstColumn,
  kLastColumn,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kCount,
};
inline constexpr int kCommandCount = static_cast<int>(CommandId::kCount);

enum class ShiftRule : uint8_t {
  kAny,        // the row matches with or without Shift
  kShifted,    // only with a Shift key held (listed before the unshifted row of the key)
};

struct CommandRow {
  uint8_t ch;      // matched on the character when it is not 0 ...
  uint8_t scan;    // ... otherwise on the scan code, as the menus compare codes
  ShiftRule shift;
  bool commits;    // commit the pending entry first; a refused entry beeps instead
  CommandId id;
};

std::span<const CommandRow> CommandTable();

// The row for a key (letters already upper-cased), or null when the key is typed.
const CommandRow* FindCommand(KeyCode key, uint8_t shiftState);

// Key codes used by the key loop itself.
namespace keys {
inline constexpr KeyCode kEsc{27, 1}, kEnter{13, 28}, kCtrlEnter{10, 28};
inline constexpr KeyCode kAltEquals{0, 131}, kAltF{0, 33}, kAltE{0, 18}, kAltS{0, 31};
inline constexpr KeyCode kAltW{0, 17}, kAltC{0, 46}, kAltH{0, 35}, kAltX{0, 45}, kAltQ{0, 16};
inline constexpr KeyCode kF9{0, 67}, kF10{0, 68}, kAlt1{0, 120}, kAltBackspace{0, 14};
inline constexpr KeyCode kNothing{255, 0};  // a menu closed without a choice
}  // namespace keys

}  // namespace kvx
