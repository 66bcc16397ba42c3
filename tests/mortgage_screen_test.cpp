// The mortgage screen as a user types it: keys through the key loop into the cells, Enter
// calculating the cursor's line and moving on, Ctrl-A showing the APR, and a golden
// snapshot of the solved worksheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "loans/mortgage_calc.h"
#include "loans/mortgage_screen.h"
#include "worksheet/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

// Carries out the screens' cursor moves the way the key loop does, and records messages.
// Keeps the screen as it stood each time the program waited for a key.
class CapturingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenText());
    return HeadlessConsole::ReadEvent();
  }
  bool Showed(std::string_view text) const {
    for (const std::string& s : shots)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> shots;
};

class CursorReporter : public RecordingReporter {
 public:
  void MoveCursor(int column, int line) override {
    RecordingReporter::MoveCursor(column, line);
    const BlockId block = BlockOfColumn(column);
    const BlockRecord b = BlockInfo(block);
    if (line - ScrollOffset(block) > b.rows) SetScrollOffset(block, line - b.rows);
    GoToCell(column, b.topRow + line - ScrollOffset(block), 0);
  }
};

// The cell editor wired to the key loop as the program does it.
void WireCellEditor() {
  TheCellOps() = CellOps{};
  TheCellOps().entryPending = [] { return TestWorksheetFlag(kFlagEntryPending); };
  TheCellOps().commitEntry = [] { return !EntryFailed(CommitPendingEntry()); };
  TheCellOps().typeKey = [](KeyCode k) {
    WorksheetCursor& cur = TheCursor();
    const ColumnRecord col = ColumnInfo(cur.column);
    CellCursor c{cur.block, cur.Line(), cur.column, cur.x - col.left};
    const bool ok = TypeIntoCell(c, k, true) != TypeResult::kRefused;
    TheConsole().SetCursor(cur.row, col.left + c.pos);
    return ok;
  };
}

// The screen rows as text, box glyphs shown as '#'.
std::vector<std::string> Rows(const HeadlessConsole& con, int from, int to) {
  std::vector<std::string> out;
  const std::vector<std::string> lines = con.ScreenLines();
  for (int r = from; r <= to; ++r) {
    std::string s = lines[static_cast<size_t>(r - 1)];
    for (char& ch : s)
      if (static_cast<unsigned char>(ch) >= 0x80) ch = '#';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out.push_back(s);
  }
  return out;
}

class MortgageScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con_);
    con_.SetMouse(false);
    ResetWindowStack();
    ResetLayout();
    ResetCellStore();
    ResetSettingsInForce();
    ResetWorksheetFlags();
    ResetCalcFlags();
    DropEntry();
    SetColorDisplay(true);
    ClearScreenEntries();
    RegisterMortgageScreen();
    WireCellEditor();
    TheKeyLoop() = KeyLoopState{};
    EnterScreen(kMTG);
    PaintScreen(kMTG, false);
    BeginScreen(kMTG);
  }
  void TearDown() override {
    TheCellOps() = CellOps{};
    ClearScreenEntries();
    ResetWindowStack();
    InstallConsole(previous_);
  }
  void Type(std::string_view text) {
    for (char c : text) {
      con_.PushChar(c);
      HandleKey();
    }
  }
  void Enter() {
    con_.PushKey(13, 28);
    HandleKey();
  }
  std::pair<int, int> At() const { return {TheCursor().column, TheCursor().Line()}; }

  CapturingConsole con_;
  Console* previous_ = nullptr;
  CursorReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

// Enter calculates only the cursor's line and moves to the next cell, except that a typed
// down payment leads on to the term.
TEST_F(MortgageScreen, EnterCalculatesTheLineAndMovesOn) {
  Type("200000");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgPoints + 0, 1));
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgDown + 0, 1));
  Type("20");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgYears + 0, 1)) << "a typed % Down leads to Yrs";
  Type("30");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgRate + 0, 1));
  Type("6");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgTax + 0, 1));
  EXPECT_TRUE(reporter_.messages.empty());

  // Golden snapshot of the solved line: 160,000 borrowed over 360 months at 0.5 % a month
  // is 959.28 a month; the cash required is the 40,000 down.
  const std::vector<std::string> golden = {
      "################################################################################",
      "#                %    Cash     Amount       Loan  Monthly   Monthly     Balloon#",
      "#  Price    Pts  Dn Required  Borrowed Yrs  Rate  Tax+Ins    Total   Yr Amount #",
      "################################################################################",
      "#200,000.00#    #20#40,000.00#160,000.0#30#6.0000#        #   959.28#  #       #",
      "#          #    #  #         #         #  #      #        #         #  #       #",
  };
  EXPECT_EQ(Rows(con_, 2, 7), golden);
  EXPECT_EQ(CellImageOf(kMortgageBlock, 1, kMtgTotal).look, CellState::kComputed);
}

// Ctrl-A with one complete line shows its APR if held to full term: without points it is
// the loan rate itself.
TEST_F(MortgageScreen, CtrlAShowsTheAprOfTheOnlyLine) {
  Type("200000");
  ASSERT_TRUE(GoToCell(kMtgDown, 6, 0));
  Type("20");
  ASSERT_TRUE(GoToCell(kMtgYears, 6, 0));
  Type("30");
  ASSERT_TRUE(GoToCell(kMtgRate, 6, 0));
  Type("6");
  con_.PushKey(1, 30, kShiftCtrl);  // Ctrl-A
  HandleKey();
  EXPECT_TRUE(con_.Showed("APR if held to full term :  6.0000"));
  EXPECT_NEAR(ReadNumber(kMortgageBlock, 1, kMtgTotal).value, 959.28, 0.005);
}

}  // namespace
}  // namespace kvx
