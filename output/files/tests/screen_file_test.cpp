/*
 * Saves worksheets to real files, loads them back, and checks bytes, cells, flags, settings and
 * messages, for good files and for failures. A save is given no screen, so the extension in the
 * path tells it which one; a '%' extension makes it append an entry. A load names the screen and a
 * byte offset, 0 for the first entry. The state under test is process-wide, so tests capture it
 * before a clear or reset and compare after the load. The byte positions rest on one layout: 38
 * head bytes, the packed lines, an actuarial part on some screens, the end byte 0xFE.
 */
#include "files/screen_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "files_fixture.h"
#include "files/packed_line.h"
#include "files/screen_file_reader.h"
#include "files/screen_file_writer.h"
#include "screen_fill.h"
#include "worksheet/line_ops.h"
#include "windows/memory_budget.h"

namespace kvx {
namespace {

class ScreenFile : public FilesFixture {
 protected:
  // Saves the screen, empties it and loads it back from the file.
  void RoundTrip(ScreenKind screen, const std::string& name) {
    ASSERT_TRUE(SaveScreenFile(File(name))) << name;
    ClearScreenData(screen);
    // With the layout reset too, the load has to take it from the file and cannot find it still in
    // force. A failed ASSERT here leaves just this helper, not the calling test.
    ResetLayout();
    ASSERT_TRUE(LoadScreenFile(File(name), 0, screen)) << name;
  }
};

TEST_F(ScreenFile, EmptyChronologicalScreenIsThirtyNineBytes) {
  ASSERT_TRUE(SaveScreenFile(File("EMPTY.CHR")));
  // The first two bytes are the version, low byte first: 0x031C is 796.
  std::vector<uint8_t> want = {0x1C, 0x03, '%', 0,
                               // settings offsets 31..40 as built in
                               99, 50, 12, 0, 1, 1, 0, 0, 0, 0,
                               // block 7: no lines
                               7, 0, 0};
  // The head so far is 4 + 10 + 3 = 17 bytes. Zeros fill the room for further three-byte block
  // records up to 38, and the end byte makes 39.
  want.resize(38, 0);
  want.push_back(0xFE);
  EXPECT_EQ(Read("EMPTY.CHR"), want);
}

TEST_F(ScreenFile, EmptyPresentValueScreenCarriesTheActuarialBlock) {
  SettingsInForce().maleLifeTable.Set("MALE");
  ASSERT_TRUE(SaveScreenFile(File("EMPTY.PVL")));
  const std::vector<uint8_t> bytes = Read("EMPTY.PVL");
  // Head 38, first part of the actuarial record 15, its last date 3, two names of 9 bytes each,
  // end byte 1: 75 in all.
  ASSERT_EQ(bytes.size(), 38u + 15 + 3 + 18 + 1);
  // Block records are three bytes apart from offset 14, each starting with its block's id.
  EXPECT_EQ(bytes[14], 1);
  EXPECT_EQ(bytes[17], 2);
  EXPECT_EQ(bytes[20], 3);
  // 38 + 18 skips the head and the whole actuarial record of 15 + 3 bytes.
  EXPECT_EQ(bytes[38 + 18], 4);  // the male table's name: its length, then "MALE"
  EXPECT_EQ(bytes[38 + 19], 'M');
  EXPECT_EQ(bytes.back(), 0xFE);
}

TEST_F(ScreenFile, EveryScreenAndLayoutRoundTrips) {
  struct Case {
    ScreenKind screen;
    bool variant;
    int method;
  };
  const Case cases[] = {{kPVL, false, 0}, {kPVL, true, 0}, {kCHR, false, 0}, {kMTG, false, 0},
                        {kAMZ, false, 0}, {kAMZ, true, 0}, {kINV, false, 0}, {kRBT, false, 2},
                        {kRBT, false, 3}, {kRBT, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ScreenCode(c.screen)) + (c.variant ? " variant" : "") + " method " +
                 std::to_string(c.method));
    // Screens come up more than once in the table, so lines of an earlier case must not stay in
    // the store.
    ResetCellStore();
    FillScreen(c.screen, c.variant, c.method);
    ActuarialInputs(c.screen).bytes[9] = 0x81;  // the actuarial record goes along untouched
    const ScreenImage before = CaptureScreenImage(c.screen);
    RoundTrip(c.screen, "RT." + std::string(ScreenCode(c.screen)));
    // The file has to carry the variant and, for RBT, the loan method, since they decide how the
    // cells are laid out.
    EXPECT_EQ(VariantOn(c.screen), c.variant);
    if (c.screen == kRBT) {
      EXPECT_EQ(CurrentLayout().loanMethod, c.method);
    }
    ExpectSameBlocks(before, CaptureScreenImage(c.screen));
    EXPECT_EQ(ActuarialInputs(c.screen), before.actuarial);
    // The records are kept per screen and outlive the loop's turn, so the marked byte is taken out
    // again.
    ActuarialInputs(c.screen) = EmptyActuarialRecord();
  }
}

TEST_F(ScreenFile, SaveAndLoadMarkTheScreenSavedAndRememberTheName) {
  FillScreen(kMTG, false);
  MarkDataChanged(kMTG);
  ASSERT_TRUE(SaveScreenFile(File("HOUSE.MTG")));
  EXPECT_FALSE(ScreenUnsaved(kMTG));
  EXPECT_EQ(LastScreenFileName(kMTG), "HOUSE");
  // The mark is set again and the names forgotten, so that the checks below show what the load
  // does and not what the save left.
  MarkDataChanged(kMTG);
  ResetScreenFileNames();
  ASSERT_TRUE(LoadScreenFile(File("HOUSE.MTG"), 0, kMTG));
  EXPECT_FALSE(ScreenUnsaved(kMTG));
  // Equality, not a bit test: loading packed cells asks for a calculation and leaves no other flag
  // set.
  EXPECT_EQ(WorksheetFlags(), kFlagCalcRequested);
  EXPECT_EQ(LastScreenFileName(kMTG), "HOUSE");
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(ScreenFile, MultiEntryFileAppendsAndLoadsEveryEntry) {
  FillScreen(kPVL, false);
  TheCellStore().Block(1).lines[0].cells[1].number = 111.0;
  ASSERT_TRUE(SaveScreenFile(File("PLANS.%P")));
  TheCellStore().Block(1).lines[0].cells[1].number = 222.0;
  // The second save to the same path appends; the first entry with 111.0 must still be there.
  ASSERT_TRUE(SaveScreenFile(File("PLANS.%P")));

  const std::vector<uint8_t> file = Read("PLANS.%P");
  // The second offset points at the end byte of the entry before it, not at the first byte of its
  // own entry. A load from there has to step over that byte and the line end.
  const std::vector<size_t> offsets = ScreenEntryOffsets(file, kPVL);
  ASSERT_EQ(offsets.size(), 2u);
  // Each entry's end byte has a line end after it.
  EXPECT_EQ(file[offsets[1]], 0xFE);
  EXPECT_EQ(file[offsets[1] + 1], '\r');
  EXPECT_EQ(file[offsets[1] + 2], '\n');
  EXPECT_EQ(std::vector<uint8_t>(file.end() - 3, file.end()), (std::vector<uint8_t>{0xFE, '\r', '\n'}));

  for (size_t i = 0; i < offsets.size(); ++i) {
    ClearScreenData(kPVL);
    ASSERT_TRUE(LoadScreenFile(File("PLANS.%P"), offsets[i], kPVL));
    EXPECT_EQ(ReadNumber(1, 1, 2).value, i == 0 ? 111.0 : 222.0);
  }
}

// Old bytes are kept up to the last end byte and its line end, and whatever follows is dropped: A,
// FE, LF, z becomes A, FE, LF before the new entry. A missing line end is added as CR LF, while a
// lone LF is left as it is. Content of two bytes or less counts as no file, and longer content
// without an end byte is kept whole with nothing put in between.
TEST(AppendEntry, EveryEntryStartsOnALineOfItsOwn) {
  using Bytes = std::vector<uint8_t>;
  const Bytes entry = {'E', 0xFE};
  struct Case {
    const char* what;
    Bytes old;
    Bytes want;
  };
  const Case cases[] = {
      {"no file yet", {}, {'E', 0xFE, '\r', '\n'}},
      {"two bytes are no file", {'x', 'y'}, {'E', 0xFE, '\r', '\n'}},
      {"our own file", {'A', 0xFE, '\r', '\n'}, {'A', 0xFE, '\r', '\n', 'E', 0xFE, '\r', '\n'}},
      {"an end byte without a line end", {'A', 0xFE}, {'A', 0xFE, '\r', '\n', 'E', 0xFE, '\r', '\n'}},
      {"an end-of-file mark", {'A', 0xFE, 0x1A}, {'A', 0xFE, '\r', '\n', 'E', 0xFE, '\r', '\n'}},
      {"bytes after the last line", {'A', 0xFE, '\n', 'z'}, {'A', 0xFE, '\n', 'E', 0xFE, '\r', '\n'}},
      {"no end byte: kept whole", {'a', 'b', 'c'}, {'a', 'b', 'c', 'E', 0xFE, '\r', '\n'}},
  };
  for (const Case& c : cases) EXPECT_EQ(AppendEntry(c.old, entry), c.want) << c.what;
}

TEST_F(ScreenFile, LoadingAskAboutDefaultsFollowsTheScreensFields) {
  // Index into settings offsets 31..40: 0 COLA month, 2 payments per year, 4 basis.
  struct Case {
    ScreenKind screen;
    int field;
    uint8_t fileValue;
    bool asks;
    const char* name;
  };
  // Whether the load asks depends on the screen, the field, the value and the file name. Field 0
  // set to 98 asks on PVL but not on CHR or AMZ; field 2 on MTG passes silently with 4 but asks
  // with 0x8C; and the PVL case that asks under LOAN is silent under B4XMPL.
  const Case cases[] = {
      {kPVL, 2, 4, true, "LOAN"},       {kPVL, 0, 98, true, "LOAN"},  {kCHR, 0, 98, false, "LOAN"},
      {kAMZ, 4, 0, true, "LOAN"},       {kAMZ, 0, 98, false, "LOAN"}, {kMTG, 2, 4, false, "LOAN"},
      {kMTG, 2, 0x8C, true, "LOAN"},    {kMTG, 4, 0, false, "LOAN"},  {kINV, 8, 1, true, "LOAN"},
      {kRBT, 3, 1, false, "LOAN"},      {kPVL, 2, 4, false, "B4XMPL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ScreenCode(c.screen)) + " field " + std::to_string(c.field));
    ResetSettingsInForce();
    // The settings reset above also undid the fixture's path, so it has to be set again before
    // saving.
    SettingsInForce().networkPath.Set(dir_);
    ResetCellStore();
    FillScreen(c.screen, false);
    const std::string path = File(std::string(c.name) + "." + std::string(ScreenCode(c.screen)));
    SettingsRecord& s = SettingsInForce();
    const uint8_t current = s.Bytes()[31 + c.field];
    // The differing value is in force just while the file is written. With the current one put
    // back afterwards, file and settings disagree in this single byte when the load compares them.
    s.Bytes()[31 + c.field] = c.fileValue;
    ASSERT_TRUE(SaveScreenFile(path));
    s.Bytes()[31 + c.field] = current;
    const ScreenImage before = CaptureScreenImage(c.screen);
    // No comes first because it must leave the setting alone; after Yes the settings would already
    // match the file and no question would be due.
    for (YesNo answer : {YesNo::kNo, YesNo::kYes}) {
      reporter_.questions.clear();
      reporter_.answers = {answer};
      ClearScreenData(c.screen);
      ASSERT_TRUE(LoadScreenFile(path, 0, c.screen));
      ExpectSameBlocks(before, CaptureScreenImage(c.screen));  // N still loads the cells
      if (!c.asks) {
        EXPECT_TRUE(reporter_.questions.empty());
        EXPECT_EQ(s.Bytes()[31 + c.field], current);
        // Without a question the answer plays no part, so a second turn would repeat the first.
        break;
      }
      ASSERT_EQ(reporter_.questions, std::vector<std::string>{std::string(kLoadDefaultsText)});
      EXPECT_EQ(s.Bytes()[31 + c.field], answer == YesNo::kYes ? c.fileValue : current);
    }
  }
}

// A chronological file with two lines, saved by the program, to damage in the table below.
class DamagedFile : public ScreenFile {
 protected:
  // Two lines and offset 0 fix the size of the good file: 38 head bytes, 2 lines of 67 and the end
  // byte make 173. The damage table counts on these positions.
  void SetUp() override {
    ScreenFile::SetUp();
    FillScreen(kCHR, false);
    TheCellStore().Block(7).lines.resize(2);
    TheCellStore().Block(7).offset = 0;
    ASSERT_TRUE(SaveScreenFile(File("GOOD.CHR")));
    good_ = Read("GOOD.CHR");
    // The worksheet on the screen when the damaged file is loaded.
    ResetCellStore();
    FillScreen(kCHR, false);
    // Marked as changed so that the tests can see that a failed load does not pass the screen off
    // as saved.
    MarkDataChanged(kCHR);
    shown_ = CaptureScreenImage(kCHR);
  }
  std::vector<uint8_t> good_;
  ScreenImage shown_;
};

TEST_F(DamagedFile, EachDamageGivesItsMessageAndLeavesTheScreenAsItWas) {
  using Bytes = std::vector<uint8_t>;
  struct Case {
    const char* what;
    // The bytes come in by value, so a damage never reaches good_ and each case starts from the
    // undamaged file.
    Bytes (*damage)(Bytes);
    std::string_view message;
  };
  // Positions in the good file: 0-1 version, 2 signature, 14 block id, 15 offset, 16 line count,
  // 38 the first line's state byte, 40 the month of its date. A count of 3 would need 240 bytes
  // where there are 173; a count of 1 finds a line at byte 105 where the end byte is due. The old
  // texts have version 0x012C, 300, then records of column, row, length and characters: the first
  // claims 9 characters and holds one.
  const Case cases[] = {
      {"five bytes", [](Bytes b) { b.resize(5); return b; }, kCannotReadText},
      {"wrong signature", [](Bytes b) { b[2] = '#'; return b; }, kNotKalvixText},
      {"cut in the head", [](Bytes b) { b.resize(20); return b; }, kReadErrorText},
      {"cut in the lines", [](Bytes b) { b.resize(b.size() - 30); return b; }, kReadErrorText},
      {"no end byte", [](Bytes b) { b.back() = 0; return b; }, kReadErrorText},
      {"128 lines", [](Bytes b) { b[16] = 128; return b; }, kReadErrorText},
      {"more lines than the file holds", [](Bytes b) { b[16] = 3; return b; }, kReadErrorText},
      {"fewer lines than the file holds", [](Bytes b) { b[16] = 1; return b; }, kReadErrorText},
      {"another block's id", [](Bytes b) { b[14] = 8; return b; }, kReadErrorText},
      {"offset past 127", [](Bytes b) { b[15] = 200; return b; }, kReadErrorText},
      {"state byte 9", [](Bytes b) { b[38] = 9; return b; }, kReadErrorText},
      {"month 13", [](Bytes b) { b[40] = 13; return b; }, kReadErrorText},
      {"a later program's version", [](Bytes b) { b[0] = 0x1D, b[1] = 0x03; return b; }, kReadErrorText},  // 797
      {"old text cut in a record", [](Bytes) { return Bytes{0x2C, 0x01, '%', 0, 42, 6, 9, '1'}; },
       kOldReadErrorText},
      {"old text on no column", [](Bytes) { return Bytes{0x2C, 0x01, '%', 0, 31, 6, 1, '1', 0xFE}; },
       kOldReadErrorText},
      {"old text below the block", [](Bytes) { return Bytes{0x2C, 0x01, '%', 0, 42, 24, 1, '1', 0xFE}; },
       kOldReadErrorText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reporter_.messages.clear();
    Write("BAD.CHR", c.damage(good_));
    EXPECT_FALSE(LoadScreenFile(File("BAD.CHR"), 0, kCHR));
    // Exactly one message: a refusal must not be reported twice or followed by a more general one.
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(c.message)});
    ExpectSameBlocks(shown_, CaptureScreenImage(kCHR));
    EXPECT_TRUE(ScreenUnsaved(kCHR));
  }
}

TEST_F(DamagedFile, MissingFileOffsetAndMemoryFailuresKeepTheScreen) {
  struct Case {
    const char* what;
    std::string name;
    size_t offset;
    size_t freeMemory;
    std::string_view message;
  };
  // The offset good_.size() - 1 is the end byte itself, a valid position with no entry behind it.
  // The last case leaves room for one LineRecord while the file has two lines.
  const Case cases[] = {
      {"missing file", "NONE.CHR", 0, std::numeric_limits<size_t>::max() / 2, kCannotReadText},
      {"offset past the end", "GOOD.CHR", 5000, std::numeric_limits<size_t>::max() / 2, kCannotReadText},
      {"no entry after the offset", "GOOD.CHR", good_.size() - 1, std::numeric_limits<size_t>::max() / 2,
       kCannotReadText},
      {"no memory for two lines", "GOOD.CHR", 0, sizeof(LineRecord), kNoMemoryText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reporter_.messages.clear();
    // The limit holds for this turn of the loop and has to be in place before the load asks for
    // its lines.
    ScopedFreeMemory budget(c.freeMemory);
    EXPECT_FALSE(LoadScreenFile(File(c.name), c.offset, kCHR));
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(c.message)});
    ExpectSameBlocks(shown_, CaptureScreenImage(kCHR));
  }
}

TEST_F(ScreenFile, OldLedgerLinesLoadWithTheirStatedSizeAndEmptyExemptPortion) {
  FillScreen(kRBT, false, 3);
  // Two lines, so that a wrong line size shows: the second would be read from the wrong place even
  // if the first came out right.
  TheCellStore().Block(24).lines.resize(2);
  TheCellStore().Block(24).offset = 0;
  std::vector<uint8_t> entry = *EncodeScreenEntry(CaptureScreenImage(kRBT));
  // Version 768: each ledger line is 48 bytes, columns 111-117 and then working fields.
  entry[0] = 0x00;
  entry[1] = 0x03;
  // The ledger lines start after the 38 head bytes and the single 29-byte line of block 23, at 67.
  const size_t ledger = 38 + 29;
  std::vector<uint8_t> old(entry.begin(), entry.begin() + ledger);
  for (int n = 0; n < 2; ++n) {
    const auto line = entry.begin() + static_cast<std::ptrdiff_t>(ledger + 55 * n);
    // Of each 55-byte line the first 46 bytes are kept, and two bytes follow to make 48. Those two
    // have values of their own, so a loader that took them for column 118 would not read an empty
    // cell.
    old.insert(old.end(), line, line + 46);
    old.insert(old.end(), {0xAA, 0xBB});
  }
  old.push_back(0xFE);
  Write("OLD.RBT", old);
  const ScreenImage before = CaptureScreenImage(kRBT);
  ResetCellStore();
  ASSERT_TRUE(LoadScreenFile(File("OLD.RBT"), 0, kRBT));
  ASSERT_EQ(LineCount(24), 2);
  for (int n = 1; n <= 2; ++n) {
    // Column 117 is cells[6] because the block's columns start at 111.
    EXPECT_EQ(ReadNumber(24, n, 117).value, before.blocks[24].lines[static_cast<size_t>(n - 1)].cells[6].number);
    EXPECT_EQ(ReadNumber(24, n, 118).state, CellState::kDefault);
    EXPECT_EQ(ReadNumber(24, n, 118).value, 0.0);
  }
}

TEST_F(ScreenFile, PresentValueFileWithoutLifeTableNamesKeepsTheCurrentOnes) {
  SettingsRecord& s = SettingsInForce();
  s.maleLifeTable.Set("FILEM");
  s.femaleLifeTable.Set("FILEF");
  // Byte 15 is the first one behind the 15-byte head of the record, so it tells whether the last
  // date came from the file.
  ActuarialInputs(kPVL).bytes[15] = 9;
  ASSERT_TRUE(SaveScreenFile(File("FULL.PVL")));
  std::vector<uint8_t> cut = Read("FULL.PVL");
  // Counted from the end: 1 end byte, 18 bytes of names, 3 of the date. The erase takes 21 bytes
  // and leaves the end byte in place.
  cut.erase(cut.end() - 22, cut.end() - 1);  // the last date and the two names
  Write("CUT.PVL", cut);

  s.maleLifeTable.Set("NOWM");
  s.femaleLifeTable.Set("NOWF");
  ActuarialInputs(kPVL).bytes[15] = 7;
  ASSERT_TRUE(LoadScreenFile(File("CUT.PVL"), 0, kPVL));
  EXPECT_EQ(s.maleLifeTable.View(), "NOWM");
  EXPECT_EQ(s.femaleLifeTable.View(), "NOWF");
  EXPECT_EQ(ActuarialInputs(kPVL).bytes[15], 7);

  // The full file is the counter-check: the same three values are now replaced.
  ASSERT_TRUE(LoadScreenFile(File("FULL.PVL"), 0, kPVL));
  EXPECT_EQ(s.maleLifeTable.View(), "FILEM");
  EXPECT_EQ(s.femaleLifeTable.View(), "FILEF");
  EXPECT_EQ(ActuarialInputs(kPVL).bytes[15], 9);
}

TEST_F(ScreenFile, LifeTableNameFromAFileIsABareNameOfATableThatExists) {
  SetSupportDirectory(dir_);
  Write("OURS.ACT", {'1'});
  // The comma makes the save run before the file is read; its result is dropped here.
  std::vector<uint8_t> bytes = (SaveScreenFile(File("T.INV")), Read("T.INV"));
  // The two name slots of 9 bytes each stand right before the end byte.
  const size_t names = bytes.size() - 1 - 18;
  // Writes a length byte and the characters. The rest of the slot keeps its old bytes, so a reader
  // has to go by the length.
  const auto put = [&](size_t at, std::string_view name) {
    bytes[at] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
  };
  put(names, "OURS");
  put(names + 9, "../../x");
  Write("T.INV", bytes);
  ASSERT_TRUE(LoadScreenFile(File("T.INV"), 0, kINV));
  EXPECT_EQ(SettingsInForce().maleLifeTable.View(), "OURS");
  // Each name is judged by itself: the one with a path in it is passed over and the current name
  // stays, while the load as a whole succeeds.
  EXPECT_EQ(SettingsInForce().femaleLifeTable.View(), "FEMALE");
}

TEST_F(ScreenFile, OldTextFileIsTypedIntoTheCells) {
  // Version 300: amount borrowed, loan rate, old column 56 (now 57, the payment), the
  // Rule of 78 flag (old 57), the settings bytes from offset 31 and a leading-zero text.
  std::vector<uint8_t> file = {0x2C, 0x01, '%', 0};
  // An old record is column, row, text length and then the text.
  const auto record = [&](int col, int row, std::string_view text) {
    file.insert(file.end(), {static_cast<uint8_t>(col), static_cast<uint8_t>(row), static_cast<uint8_t>(text.size())});
    file.insert(file.end(), text.begin(), text.end());
  };
  record(0, 0, "ignored");
  record(50, 6, "0000000000000100000");
  record(52, 6, "7.5");
  record(56, 6, "599.55");
  record(57, 6, "R");
  // Column 252 holds raw settings bytes and not typed text.
  record(252, 0, std::string{99, 50, 12});
  file.push_back(0xFE);
  Write("OLD.AMZ", file);
  ASSERT_TRUE(LoadScreenFile(File("OLD.AMZ"), 0, kAMZ));
  EXPECT_EQ(ReadNumber(8, 1, 50).value, 100000.0);
  EXPECT_EQ(ReadNumber(8, 1, 50).state, CellState::kInput);
  // The text is a percentage as typed, 7.5, and the cell holds the fraction.
  EXPECT_DOUBLE_EQ(ReadNumber(8, 1, 52).value, 0.075);
  EXPECT_EQ(ReadNumber(8, 1, 57).value, 599.55);
  // Cells typed in from old text also count as a change, unlike the cells of a packed file, which
  // leave just the calculation request.
  EXPECT_EQ(WorksheetFlags(), kFlagCalcRequested | kFlagChangedSinceSwitch);
  EXPECT_TRUE(reporter_.questions.empty());  // the settings given match those in force
}

TEST_F(ScreenFile, FailedSaveLeavesTheOldFileAndTheUnsavedMark) {
  FillScreen(kCHR, false);
  ASSERT_TRUE(SaveScreenFile(File("KEEP.CHR")));
  const std::vector<uint8_t> old = Read("KEEP.CHR");
  // The cell now differs from the saved one, so a write that got through would show in the bytes
  // of the old file.
  TheCellStore().Block(7).lines[0].cells[1].number = 5.0;
  MarkDataChanged(kCHR);

  // An injected write error: the file size limit makes the write of the new file fail.
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = saved;
  // Lowering just the soft limit lets the process raise it again. With SIGXFSZ ignored, a write
  // past 100 bytes fails with an error instead of ending the program.
  tiny.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  // The result is kept in a variable so that the limit is back to normal before a failed check has
  // anything to print.
  const bool saved_ok = SaveScreenFile(File("KEEP.CHR"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(saved_ok);
  // The message names the file and the system's reason after its own words.
  EXPECT_EQ(reporter_.messages.back(), "Error:  Data not saved to disk.  " + File("KEEP.CHR") + ": File too large.");
  EXPECT_EQ(Read("KEEP.CHR"), old);
  EXPECT_TRUE(ScreenUnsaved(kCHR));
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";

  reporter_.messages.clear();
  SettingsInForce().networkPath.Set(dir_ + "gone/");
  EXPECT_FALSE(SaveScreenFile(dir_ + "gone/KEEP.CHR"));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kInvalidDirectoryText)});
  EXPECT_TRUE(ScreenUnsaved(kCHR));

