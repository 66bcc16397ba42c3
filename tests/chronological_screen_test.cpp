// The chronological screen as a user types it: keys through the key loop into the cells,
// Enter calculating and moving the cursor on, compared with a golden snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "values/chronological_calc.h"
#include "values/chronological_screen.h"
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

class ChronologicalScreen : public ::testing::Test {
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
    RegisterChronologicalScreen();
    WireCellEditor();
    TheKeyLoop() = KeyLoopState{};
    EnterScreen(kCHR);
    PaintScreen(kCHR, false);
    BeginScreen(kCHR);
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

  HeadlessConsole con_;
  Console* previous_ = nullptr;
  CursorReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

// Enter moves along a line that still lacks something and down to the next date once the
// line is complete; the second line's balance is carried down as soon as its date is in.
TEST_F(ChronologicalScreen, EnterWalksTheLinesAndSolvesAsItGoes) {
  Type("1/1/20");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronPrincipal + 0, 1));
  Type("1000");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronTrueRate + 0, 1));
  Type("5");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronDate + 0, 2)) << "a complete line goes down to the next date";
  Type("1/1/21");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronPrincipal + 0, 2));
  EXPECT_TRUE(reporter_.messages.empty());

  // Golden snapshot of the solved worksheet (rows 2 to 8): 1,000 at a continuous 5 %
  // grows to 1,000 e^0.05 = 1,051.27 in one 30/360 year; the loan rate column shows the
  // same rate compounded monthly, 12 (e^(0.05/12) - 1) = 5.0104 %.
  const std::vector<std::string> golden = {
      "################################################################################",
      "#                      True    Loan   Single Deposit             Periodic   Per#",
      "#  Date   Principal $  Rate %  Rate %    or Sum  $   Interest $  Deposit $   Yr#",
      "################################################################################",
      "# 1/ 1/20#    1,000.00# 5.0000# 5.0104#            #       51.27#           #  #",
      "# 1/ 1/21#    1,051.27#       #       #            #            #           #  #",
      "#        #            #       #       #            #            #           #  #",
  };
  EXPECT_EQ(Rows(con_, 2, 8), golden);
  EXPECT_EQ(CellImageOf(kChronBlock, 2, kChronPrincipal).look, CellState::kComputed);
}

// The calculate key on a history whose rate is sought: the rate is written in the
// Computed look and nothing is asked of the cursor.
TEST_F(ChronologicalScreen, CalculateKeySolvesTheRate) {
  Type("1/1/20");
  Enter();
  Type("1000");
  ASSERT_TRUE(GoToCell(kChronDate, 7, 0));
  Type("1/1/21");
  ASSERT_TRUE(GoToCell(kChronPrincipal, 7, 0));
  Type("1100");
  reporter_.cursorMoves.clear();
  Type("C");
  EXPECT_NEAR(ReadNumber(kChronBlock, 1, kChronTrueRate).value, 0.0953102, 1e-7);
  EXPECT_EQ(CellImageOf(kChronBlock, 1, kChronTrueRate).look, CellState::kComputed);
  EXPECT_TRUE(reporter_.cursorMoves.empty());
  EXPECT_EQ(Rows(con_, 6, 6)[0].substr(0, 30), "# 1/ 1/20#    1,000.00# 9.5310");
}

}  // namespace
}  // namespace kvx
