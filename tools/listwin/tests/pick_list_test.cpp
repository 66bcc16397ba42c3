/*
 * Checks the pick list at three levels: the computed layout, the typed search, and the whole
 * screen with replayed keys and mouse events. The layout and search tests call plain functions
 * over tables of cases. The screen tests queue their input first, since picking runs until a key
 * or click ends it, and then compare the returned item. Where the drawing itself matters, a
 * console that copies the screen before each event supplies what the user would see.
 */
#include "listwin/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_console.h"
#include "listwin/list_layout.h"
#include "listwin/list_search.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

TEST(ListLayout, ColumnsRowsAndPlaceFollowTheLayoutRule) {
  struct Case {
    int n, width, title;
    int columns, rows, x1, y1, x2, y2;
  };
  // In the first case two columns of 8 cells with one blank between them fill 8 + 1 + 8 = 17
  // cells, from 33 to 49, and 20 / 2 = 10 rows run from 9 to 18.
  const Case cases[] = {
      {20, 8, 10, 2, 10, 33, 9, 49, 18},   // 20 short names: 2 columns of 10
      {152, 8, 10, 8, 19, 6, 4, 76, 22},   // a full chooser: 8 columns of 19
      {21, 68, 30, 1, 20, 7, 4, 74, 23},   // wide items always stand in one column
      {3, 8, 30, 4, 1, 24, 13, 58, 13},    // the title widens the window
      {60, 8, 10, 5, 12, 19, 8, 62, 19},   // more than 40 items never in 4 columns
      {1, 34, 30, 1, 1, 24, 13, 57, 13},
  };
  for (const Case& c : cases) {
    const ListLayout l = ComputeListLayout(c.n, c.width, c.title);
    EXPECT_EQ(l.columns, c.columns) << c.n << "x" << c.width;
    EXPECT_EQ(l.rows, c.rows) << c.n << "x" << c.width;
    EXPECT_EQ(l.x1, c.x1) << c.n << "x" << c.width;
    EXPECT_EQ(l.y1, c.y1) << c.n << "x" << c.width;
    EXPECT_EQ(l.x2, c.x2) << c.n << "x" << c.width;
    EXPECT_EQ(l.y2, c.y2) << c.n << "x" << c.width;
  }
}

TEST(TypedSearch, KeysExtendTheMatchOrStartOver) {
  struct Case {
    std::vector<std::string> items;
    std::string keys;
    std::vector<int> selections;  // after each key
  };
  // In the first case s goes to SIGMA at 2, then st fits only STATS at 3; small letters match
  // capitals.
  const Case cases[] = {
      {{"ALPHA", "SIGMA", "STATS"}, "st", {2, 3}},
      {{"ALPHA", "SIGMA", "STATS", "SUN"}, "SU", {2, 4}},
      {{"BETA", "BOX", "CAT"}, "BCZ", {2, 3, 3}},  // C matches nothing second: from the start
      {{"AB", "AC", "AD"}, "AAA", {2, 3, 1}},       // the same key steps through the matches
  };
  for (const Case& c : cases) {
    TypedSearch s;
    // Starting from item 1, a first B goes on to BOX at 2 and not to BETA, which is already
    // selected.
    int selected = 1;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      selected = SearchTyped(s, c.items, selected, c.keys[i]);
      EXPECT_EQ(selected, c.selections[i]) << c.items[1] << " key " << i;
    }
  }
}

class PickListScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    // Dots on every row make a cell that is not put back show up.
    for (int r = 1; r <= kScreenRows; ++r) con_.Buffer().PutText(r, 1, std::string(80, '.'), 0x07);
  }
  void TearDown() override {
    ResetWindowStack();
    InstallConsole(previous_);
  }
  static std::vector<std::string> Names(int n) {
    std::vector<std::string> v;
    // Three-digit numbers keep text order equal to number order, so sorting leaves F101 first and
    // F120 twentieth.
    for (int i = 1; i <= n; ++i) v.push_back("F" + std::to_string(100 + i));
    return v;
  }
  PickResult Pick(std::vector<std::string> items, int width, std::string_view initial = "") {
    return PickFromListAt(std::move(items), width, "Files", " status", look_, true, initial);
  }
  HeadlessConsole con_;
  Console* previous_ = nullptr;
  // Unequal looks let one attribute tell a selected item (0x70) from an unselected one (0x1F).
  ListLook look_{0x1F, 0x70, 0x1B};
};

class ShotConsole : public HeadlessConsole {
 public:
  // Copies the screen before handing out each event, so shot 0 shows the list as opened, before
  // the first key acts.
  InputEvent ReadEvent() override {
    shots.push_back(ScreenLines());
    attrs.push_back({});
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) attrs.back().push_back(Buffer().Get(r, c).attr);
    return HeadlessConsole::ReadEvent();
  }
  uint8_t AttrAt(size_t shot, int row, int col) const {
    // Rows and columns count from 1: row 9, column 33 on an 80-column screen is 8 * 80 + 32 = 672.
    return attrs[shot][static_cast<size_t>((row - 1) * kScreenCols + col - 1)];
  }
  std::vector<std::vector<std::string>> shots;
  std::vector<std::vector<uint8_t>> attrs;
};

