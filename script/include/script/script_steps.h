// The step table of a script: one step per line, numbered from 1, each with its command
// code and what its operands became when the line was read. Block openers and their END
// and ELSE are linked both ways, GOTO and ESCAPE_TO to their LABEL, so the interpreter
// never searches the text again.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/display_kind.h"

namespace kvx {

inline constexpr int kMaxSteps = 255;

enum ScriptCode : uint8_t {
  kNoStep = 0,
  kReadNumber = 1,
  kReadDate = 2,
  kReadToday = 3,
  kWaitKey = 8,
  kPutNumber = 11,
  kPutDate = 12,
  kPutString = 13,
  kBlankCell = 14,
  kGetNumber = 21,
  kGetDate = 22,
  kAddDays = 31,
  kAddMonths = 32,
  kMonthsBetween = 33,
  kPaintingLine = 39,
  kFullScreen = 40,
  kVarList = 41,
  kPainting = 42,
  kCalcSpec = 43,
  kSpecial = 44,
  kMessageColors = 48,
  kMessage = 49,
  kFor = 50,
  kIf = 51,
  kWhile = 52,
  kElse = 53,
  kIfYesNo = 54,
  kWhileYesNo = 55,
  kGoto = 56,
  kLabel = 57,
  kEscapeTo = 58,
  kEnd = 59,
  kColor = 60,
  kTextColors = 61,
  kInputColors = 62,
  kOutputColor = 63,
  kCalc = 90,
  kKvScreen = 91,
  kQueryScreen = 92,
  kLifeCalc = 93,
  kLifeCalc2 = 94,
  kKvClear = 96,
  kKvRestore = 97,
  kSettings = 98,
  kRestoreSettings = 99,
  kCls = 100,
  kClrEol = 101,
  kWrite = 102,
  kWriteInt = 103,
  kWriteDate = 105,
  kWriteVariable = 106,
  kCenter = 107,
  kCursorTo = 108,
  kWindow = 109,
  kFrame = 110,
  kRepeatLine = 111,
  kTron = 126,
  kTroff = 127,
};

// A line's first word names its command when its first 12 characters equal the key.
inline constexpr size_t kCommandKeyLength = 12;
struct CommandKey {
  std::string_view key;
  ScriptCode code;
};
inline constexpr std::array<CommandKey, 55> kCommandKeys{{
    {"READ_NUMBER", kReadNumber},   {"READ_DATE", kReadDate},       {"READ_TODAY", kReadToday},
    {"WAIT_KEY", kWaitKey},         {"PUT_NUMBER", kPutNumber},     {"PUT_DATE", kPutDate},
    {"PUT_STRING", kPutString},     {"BLANK", kBlankCell},          {"GET_NUMBER", kGetNumber},
    {"GET_DATE", kGetDate},         {"ADD_DAYS", kAddDays},         {"ADD_MONTHS", kAddMonths},
    {"MONTHS_BTWN", kMonthsBetween}, {"FULL_SCREEN_", kFullScreen}, {"VAR_LIST", kVarList},
    {"PAINTING", kPainting},        {"CALC_SPEC", kCalcSpec},       {"SPECIAL", kSpecial},
    {"MESSAGE_COLO", kMessageColors}, {"MESSAGE", kMessage},        {"FOR", kFor},
    {"IF", kIf},                    {"WHILE", kWhile},              {"ELSE", kElse},
    {"YN", kIfYesNo},               {"GOTO", kGoto},                {"LABEL", kLabel},
    {"ESCAPE_TO", kEscapeTo},       {"END", kEnd},                  {"COLOR", kColor},
    {"TEXT_COLORS", kTextColors},   {"INPUT_COLORS", kInputColors}, {"OUTPUT_COLOR", kOutputColor},
    {"CALC", kCalc},                {"KV_SCREEN", kKvScreen},       {"QUERY_SCREEN", kQueryScreen},
    {"LIFE_CALC", kLifeCalc},       {"LIFE_CALC_2", kLifeCalc2},    {"KV_CLEAR", kKvClear},
    {"KV_RESTORE", kKvRestore},     {"SETTINGS", kSettings},        {"RESTORE_SETT", kRestoreSettings},
    {"CLS", kCls},                  {"CLREOL", kClrEol},            {"WRITE", kWrite},
    {"WRITE_INT", kWriteInt},       {"WRITE", ScriptCode{104}},     {"WRITE_DATE", kWriteDate},
    {"CENTER", kCenter},            {"CURSOR_TO", kCursorTo},       {"WINDOW", kWindow},
    {"FRAME", kFrame},              {"REPEAT_LINE", kRepeatLine},   {"TRON", kTron},
    {"TROFF", kTroff},
}};

// The code of a command word (its first 12 characters), or -1.
int CommandCode(std::string_view word);
// The name of a code in the trace: its key, "ASSIGN" from 128 on, else "Not a KVX command".
std::string_view CommandName(int code);
bool IsBlockOpener(int code);

// A colour given as one, two or three values: one serves every display; of two, the
// first serves both monochrome looks and the second the colour display in colour; of
// three, one each for the monochrome display, colour shown in monochrome and colour.
struct ColourChoice {
  uint8_t count = 0;
  std::array<uint8_t, 3> values{};
  uint8_t Resolve(DisplayKind look) const;
};

struct LoopRecord {
  int endLine = 0;
  bool started = false;
  int variable = 0;
  std::string startText, endText, stepText = "1";
};

enum class Comparison : uint8_t { kEqual = 0, kNotEqual = 1, kGreater = 2, kLess = 3, kAtLeast = 4, kAtMost = 5 };

struct ConditionRecord {
  int endLine = 0;
  std::string left, right;
  Comparison op = Comparison::kEqual;
};

// PUT_*, GET_*, BLANK (column and row), PUT_STRING (with its text), CURSOR_TO (x and y).
struct CellTransferRecord {
  int variable = 0;
  std::string text;
  std::string column, row;
};

struct ScriptStep {
  uint8_t code = kNoStep;  // 128..255: an assignment to that variable
  int link = 0;            // END, ELSE: the opener; GOTO, ESCAPE_TO: the LABEL; sections: their END
  uint8_t opener = 0;      // END, ELSE: the opener's code
  bool fieldLine = false;  // a form's field line: its code is the field's variable, not an assignment
  int variable = 0;        // READ_*, WRITE_*, CENTER and WRITE of a variable
  // Small operands: CALC screen, X flag, A value (16 or 0); WINDOW corners; the label
  // number; MONTHS_BTWN's three variables; the NOT flag of a yes/no condition; the form.
  std::array<int, 4> small{};
  std::string text;        // texts, the rest of a line, an assignment's expression, a painting line
  LoopRecord loop;
  ConditionRecord condition;
  CellTransferRecord cell;
  std::array<ColourChoice, 4> colours{};
  int colourCount = 0;
};

}  // namespace kvx
