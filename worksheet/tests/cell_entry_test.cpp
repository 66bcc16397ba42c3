/*
 * Drives the cell editor as a user would and checks the shown text, the stored value with its
 * state, and the status returned. Most tests type keys at a CellCursor, which leaves a pending
 * entry on the screen, and then call CommitPendingEntry, which reads that text into the store.
 * AcceptEntry takes a whole string in one step and serves the tests of refusals. A refusal sets
 * the calculation stop, so the order of resets and entries matters wherever one test makes
 * several.
 */
#include "worksheet/cell_entry.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "fincore/today.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_marks.h"
#include "text/text_format.h"

namespace kvx {
namespace {

class CellEntry : public CellFixture {
 protected:
  // Types keys into a cell from its first position; '<' is Backspace.
  TypeResult Type(CellCursor& c, const std::string& keys, bool insert = false) {
    // Each key overwrites the result, so the caller sees only what the last key gave; a refusal
    // earlier in the run goes unnoticed.
    TypeResult r = TypeResult::kEdited;
    for (char k : keys) {
      const KeyCode key{static_cast<uint8_t>(k == '<' ? 8 : k), 0};
      r = TypeIntoCell(c, key, insert);
    }
    return r;
  }
};

TEST_F(CellEntry, DateAidsThroughTheEditorAndCommit) {
  CellCursor c{1, 1, 1, 0};  // PVL single payment date, the next new line
  Type(c, "7495");
  EXPECT_EQ(Shown(6, 1), " 7/ 4/95");
  EXPECT_EQ(AttrAt(6, 1), 0x1F);
  EXPECT_TRUE(TestWorksheetFlag(kFlagEntryPending));
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(ReadDate(1, 1, 1).date, MakeDate(1995, 7, 4));
  EXPECT_EQ(ReadDate(1, 1, 1).state, CellState::kInput);
  EXPECT_FALSE(TestWorksheetFlag(kFlagEntryPending));

  CellCursor d{1, 2, 1, 0};
  Type(d, "15");
  EXPECT_EQ(Shown(7, 1), " 1/ 5   ");
  EXPECT_EQ(d.pos, 5);  // the sixth position
  // "T" stores today at once; "." in a Through column the open end.
  CellCursor t{1, 2, 1, 3};
  // No commit follows the shortcut keys: kStored instead of kEdited means the key itself has
  // already written the cell.
  EXPECT_EQ(Type(t, "T"), TypeResult::kStored);
  EXPECT_EQ(ReadDate(1, 2, 1).date, Today());
  CellCursor open{2, 1, 5, 0};
  EXPECT_EQ(Type(open, "."), TypeResult::kStored);
  EXPECT_EQ(Shown(6, 5), "  ....  ");
  // A key on a line two past the end is refused.
  CellCursor far{1, 5, 1, 0};
  EXPECT_EQ(Type(far, "1"), TypeResult::kRefused);
}

TEST_F(CellEntry, PerYearKeysTypeOverTheDefault) {
  ASSERT_TRUE(WriteDate(1, 4, CellState::kInput, MakeDate(2026, 1, 5)));
  struct Case {
    const char* keys;
    int code;
  } cases[] = {{"26", 26}, {"52", 52}, {"12", 12}, {"24", 24}, {"4", 4}, {"6", 6}};
  // The cursor stands at position 1, so the old 12 would mix with the new digits if the first key
  // did not clear a default. The case "12" equals the default, yet must still end as kInput.
  for (const Case& k : cases) {
    ASSERT_TRUE(WriteNumber(1, 6, CellState::kDefault, 12));
    CellCursor c{2, 1, 6, 1};  // not at the first position: the default is typed over
    Type(c, k.keys);
    EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored) << k.keys;
    EXPECT_EQ(ReadNumber(2, 1, 6).value, k.code) << k.keys;
    EXPECT_EQ(ReadNumber(2, 1, 6).state, CellState::kInput) << k.keys;
  }
  // The loop leaves 6 here as an input. A blank typed over it empties the cell, and the default 12
  // does not come back.
  CellCursor blank{2, 1, 6, 1};
  Type(blank, " ");
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kEmptied);
  EXPECT_EQ(ReadNumber(2, 1, 6).state, CellState::kEmpty);
}

TEST_F(CellEntry, FirstKeyClearsAtTheStartOrOnAComputedValue) {
  ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, 1000));
  EXPECT_EQ(Shown(6, 2), "  1,000.00");
  CellCursor over{1, 1, 2, 8};  // types over the shown text
  // Position 8 of "  1,000.00" is the first decimal, so 5 replaces that digit alone and the text
  // commits as 1000.50.
  Type(over, "5");
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 2).value, 1000.50);
  CellCursor start{1, 1, 2, 0};
  Type(start, "7");
  EXPECT_EQ(Shown(6, 2), "7         ");
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 2).value, 7);
  ASSERT_TRUE(WriteNumber(1, 3, CellState::kComputed, 888.4879));
  // Position 6 is not the start, but the shown value is computed, so the key clears it all and 9
  // remains.
  CellCursor computed{1, 1, 3, 6};
  Type(computed, "9");
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 3).value, 9);
  // Insert mode shifts the rest of the cell right.
  CellCursor ins{1, 1, 2, 0};
  Type(ins, "12");
  ins.pos = 0;
  // The 12 is still pending and insert is on, so a 9 at position 0 goes in front of it instead of
  // clearing the cell.
  Type(ins, "9", /*insert=*/true);
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 2).value, 912);
}

