#include "tables/table_viewer.h"

#include "print_fixture.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"

namespace kvx {
namespace {

class TableViewerTest : public PrintFixture {
 protected:
  // A table of n lines under a heading of 12 rows, as the producers write it.
  int Run(int n) {
    SetUpViewer(12);
    console_.SetCursor(13, 1);
    int written = 0;
    for (int i = 1; i <= n; ++i) {
      if (!LineRoom(1, nullptr)) break;
      ViewerLine("row " + std::to_string(i));
      ++written;
    }
    return written;
  }
  std::string Row(int r) { return console_.Buffer().RowText(r).substr(0, 10); }
};

TEST_F(TableViewerTest, PagesBackThroughTheLinesShown) {
  // Rows 13-22 take ten lines, then the viewer waits: PgDn gives the next page; at the
  // second wait Up twice shows lines 9-18, and Esc stops the table there.
  console_.PushKey(0, scan::kPgDn);
  console_.PushKey(0, scan::kUp);
  console_.PushKey(0, scan::kUp);
  console_.PushKey(27, scan::kEsc);
  EXPECT_EQ(Run(40), 20);
  EXPECT_TRUE(TheTableOptions().cancelled);
  EXPECT_FALSE(LineRoom(1, nullptr));  // a cancelled table stays stopped
  EXPECT_EQ(Row(13), "row 9     ");
  EXPECT_EQ(Row(22), "row 18    ");
  ASSERT_EQ(TheViewer().lines.size(), 20u);
  EXPECT_EQ(TheViewer().lines[0], "row 1");
}

TEST_F(TableViewerTest, DownLetsOneMoreLineThrough) {
  console_.PushKey(0, scan::kDown);
  console_.PushKey(27, scan::kEsc);
  EXPECT_EQ(Run(40), 11);
  EXPECT_EQ(Row(13), "row 2     ");
  EXPECT_EQ(Row(22), "row 11    ");
}

// The keys of a pager: q leaves as Esc does; End lets the table run to its last page.
TEST_F(TableViewerTest, QLeavesAndEndGoesToTheLastPage) {
  console_.PushChar('q');
  EXPECT_EQ(Run(40), 10);
  EXPECT_TRUE(TheTableOptions().cancelled);

  TheTableOptions().cancelled = false;
  console_.PushKey(0, scan::kEnd);
  EXPECT_EQ(Run(40), 40);
  EXPECT_FALSE(TheTableOptions().cancelled);
  EXPECT_EQ(Row(13), "row 31    ");
  EXPECT_EQ(Row(22), "row 40    ");
}

TEST_F(TableViewerTest, WithoutMemoryNoBufferButTheTableRuns) {
  ScopedFreeMemory little(81 * 10);
  console_.PushKey(0, scan::kUp);    // nothing to page back to: next page
  console_.PushKey(27, scan::kEsc);
  EXPECT_EQ(Run(40), 20);
  EXPECT_EQ(TheViewer().capacity, 0u);
  EXPECT_TRUE(TheViewer().lines.empty());
}

TEST_F(TableViewerTest, AFullBufferDropsItsOldestLines) {
  SetUpViewer(12);
  const std::size_t capacity = TheViewer().capacity;
  ASSERT_GT(capacity, 25u);
  console_.SetCursor(13, 1);
  for (std::size_t i = 1; i <= capacity + 1; ++i) {
    console_.SetCursor(13, 1);
    ViewerLine("line " + std::to_string(i));
  }
  EXPECT_EQ(TheViewer().lines.size(), capacity - 24);
  EXPECT_EQ(TheViewer().lines.front(), "line 26");
  EXPECT_EQ(TheViewer().lines.back(), "line " + std::to_string(capacity + 1));
}

}  // namespace
}  // namespace kvx