  reporter_.messages.clear();
  // A NaN has no packed form, so this save fails while the entry is being encoded and the old file
  // is not touched.
  TheCellStore().Block(7).lines[0].cells[1].number = std::nan("");
  EXPECT_FALSE(SaveScreenFile(File("KEEP.CHR")));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kNotSavedText)});
  EXPECT_EQ(Read("KEEP.CHR"), old);
}

// An append needs every old entry: a multi-entry file that cannot be read whole is left as
// it is (never replaced by a file of one entry, never waited on) and the message names it.
TEST_F(ScreenFile, AnAppendToAFileThatCannotBeReadLeavesItAndSaysWhy) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason;
  };
  // BIG is one byte over 16 MiB. HANG is a FIFO, where a plain open for reading would block for
  // want of a writer, so the type must be known before the file is opened.
  const Case cases[] = {
      {"BIG.%P", [](const std::string& p) { std::filesystem::resize_file(p, (16u << 20) + 1); },
       "larger than 16 MiB"},
      {"HANG.%P", [](const std::string& p) { std::filesystem::remove(p), ::mkfifo(p.c_str(), 0600); },
       "not a regular file"},
      {"DIR.%P", [](const std::string& p) { std::filesystem::remove(p), std::filesystem::create_directory(p); },
       "not a regular file"},
      {"LOCKED.%P", [](const std::string& p) { std::filesystem::permissions(p, std::filesystem::perms::none); },
       "Permission denied"},
  };
  FillScreen(kPVL, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.reason) == "Permission denied" && ::geteuid() == 0) continue;  // root reads it all
    // The file has to exist first: the make step resizes, replaces or locks it.
    Write(c.name, {'x'});
    c.make(File(c.name));
    struct stat before;
    ASSERT_EQ(::lstat(File(c.name).c_str(), &before), 0);
    reporter_.messages.clear();
    MarkDataChanged(kPVL);
    EXPECT_FALSE(SaveScreenFile(File(c.name)));
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{"Error:  Data not saved to disk.  " + File(c.name) +
                                                            ": " + c.reason + "."});
    struct stat after;
    ASSERT_EQ(::lstat(File(c.name).c_str(), &after), 0);
    // The same inode shows that no new file was moved into its place; size and time show that the
    // old one was not written to.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(ScreenUnsaved(kPVL));
  }
}

