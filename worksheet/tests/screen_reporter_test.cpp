/*
 * Runs ScreenReporter against a scripted console. Keys are queued before a call that waits, each
 * wait records what row 25 showed at that moment, and the screen image is compared afterwards to
 * prove that the row was put back.
 */
#include "worksheet/screen_reporter.h"

#include "window_test_console.h"
#include "windows/message_line.h"

namespace kvx {
namespace {

using ScreenReporterTest = WindowTest;

TEST_F(ScreenReporterTest, PatienceLineInTheMessageColourWithTheCursorHidden) {
  ScreenReporter r;
  for (bool color : {true, false}) {
    SetColorDisplay(color);
    r.Patience();
    // The text takes 18 columns, so 62 blanks fill the row to 80.
    EXPECT_EQ(con.Buffer().RowText(25), " Patience.. . .  ." + std::string(62, ' '));
    EXPECT_EQ(con.Row25Attrs(), std::vector<uint8_t>(80, color ? 0x4F : 0x70));
    EXPECT_EQ(con.GetCursorShape(), CursorShape::kHidden);
  }
  EXPECT_EQ(con.PendingEvents(), 0u);
  EXPECT_TRUE(con.waits.empty());  // it never waits
}

TEST_F(ScreenReporterTest, MessagesAndQuestionsGoToTheMessageLine) {
  ScreenReporter r;
  auto before = con.Buffer().Image();
  con.PushChar('x');
  r.Message("Error - time period too long.");
  EXPECT_EQ(con.waits.at(0).row25, MessageLineText("Error - time period too long."));
  // The q is no answer, so the question waits again and takes n: two waits, three with the message
  // before it.
  con.PushText("qn");
  EXPECT_EQ(r.Question("Continue (Y/N) ? "), YesNo::kNo);
  EXPECT_EQ(con.waits.size(), 3u);
  EXPECT_EQ(con.Buffer().Image(), before);
}

TEST_F(ScreenReporterTest, BottomLineNoticeWaitsOnTheStatusLineAndRestoresIt) {
  ScreenReporter r;
  auto before = con.Buffer().Image();
  con.PushChar(' ');
  r.BottomLineNotice("Bad month");
  ASSERT_EQ(con.waits.size(), 1u);
  EXPECT_EQ(con.waits[0].row25.substr(0, 12), "  Bad month ");
  EXPECT_EQ(con.waits[0].attrs, std::vector<uint8_t>(80, 0x7E));
  EXPECT_EQ(con.Buffer().Image(), before);
}

// Filled by the hook, whose lambda captures nothing. The single expected pair also shows that the
// call made before the hook was set is dropped, not replayed later.
std::vector<std::pair<int, int>> g_cells;

TEST_F(ScreenReporterTest, CellErrorGoesToTheCellLayersHook) {
  ScreenReporter r;
  r.CellError(21, 3);  // no hook yet: nothing happens
  r.SetCellErrorHook([](int column, int line) { g_cells.emplace_back(column, line); });
  r.CellError(58, 1);
  EXPECT_EQ(g_cells, (std::vector<std::pair<int, int>>{{58, 1}}));
}

}  // namespace
}  // namespace kvx