TEST_F(PickListScreen, TwentyItemsStandInTwoColumnsAndTheScreenComesBack) {
  ShotConsole shot;
  InstallConsole(&shot);
  // SetUp painted con_, not this console, so the background is drawn again before the image is
  // kept.
  for (int r = 1; r <= kScreenRows; ++r) shot.Buffer().PutText(r, 1, std::string(80, '.'), 0x07);
  const auto before = shot.Buffer().Image();
  shot.PushKey(13, scan::kEnter);
  const PickResult r = Pick(Names(20), 8);
  EXPECT_EQ(r.text, "F101");
  ASSERT_EQ(shot.shots.size(), 1u);
  const std::vector<std::string>& s = shot.shots[0];
  // Inside 33..49 on rows 9..18; the frame one cell outside, the title on its top.
  EXPECT_EQ(s[7].substr(32, 5), "Files");
  EXPECT_EQ(s[8].substr(32, 17), "F101     F102    ");
  EXPECT_EQ(s[17].substr(32, 17), "F119     F120    ");
  EXPECT_EQ(static_cast<uint8_t>(s[8][31]), 0xB3);
  EXPECT_EQ(s[24].substr(0, 9), "  status ");  // the status line's own leading blanks
  EXPECT_EQ(shot.AttrAt(0, 9, 33), 0x70);  // the selection
  EXPECT_EQ(shot.AttrAt(0, 9, 42), 0x1F);
  EXPECT_EQ(shot.Buffer().Image(), before);
  // shot ends with this scope while TearDown still has to run, so con_ goes back in.
  InstallConsole(&con_);
}

TEST_F(PickListScreen, ItemsStandWhereTheLayoutPutsThem) {
  struct Case {
    int n, width;
    int lastRow, lastCol;  // where the last item starts
    int firstRow, firstCol;
  };
  // For 152 items in 8 columns the last one stands in column 8 of row 19: 6 + 7 * 9 = 69 across
  // and 4 + 18 = 22 down.
  const Case cases[] = {{20, 8, 18, 42, 9, 33}, {152, 8, 22, 69, 4, 6}, {2, 68, 14, 7, 13, 7}};
  for (const Case& c : cases) {
    ShotConsole shot;
    InstallConsole(&shot);
    shot.PushKey(27, scan::kEsc);
    std::vector<std::string> items;
    for (int i = 1; i <= c.n; ++i) items.push_back("N" + std::to_string(1000 + i));
    Pick(items, c.width);
    ASSERT_EQ(shot.shots.size(), 1u);
    const std::vector<std::string>& s = shot.shots[0];
    EXPECT_EQ(s[static_cast<size_t>(c.firstRow - 1)].substr(static_cast<size_t>(c.firstCol - 1), 5), "N1001") << c.n;
    EXPECT_EQ(s[static_cast<size_t>(c.lastRow - 1)].substr(static_cast<size_t>(c.lastCol - 1), 5),
              "N" + std::to_string(1000 + c.n)) << c.n;
    EXPECT_EQ(shot.AttrAt(0, c.firstRow, c.firstCol), 0x70) << c.n;
  }
  InstallConsole(&con_);
}

TEST_F(PickListScreen, ArrowsWrapAroundTheList) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string result;
  };
  const KeyCode down{0, scan::kDown}, up{0, scan::kUp}, left{0, scan::kLeft}, right{0, scan::kRight};
  // Tab and Shift-Tab share a scan code; the character, 9 or 0, tells them apart.
  const KeyCode end{0, scan::kEnd}, home{0, scan::kHome}, tab{9, scan::kTab}, backTab{0, scan::kTab};
  const Case cases[] = {
      {{up}, "F120"},                      // up from the first row: the last item
      {{right, up}, "F120"},
      {{down, down, down, down, down, down, down, down, down, down}, "F101"},  // down past the end
      {{left}, "F120"},
      {{backTab}, "F120"},
      {{tab, tab}, "F103"},
      {{down, end}, "F104"},
      {{down, right, home}, "F103"},
  };
  for (const Case& c : cases) {
    for (const KeyCode& k : c.keys) con_.PushKey(k.ch, k.scan);
    con_.PushKey(0, scan::kF10);
    EXPECT_EQ(Pick(Names(20), 8).text, c.result);
  }
  // Items of width 68 stand in one column: Down is the next item.
  con_.PushKey(0, scan::kDown);
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Pick({std::string(68, 'A'), std::string(68, 'B')}, 68).text, std::string(68, 'B'));
  // The last row may be short: End on it is the last item.
  con_.PushKey(0, scan::kUp);
  con_.PushKey(0, scan::kEnd);
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Pick(Names(19), 8).text, "F119");
}

TEST_F(PickListScreen, InitialTextTypedSearchAndEsc) {
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Pick({"ZED", "FOO", "BAR"}, 8, "FOO").text, "FOO");
  con_.PushKey(13, scan::kEnter);
  // Once sorted, BAR is item 1, which is selected when the initial text fits no item.
  EXPECT_EQ(Pick({"ZED", "FOO", "BAR"}, 8, "QQQ").text, "BAR");
  con_.PushText("st");
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Pick({"ALPHA", "SIGMA", "STATS"}, 8).text, "STATS");
  con_.PushKey(27, scan::kEsc);
  const PickResult none = Pick({"ALPHA"}, 8);
  // Items count from 1, so index 0 means that nothing was picked.
  EXPECT_EQ(none.index, 0);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(WindowLevel(), 0);
}

TEST_F(PickListScreen, ClickSelectsAndASecondClickChooses) {
  // 20 items: F112 stands in row 9 + 5, second column at 42.
  con_.PushMouse(14, 43, true);
  // Five full rows of 2 and the second column give 5 * 2 + 2 = 12. The first press selects that
  // item, this release is ignored, and the second press chooses it.
  con_.PushMouse(14, 43, false);
  con_.PushMouse(14, 43, true);
  EXPECT_EQ(Pick(Names(20), 8).text, "F112");
  con_.PushMouse(14, 43, true, MouseButton::kRight);
  EXPECT_EQ(Pick(Names(20), 8).text, "");
}

}  // namespace
}  // namespace kvx