TEST_F(ScreenFile, BackupsLeaveTheUnsavedMarkAndNameAlone) {
  FillScreen(kAMZ, false);
  MarkDataChanged(kAMZ);
  RememberScreenFileName(kAMZ, "MINE");
  ASSERT_TRUE(SaveScreenFile(File("B4XMPL.AMZ"), FileUse::kBackup));
  ClearScreenData(kAMZ);
  // Set again after the clear, so that a load which reset the mark would be noticed.
  MarkDataChanged(kAMZ);
  ASSERT_TRUE(LoadScreenFile(File("B4XMPL.AMZ"), 0, kAMZ, FileUse::kBackup));
  EXPECT_TRUE(ScreenUnsaved(kAMZ));
  EXPECT_EQ(LastScreenFileName(kAMZ), "MINE");
}

TEST_F(ScreenFile, HeaderIsCopiedWithTheWorksheetButNeverOverItselfOrTheReservedOnes) {
  SettingsRecord& s = SettingsInForce();
  s.saveHeaderWithScreen = 1;
  s.headerName.Set("LETTER");
  Write("LETTER.USR", {'h', 'e', 'a', 'd'});
  // Two days in the past, so that the time check below can tell a copied time stamp from the time
  // of copying.
  std::filesystem::last_write_time(File("LETTER.USR"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  Write("FOOTER.USR", {'f'});
  Write("SAV4EACH.USR", {'s'});
  struct Case {
    const char* data;
    const char* usr;
    std::vector<uint8_t> want;
  };
  // LOAN1 receives a copy of the header. LETTER is the header's own file, and FOOTER and SAV4EACH
  // are reserved names; their different contents show that nothing was copied over them.
  const Case cases[] = {{"LOAN1", "LOAN1.USR", {'h', 'e', 'a', 'd'}},
                        {"LETTER", "LETTER.USR", {'h', 'e', 'a', 'd'}},
                        {"FOOTER", "FOOTER.USR", {'f'}},
                        {"SAV4EACH", "SAV4EACH.USR", {'s'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    ASSERT_TRUE(SaveScreenFile(File(std::string(c.data) + ".AMZ")));
    EXPECT_EQ(Read(c.usr), c.want);
  }
  EXPECT_EQ(std::filesystem::last_write_time(File("LOAN1.USR")),
            std::filesystem::last_write_time(File("LETTER.USR")));
  // Loading the worksheet brings its header back.
  s.headerName.Set("NONE");
  ASSERT_TRUE(LoadScreenFile(File("LOAN1.AMZ"), 0, kAMZ));
  // The load found LOAN1.USR beside the worksheet and made it the current header in place of NONE.
  EXPECT_EQ(s.headerName.View(), "LOAN1");
}

}  // namespace
}  // namespace kvx
