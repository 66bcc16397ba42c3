/*
 * Looks keys up in the command table by character, scan code and shift state, and compares the
 * command ids that come back. Single keys and key pairs go through the Find helper, while one test
 * walks the whole table for repeated rows. The last test leaves the table and drives the
 * payments-per-year digit rule, whose result depends on the current value and the previous key.
 */
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "shell/per_year_keys.h"

namespace kvx {
namespace {

// kCount stands for "no row", so a key without a command can be compared like any other id.
CommandId Find(KeyCode k, uint8_t shift = 0) {
  const CommandRow* row = FindCommand(k, shift);
  return row != nullptr ? row->id : CommandId::kCount;
}

// Every key that some terminals cannot send has a stand-in any terminal can send
// (docs/keys.md); both must reach the same command.
TEST(CommandTableTest, TerminalStandInsReachTheSameCommand) {
  struct Case {
    const char* name;
    KeyCode original;
    uint8_t shift;
    KeyCode standIn;
  };
  const Case cases[] = {
      {"Shift-Enter / Alt-Enter", {13, 28}, kShiftLeft, {0, 28}},
      {"Ctrl-Enter / Ctrl-J", {10, 28}, 0, {10, 36}},
      {"Shift-Ctrl-R / Alt-O", {18, 19}, kShiftLeft, {0, 24}},
      {"Shift-Ctrl-S / Alt-T", {19, 31}, kShiftRight, {0, 20}},
      {"Shift-Ctrl-W / Alt-T", {23, 17}, kShiftLeft, {0, 20}},
      {"Shift-Ctrl-U / Alt-U", {21, 22}, kShiftLeft, {0, 22}},
      {"Shift-Ctrl-V / Alt-V", {22, 47}, kShiftLeft, {0, 47}},
      {"Shift-Alt-X / Alt-Z", {0, 45}, kShiftLeft, {0, 44}},
      {"Shift-Alt-X / Ctrl-F10", {0, 45}, kShiftLeft, {0, 103}},
      {"Shift-Del / Ctrl-D", {0, 83}, kShiftLeft, {4, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandId original = Find(c.original, c.shift);
    // Without this check, two keys that are both missing would each give kCount and pass as equal.
    ASSERT_NE(original, CommandId::kCount);
    // Ctrl-D has an id of its own, so this pair cannot be compared for equality.
    if (original == CommandId::kShiftDelete) {
      EXPECT_EQ(Find(c.standIn), CommandId::kClearCell);
      continue;
    }
    EXPECT_EQ(Find(c.standIn), original);
  }
}

TEST(CommandTableTest, ShiftChangesOnlyTheKeysThatHaveAShiftedForm) {
  EXPECT_EQ(Find({18, 19}), CommandId::kLoad);
  EXPECT_EQ(Find({18, 19}, kShiftLeft), CommandId::kLoadTagged);
  EXPECT_EQ(Find({19, 31}), CommandId::kSave);
  EXPECT_EQ(Find({0, 45}), CommandId::kExit);
  EXPECT_EQ(Find({13, 28}), CommandId::kEnter);
  EXPECT_EQ(Find({21, 22}), CommandId::kCount);  // Ctrl-U alone is nothing
  EXPECT_EQ(Find({'C', 46}, kShiftLeft), CommandId::kCalculate);
  EXPECT_EQ(Find({'7', 8}), CommandId::kCount);  // typed
  EXPECT_EQ(Find({0, 15}), CommandId::kPreviousColumn);
  EXPECT_EQ(Find({9, 15}), CommandId::kNextColumn);
}

// A row that an earlier row with the same key and shift rule hides can never run.
TEST(CommandTableTest, NoRowIsShadowed) {
  std::set<std::pair<int, int>> seen;
  for (const CommandRow& row : CommandTable()) {
    // A row with a character is keyed by it alone, the others by scan code plus 1000: scan 67
    // becomes 1067 and cannot collide with 'C', which is 67.
    const int key = row.ch != 0 ? row.ch : 1000 + row.scan;
    EXPECT_TRUE(seen.insert({key, static_cast<int>(row.shift)}).second)
        << "key " << int(row.ch) << "/" << int(row.scan);
  }
}

TEST(PerYearKeysTest, DigitsGiveWholeFrequencies) {
  struct Case {
    int current;
    char previous;
    char key;
    int expect;
  };
  // A digit extends the one before it only if previous holds that digit: '1' then '2' gives 12,
  // but '2' with no previous key starts over at 2. '7' begins no frequency and leaves 12 standing.
  const Case cases[] = {
      {12, 0, '1', 1},  {1, '1', '2', 12},   {kPerYearEmpty, 0, '2', 2}, {12, 0, '2', 2},
      {4, 0, '5', 52},  {52, '5', '2', 52},  {2, '2', '4', 24},          {12, 0, '4', 4},
      {2, '2', '6', 26}, {4, 0, '6', 6},     {12, 0, '3', 3},            {12, 0, '7', 12},
      {kPerYearEmpty, 0, '9', 1},           {12, 0, ' ', kPerYearEmpty},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PerYearAfterKey(c.current, c.previous, c.key), c.expect)
        << c.current << " then " << c.key;
}

}  // namespace
}  // namespace kvx
