#include "shell/command_table.h"

#include <array>

namespace kvx {
namespace {

using enum CommandId;
constexpr ShiftRule A = ShiftRule::kAny;
constexpr ShiftRule S = ShiftRule::kShifted;

// Alt letters and extended keys are (0, scan); Ctrl letters are their control character.
// The Alt rows marked "for terminals" are the documented stand-ins for keys that many
// terminals cannot send (docs/keys.md).
constexpr std::array kCommands = {
    CommandRow{'?', 0, A, false, kMarkUnknown},
    CommandRow{'U', 0, A, false, kMarkUnknown},
    CommandRow{'M', 0, A, false, kMemoryCopy},
    CommandRow{'R', 0, A, false, kMemoryPaste},
    CommandRow{'H', 0, A, false, kHarden},
    CommandRow{'F', 0, A, false, kPrincipalTarget},
    CommandRow{'V', 0, A, false, kToggleVariant},
    CommandRow{'X', 0, A, false, kToggleVariant},
    CommandRow{'I', 0, A, false, kOpenEndedDate},
    CommandRow{'T', 0, A, false, kTodayDate},
    CommandRow{'C', 0, A, true, kCalculate},
    CommandRow{0, 67, A, true, kCalculate},            // F9
    CommandRow{'O', 0, A, false, kOutputScreen},
    CommandRow{15, 0, A, false, kOutputScreen},        // Ctrl-O
    CommandRow{'P', 0, A, false, kPrintScreen},
    CommandRow{16, 0, A, false, kPrintScreen},         // Ctrl-P
    CommandRow{13, 0, S, true, kShiftEnter},           // Shift-Enter
    CommandRow{0, 28, A, true, kShiftEnter},           // Alt-Enter, for terminals
    CommandRow{13, 0, A, true, kEnter},
    CommandRow{10, 0, A, false, kBlankLine},           // Ctrl-Enter (Ctrl-J)
    CommandRow{1, 0, A, true, kScreenSpecial},         // Ctrl-A
    CommandRow{3, 0, A, false, kCopyLine},             // Ctrl-C
    CommandRow{4, 0, A, false, kClearCell},            // Ctrl-D
    CommandRow{5, 0, A, false, kEditHeader},           // Ctrl-E
    CommandRow{6, 0, A, false, kChooseHeader},         // Ctrl-F
    CommandRow{7, 0, A, false, kGlobal},               // Ctrl-G
    CommandRow{12, 0, A, false, kLifeExpectancy},      // Ctrl-L
    CommandRow{14, 0, A, true, kInsertLine},           // Ctrl-N
    CommandRow{17, 0, A, true, kExit},                 // Ctrl-Q
    CommandRow{24, 0, A, true, kExit},                 // Ctrl-X
    CommandRow{0, 16, S, true, kUnload},              // Shift-Alt-Q
    CommandRow{0, 45, S, true, kUnload},              // Shift-Alt-X
    CommandRow{0, 16, A, true, kExit},                // Alt-Q
    CommandRow{0, 45, A, true, kExit},                // Alt-X
    CommandRow{0, 103, A, true, kUnload},             // Ctrl-F10
    CommandRow{0, 44, A, true, kUnload},              // Alt-Z, for terminals
    CommandRow{18, 0, S, false, kLoadTagged},          // Shift-Ctrl-R
    CommandRow{0, 24, A, false, kLoadTagged},          // Alt-O, for terminals
    CommandRow{18, 0, A, false, kLoad},                // Ctrl-R
    CommandRow{19, 0, S, true, kSaveTagged},          // Shift-Ctrl-S
    CommandRow{23, 0, S, true, kSaveTagged},          // Shift-Ctrl-W
    CommandRow{0, 20, A, true, kSaveTagged},          // Alt-T, for terminals
    CommandRow{19, 0, A, true, kSave},                // Ctrl-S
    CommandRow{23, 0, A, true, kSave},                // Ctrl-W
    CommandRow{20, 0, A, true, kTable},                   // Ctrl-T
    CommandRow{21, 0, S, false, kMemoryReport},        // Shift-Ctrl-U
    CommandRow{0, 22, A, false, kMemoryReport},        // Alt-U, for terminals
    CommandRow{22, 0, S, false, kVersion},             // Shift-Ctrl-V
    CommandRow{0, 47, A, false, kVersion},             // Alt-V, for terminals
    CommandRow{25, 0, A, false, kDeleteLine},          // Ctrl-Y
    CommandRow{26, 0, A, false, kClearScreen},         // Ctrl-Z
    CommandRow{0, 14, A, false, kUndoClear},           // Alt-Backspace
    CommandRow{28, 0, A, false, kMainMenu},            // Ctrl-\ (backslash)
    CommandRow{27, 0, A, false, kEscape},
    CommandRow{0, 59, A, false, kHelp},                // F1
    CommandRow{0, 94, A, false, kHelpIndex},           // Ctrl-F1
    CommandRow{0, 104, A, false, kExamplesScreen},     // Alt-F1
    CommandRow{0, 58, A, false, kExamplesAll},         // the Help menu's item only
    CommandRow{0, 84, A, false, kChooseScript},        // Shift-F1
    CommandRow{0, 60, A, true, kSave},                // F2
    CommandRow{0, 61, A, false, kLoad},                // F3
    CommandRow{0, 66, A, false, kRefresh},             // F8
    CommandRow{0, 25, A, false, kSwitchPvl},           // Alt-P
    CommandRow{0, 49, A, false, kSwitchChr},           // Alt-N
    CommandRow{0, 50, A, false, kSwitchMtg},           // Alt-M
    CommandRow{0, 30, A, false, kSwitchAmz},           // Alt-A
    CommandRow{0, 23, A, false, kSwitchInv},           // Alt-I
    CommandRow{0, 19, A, false, kSwitchRbt},           // Alt-R
    CommandRow{0, 38, A, false, kLastActive},          // Alt-L
    CommandRow{0, 32, A, false, kCalendar},            // Alt-D
    CommandRow{0, 37, A, false, kCalculator},          // Alt-K
    CommandRow{0, 130, A, false, kAbout},              // Alt-minus
    CommandRow{0, 120, A, false, kSettingsComputational},  // Alt-1
    CommandRow{0, 121, A, false, kSettingsPrinter},        // Alt-2
    CommandRow{0, 122, A, false, kSettingsDirectories},    // Alt-3
    CommandRow{0, 123, A, false, kSettingsDisplay},        // Alt-4
    CommandRow{0, 71, A, false, kHome},
    CommandRow{0, 79, A, false, kEnd},
    CommandRow{0, 75, A, false, kLeft},
    CommandRow{0, 77, A, false, kRight},
    CommandRow{8, 0, A, false, kBackspace},
    CommandRow{0, 83, S, false, kShiftDelete},
    CommandRow{0, 83, A, false, kDelete},
    CommandRow{9, 0, A, true, kNextColumn},            // Tab
    CommandRow{0, 15, A, true, kPreviousColumn},       // Shift-Tab
    CommandRow{0, 116, A, true, kCtrlRight},
    CommandRow{0, 115, A, true, kCtrlLeft},
    CommandRow{0, 119, A, true, kFirstColumn},         // Ctrl-Home
    CommandRow{0, 117, A, true, kLastColumn},          // Ctrl-End
    CommandRow{0, 72, A, true, kUp},
    CommandRow{0, 80, A, true, kDown},
    CommandRow{0, 73, A, true, kPageUp},
    CommandRow{0, 81, A, true, kPageDown},
};

}  // namespace

std::span<const CommandRow> CommandTable() { return kCommands; }

const CommandRow* FindCommand(KeyCode key, uint8_t shiftState) {
  const bool shifted = (shiftState & kShiftAny) != 0;
  for (const CommandRow& row : kCommands) {
    const bool same = row.ch != 0 ? key.ch == row.ch : key.ch == 0 && key.scan == row.scan;
    if (!same) continue;
    if (row.shift == ShiftRule::kShifted && !shifted) continue;
    return &row;
  }
  return nullptr;
}

}  // namespace kvx