// Unlike a digit, a minus at position 0 keeps the number shown. Without commas 1234567.89 fills
// all 10 places, so shifting it right for the sign pushes out the last 9, and the commit reads
// back -1234567.8 from what is left.
TEST_F(CellEntry, MinusAtTheStartTurnsTheSignOver) {
  SettingsInForce().commas = 0;
  struct Case {
    double before;
    const char* shown;
    double after;
  } cases[] = {
      {1000, "  -1000.00", -1000},
      {-1000, "   1000.00", 1000},
      {1234567.89, "-1234567.8", -1234567.8},  // the digit at the very start: shifted right
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, k.before));
    CellCursor c{1, 1, 2, 0};
    Type(c, "-");
    EXPECT_EQ(Shown(6, 2), k.shown) << k.before;
    EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
    EXPECT_DOUBLE_EQ(ReadNumber(1, 1, 2).value, k.after);
  }
}

// Column 12 takes 99 and -99 but not 100; column 58 takes 9.99 but neither 10 nor -1. The amounts
// -8888 and -7777 are refused because the cell readers use them as markers for unknown and empty.
// Text that is no number or no real date, such as 2/30/26, is kUnreadable, which is distinct from
// kRefused.
TEST_F(CellEntry, ColumnCheckRefusesWithBlinkAndTone) {
  struct Case {
    ScreenKind screen;
    BlockId block;
    ColumnId column;
    const char* text;
    EntryResult result;
  } cases[] = {
      {kPVL, 3, 12, "100", EntryResult::kRefused},  {kPVL, 3, 12, "99", EntryResult::kStored},
      {kPVL, 3, 12, "-99", EntryResult::kStored},   {kAMZ, 8, 58, "10", EntryResult::kRefused},
      {kAMZ, 8, 58, "9.99", EntryResult::kStored},  {kAMZ, 8, 58, "-1", EntryResult::kRefused},
      {kPVL, 1, 2, "-8888", EntryResult::kRefused}, {kPVL, 1, 2, "-7777", EntryResult::kRefused},
      {kPVL, 1, 2, "12x", EntryResult::kUnreadable}, {kPVL, 1, 1, "2/30/26", EntryResult::kUnreadable},
      {kAMZ, 8, 54, "40000", EntryResult::kRefused}, {kINV, 16, 83, "CONSTANT", EntryResult::kStored},
      {kINV, 16, 83, "CONST", EntryResult::kRefused},
  };
  for (const Case& k : cases) {
    Show(k.screen);
    // A stop left by an earlier refused case would otherwise satisfy the CalcStopped check below.
    ResetCalcFlags();
    console_.Buffer().Clear();
    // The console keeps its tones across the cases, so each case compares against the count before
    // its own entry.
    const size_t tones = console_.Tones().size();
    const EntryResult r = AcceptEntry(k.block, 1, k.column, k.text);
    EXPECT_EQ(r, k.result) << k.text;
    const int row = BlockInfo(k.block).topRow + 1;
    if (r == EntryResult::kRefused) {
      EXPECT_TRUE(CalcStopped()) << k.text;
      // 0x9F is the Input attribute 0x1F with the blink bit 0x80 added.
      EXPECT_EQ(AttrAt(row, k.column), 0x9F) << k.text;  // Input look, blinking
      const int width = ColumnInfo(k.column).width;
      EXPECT_EQ(Shown(row, k.column), PadRight(std::string(k.text).substr(0, width), width))
          << k.text;  // shown as typed
    }
    if (EntryFailed(r)) {
      // This has to be an ASSERT: back() below needs at least one recorded tone.
      ASSERT_EQ(console_.Tones().size(), tones + 1) << k.text;
      EXPECT_EQ(console_.Tones().back().hz, 220);
      EXPECT_EQ(console_.Tones().back().ms, 100);
    } else {
      EXPECT_EQ(console_.Tones().size(), tones) << k.text;
    }
  }
}

TEST_F(CellEntry, ARefusalDoesNotSwallowTheNextCommand) {
  // The stop raised by refusing 150 lasts beyond AcceptEntry; it is BeginKeyCommand that lifts it
  // before the next entry.
  EXPECT_EQ(AcceptEntry(3, 1, 12, "150"), EntryResult::kRefused);
  EXPECT_TRUE(CalcStopped());
  // The next key command starts clear, so a paste or an entry is stored again.
  BeginKeyCommand();
  EXPECT_EQ(AcceptEntry(1, 1, 2, "250"), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 2).value, 250);
}

TEST_F(CellEntry, UnknownMarkIsKeptAndNotCommitted) {
  ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, 100));
  ASSERT_TRUE(MarkUnknown(1, 1, 3));
  // The column is 10 wide, so the mark stands at place 6 counted from 1.
  EXPECT_EQ(Shown(6, 3), "     ?    ");  // at width / 2 + 1
  EXPECT_EQ(AttrAt(6, 3), 0x70);
  // The mark is no pending entry, so a commit finds nothing to read and leaves it on the screen.
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kNothing);
  EXPECT_EQ(Shown(6, 3), "     ?    ");
  EXPECT_FALSE(MarkUnknown(2, 1, 6));  // never unknown
  // Hardening a computed value makes the value shown an input.
  ASSERT_TRUE(WriteNumber(1, 3, CellState::kComputed, 888.4879));
  // Hardening takes the two decimals on show, so 888.4879 becomes 888.49 and the further digits
  // are lost.
  EXPECT_EQ(Harden(1, 1, 3), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 3).value, 888.49);
  EXPECT_EQ(ReadNumber(1, 1, 3).state, CellState::kInput);
  EXPECT_EQ(ReadNumber(1, 1, 2).state, CellState::kEmpty);  // its alternative
}

}  // namespace
}  // namespace kvx
