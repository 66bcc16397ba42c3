// The life codes typed beside the payment lines while the actuarial dialog is open, driven
// by keys on the headless console with a small life table: the letters shown and put
// away, the moves among the lines, the marks set, and the weighting that follows them.
#include "life/life_code_lines.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "files/actuarial_record.h"
#include "life/actuarial_dialog.h"
#include "investment/investment_actuarial.h"
#include "investment/investment_calc.h"
#include "investment/investment_sheet.h"
#include "life/life_contingency.h"
#include "life/life_table_file.h"
#include "present_value/present_value_cells.h"
#include "present_value/present_value_screen.h"
#include "windows/attributes.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

// Keeps the key script when a message discards typed-ahead keys, and the two edge columns
// as they stood each time a key was read.
class EdgeConsole : public HeadlessConsole {
 public:
  void DiscardInput() override {}
  InputEvent ReadEvent() override {
    std::string left, right;
    for (int row = 1; row <= kScreenRows; ++row) {
      left += static_cast<char>(Buffer().Get(row, 1).ch);
      right += static_cast<char>(Buffer().Get(row, kScreenCols).ch);
    }
    lefts.push_back(left);
    rights.push_back(right);
    return HeadlessConsole::ReadEvent();
  }
  // Whether the edge column ever showed `ch` on `row`.
  static bool Showed(const std::vector<std::string>& shots, int row, char ch) {
    for (const std::string& s : shots)
      if (s[static_cast<size_t>(row - 1)] == ch) return true;
    return false;
  }
  std::vector<std::string> lefts, rights;
};

constexpr uint8_t kFrame = '#';
constexpr uint8_t kFrameAttr = 0x1B;

class LifeCodeLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetCalcFlags();
    ResetActuarialInputs();
    TheActuarial() = ActuarialState{};
    // A yearly death rate of 0.02 from age 70, 0.05 from 75.
    char dir[] = "/tmp/kvx-codes-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    for (const char* name : {"/MALE.ACT", "/FEMALE.ACT"})
      std::ofstream(dir_ + name) << "Test mortality\r\n0 0.001\r\n70 0.02\r\n75 0.05\r\n100 1\r\n";
    SetLifeTableDirectory(dir_ + "/");
    SetColorDisplay(true);
    con_.Buffer().Fill(1, 1, kScreenRows, kScreenCols, kFrame, kFrameAttr);
    before_ = con_.Buffer().Image();
  }
  void TearDown() override {
    ResetWindowStack();
    ResetCalcFlags();
    InstallConsole(previous_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  void Up() { con_.PushExtended(scan::kUp); }
  void Down() { con_.PushExtended(scan::kDown); }
  void Tab() { con_.PushKey(9, scan::kTab); }
  void F10() { con_.PushExtended(scan::kF1 + 9); }
  uint8_t Mark(BlockId block, int line) { return FindLine(block, line)->mark; }

  // Two single payments of 1,000 (1/1/27 and 1/1/36), a stream, and the valuation at
  // 1/1/26 at 5 %.
  void PresentValueLines() {
    SetDrawnScreen(kPVL);
    WriteDate(1, kPvDate, CellState::kInput, MakeDate(2027, 1, 1));
    WriteNumber(1, kPvAmount, CellState::kInput, 1000);
    WriteDate(2, kPvDate, CellState::kInput, MakeDate(2036, 1, 1));
    WriteNumber(2, kPvAmount, CellState::kInput, 1000);
    WriteDate(1, kPvFrom, CellState::kInput, MakeDate(2026, 2, 1));
    WriteDate(1, kPvThrough, CellState::kInput, MakeDate(2027, 1, 1));
    WriteNumber(1, kPvPerYear, CellState::kInput, 12);
    WriteNumber(1, kPvStreamAmount, CellState::kInput, 100);
    WriteDate(1, kPvAsOf, CellState::kInput, MakeDate(2026, 1, 1));
    WriteNumber(1, kPvTrueRate, CellState::kDefault, 0.05);
    con_.Buffer().SetImage(before_);  // the frame again where the cells drew themselves
    before_ = con_.Buffer().Image();
  }
  double SingleValue(int line) { return ReadNumber(kPvSingleBlock, line, kPvValue).value; }
  // Ctrl-A on the present value screen with the keys pushed so far, the person born
  // 1/1/56, F10 and a key to leave the results.
  void ActuarialCalculation() {
    con_.PushText("1/1/56");
    F10();
    con_.PushChar(' ');
    ASSERT_TRUE(CalculatePresentValueScreen(kScreenActuarial)) << Said();
  }
  std::string Said() const { return reporter_.messages.empty() ? "" : reporter_.messages[0]; }

  EdgeConsole con_;
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
  Console* previous_ = nullptr;
  std::string dir_;
  std::array<uint8_t, kScreenImageBytes> before_{};
};

// Single payments on the left edge, periodic ones on the right, one letter per line that
// holds anything; the cells come back when the letters go.
TEST_F(LifeCodeLinesTest, LettersStandBesideTheLinesAndGoAway) {
  PresentValueLines();
  FindLine(kPvSingleBlock, 2)->mark = static_cast<uint8_t>(LifeCode::kEither);
  {
    LifeCodeLines lines(kPVL);
    const BlockRecord singles = BlockInfo(kPvSingleBlock);
    ASSERT_EQ(lines.Spots().size(), 3u);
    EXPECT_EQ(lines.Spots()[0].row, singles.topRow + 1);
    EXPECT_EQ(con_.Buffer().Get(singles.topRow + 1, 1).ch, 'L');
    EXPECT_EQ(con_.Buffer().Get(singles.topRow + 2, 1).ch, 'E');
    EXPECT_EQ(con_.Buffer().Get(singles.topRow + 3, 1).ch, kFrame) << "no letter beside an empty line";
    EXPECT_EQ(con_.Buffer().Get(BlockInfo(kPvStreamBlock).topRow + 1, kScreenCols).ch, 'L');
    EXPECT_EQ(con_.Buffer().Get(singles.topRow + 1, 1).attr, kFrameAttr);
  }
  EXPECT_EQ(con_.Buffer().Image(), before_);
}

// Up from the first field goes onto the lines; Down, Left and Right move; letters in either
// case set the marks; Up at the top stays; Tab goes back to the fields, where F10 ends the
// dialog. A spouse code typed there makes the dialog ask for the spouse and load the
// spouse's table.
TEST_F(LifeCodeLinesTest, KeysMoveAmongTheLinesAndSetTheirCodes) {
  PresentValueLines();
  const int row2 = BlockInfo(kPvSingleBlock).topRow + 2;
  {
    LifeCodeLines lines(kPVL);
    ActuarialDialogHost host;
    lines.Attach(host);
    Up();
    Up();        // already on the first line: it stays
    Down();
    con_.PushChar('d');
    con_.PushChar('X');  // no code: refused
    con_.PushExtended(scan::kRight);  // the stream, on the row nearest
    con_.PushChar('E');
    Tab();
    con_.PushText("1/1/56");
    F10();
    con_.PushKey(13, scan::kEnter);  // dismisses "Please specify spouse's date of birth."
    con_.PushText("7/7/57");         // typed where the cursor went: the spouse's birth date
    F10();
    EXPECT_EQ(RunActuarialDialog(kPVL, host), ActuarialDialogResult::kWeighting) << Said();
    EXPECT_TRUE(host.spouseCodesUsed);
  }
  EXPECT_EQ(Mark(kPvSingleBlock, 1), static_cast<uint8_t>(LifeCode::kLiving));
  EXPECT_EQ(Mark(kPvSingleBlock, 2), static_cast<uint8_t>(LifeCode::kDead));
  EXPECT_EQ(Mark(kPvStreamBlock, 1), static_cast<uint8_t>(LifeCode::kEither));
  EXPECT_TRUE(TheActuarial().tables.spouseLoaded);
  EXPECT_EQ(TheActuarial().tables.spouseBirth, MakeDate(1957, 7, 7));
  EXPECT_TRUE(EdgeConsole::Showed(con_.lefts, row2, 'D'));
  EXPECT_TRUE(EdgeConsole::Showed(con_.rights, row2 - 1, 'E'));
  EXPECT_EQ(con_.Buffer().Image(), before_);
}

// Down past the last line goes back to the fields, Esc on the lines cancels the dialog;
// without lines Up stays in the fields.
TEST_F(LifeCodeLinesTest, LeavingTheLines) {
  PresentValueLines();
  LifeCodeLines lines(kPVL);
  ActuarialDialogHost host;
  lines.Attach(host);
  Up();
  Down();
  Down();
  Down();  // past the stream, the last of the three
  con_.PushText("1/1/56");
  F10();
  EXPECT_EQ(RunActuarialDialog(kPVL, host), ActuarialDialogResult::kWeighting) << Said();
  EXPECT_EQ(TheActuarial().tables.personBirth, MakeDate(1956, 1, 1));
  EXPECT_EQ(Mark(kPvStreamBlock, 1), static_cast<uint8_t>(LifeCode::kLiving)) << "the 1 was a date";

  Up();
  con_.PushKey(27, scan::kEsc);
  EXPECT_EQ(RunActuarialDialog(kPVL, host), ActuarialDialogResult::kCancelled);
  EXPECT_FALSE(TheActuarial().weighting);

  ResetCellStore();
  LifeCodeLines none(kPVL);
  ActuarialDialogHost bare;
  none.Attach(bare);
  Up();
  con_.PushText("2/2/52");
  F10();
  EXPECT_EQ(RunActuarialDialog(kPVL, bare), ActuarialDialogResult::kWeighting);
  EXPECT_EQ(TheActuarial().tables.personBirth, MakeDate(1952, 2, 2));
}

// D typed on line 2 in the dialog: that payment is weighed by the chance that the person
// has died by then, so its value is the plain value less its value when alive; line 1
// keeps its value.
TEST_F(LifeCodeLinesTest, TheTypedCodeWeighsThePresentValue) {
  PresentValueLines();
  ASSERT_TRUE(CalculatePresentValueScreen(kScreenCalculate)) << Said();
  const double plain2 = SingleValue(2);
  ActuarialCalculation();
  const double alive1 = SingleValue(1), alive2 = SingleValue(2);
  ASSERT_LT(alive2, plain2 - 1);
  Up();
  Down();
  con_.PushChar('D');
  Tab();
  ActuarialCalculation();
  EXPECT_EQ(Mark(kPvSingleBlock, 2), static_cast<uint8_t>(LifeCode::kDead));
  EXPECT_NEAR(SingleValue(1), alive1, 0.005);
  EXPECT_NEAR(SingleValue(2), plain2 - alive2, 0.011);
}

// On the investment screen the code typed in the dialog weighs the solve: an "N" on the
// withdrawal makes its amount the plain one.
TEST_F(LifeCodeLinesTest, TheTypedCodeWeighsTheInvestment) {
  SetDrawnScreen(kINV);
  EnsureFixedLines(kINV);
  WriteNumber(1, kInvInterest, CellState::kDefault, std::log(1.05));
  WriteDate(1, kInvDate, CellState::kInput, MakeDate(2026, 1, 1));
  WriteNumber(1, kInvAmount, CellState::kInput, 1000);
  WriteDate(1, kInvDate + kInvWithdrawalOffset, CellState::kInput, MakeDate(2036, 1, 1));
  con_.Buffer().SetImage(before_);
  ASSERT_TRUE(CalculateInvestment(false)) << Said();
  const double plain = ReadNumber(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset).value;
  ClearCell(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset);
  con_.PushText("1/1/56");
  F10();
  ASSERT_TRUE(CalculateInvestmentActuarial().shown) << Said();
  EXPECT_GT(ReadNumber(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset).value, plain + 100)
      << "paid only if alive at 80, the withdrawal can be larger";
  ClearCell(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset);

  Up();
  Down();  // from the deposit to the withdrawal below it
  con_.PushChar('N');
  Tab();
  con_.PushText("1/1/56");
  F10();
  EXPECT_TRUE(CalculateInvestmentActuarial().shown) << Said();
  EXPECT_EQ(Mark(kInvWithdrawalSingles, 1), static_cast<uint8_t>(LifeCode::kNotContingent));
  EXPECT_NEAR(ReadNumber(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset).value, plain, 0.01);
}

}  // namespace
}  // namespace kvx
