// The keys of an open menu on the records alone (no screen): item codes first, then the
// highlight keys, the letter search, Esc and the colour and print keys.
#include "shell/run_menu.h"

#include <gtest/gtest.h>

#include "shell/menu_records.h"

namespace kvx {
namespace {

// Reloads the menu from its table and hands back a copy, so a test can disable items or move the
// highlight without touching the shared record. Items count from 1; a current of 0 means nothing
// is highlighted.
MenuRecord Loaded(int index, int current = 1) {
  ResetMenus();
  LoadMenuFromTable(index);
  MenuRecord m = TheMenu(index);
  m.currentItem = static_cast<uint8_t>(current);
  return m;
}

constexpr KeyCode kUp{0, 72}, kDown{0, 80}, kLeft{0, 75}, kRight{0, 77}, kEnter{13, 28}, kF10{0, 68};
constexpr KeyCode kEsc{27, 1};

// The scan code is left 0, so only the character can match an item.
KeyCode Letter(char c) { return KeyCode{static_cast<uint8_t>(c), 0}; }

TEST(MenuKeys, KeysEndTheMenuWithTheRightCode) {
  struct Case {
    const char* what;
    int menu;
    int current;
    KeyCode key;
    uint8_t shift;
    MenuAction action;
    KeyCode code;
  };
  // The code column is the chosen item's own code, not the key pressed: Enter on item 3 of File
  // gives {19, 0}. The same key can differ by menu: Ctrl-C arrives as {3, 46} and ends Edit
  // because an item there has character 3, while in File no item claims it and it falls through to
  // the colour action.
  const Case cases[] = {
      {"Enter chooses the highlight", kMenuFile, 3, kEnter, 0, MenuAction::kEnd, {19, 0}},
      {"F10 chooses the highlight", kMenuFile, 9, kF10, 0, MenuAction::kEnd, {0, 45}},
      {"Enter with nothing highlighted", kMenuFile, 0, kEnter, 0, MenuAction::kEnd, kMenuNothing},
      {"an item's code, on the character", kMenuEdit, 1, Letter('m'), 0, MenuAction::kEnd, {77, 0}},
      {"Ctrl-C in Edit is Copy line", kMenuEdit, 5, {3, 46}, 0, MenuAction::kEnd, {3, 0}},
      {"Ctrl-C elsewhere is colour", kMenuFile, 1, {3, 46}, 0, MenuAction::kColour, kMenuNothing},
      {"Ctrl-B is black and white", kMenuWindows, 1, {2, 48}, 0, MenuAction::kBlackAndWhite, kMenuNothing},
      {"Ctrl-O in File is Output", kMenuFile, 1, {15, 24}, 0, MenuAction::kEnd, {15, 0}},
      {"Ctrl-O elsewhere copies", kMenuCalc, 1, {15, 24}, 0, MenuAction::kCopyScreen, kMenuNothing},
      {"Ctrl-P elsewhere prints", kMenuHelp, 1, {16, 25}, 0, MenuAction::kPrintScreen, kMenuNothing},
      {"an item letter chooses (C in Calc)", kMenuCalc, 3, Letter('c'), 0, MenuAction::kEnd, {67, 0}},
      {"X in Windows", kMenuWindows, 1, Letter('x'), 0, MenuAction::kEnd, {88, 0}},
      {"an extended code, on the scan code", kMenuWindows, 1, {0, 38}, 0, MenuAction::kEnd, {0, 38}},
      // S has the scan code of Alt-S ("Settings menu"), yet searches: item 2 is next.
      {"S after item 1 of the main menu", kMenuMain, 1, {'S', 31}, 0, MenuAction::kEnd, {0, 104}},
      {"S after item 2 of the main menu", kMenuMain, 2, {'s', 31}, 0, MenuAction::kEnd, {0, 31}},
      {"Alt-N ends the main menu", kMenuMain, 1, {0, 49}, 0, MenuAction::kEnd, {0, 49}},
      {"Esc gives nothing", kMenuFile, 1, kEsc, 0, MenuAction::kEnd, kMenuNothing},
      {"Ctrl-Esc gives Esc", kMenuFile, 1, kEsc, kShiftCtrl, MenuAction::kEnd, kEsc},
      {"Left leaves a bar menu", kMenuFile, 1, kLeft, 0, MenuAction::kEnd, kLeft},
      {"Right leaves a bar menu", kMenuHelp, 1, kRight, 0, MenuAction::kEnd, kRight},
      {"Left does nothing in the main menu", kMenuMain, 1, kLeft, 0, MenuAction::kNone, kMenuNothing},
  };
  for (const Case& c : cases) {
    // Loaded afresh for each case because MenuKey works on the record itself and may move its
    // highlight.
    MenuRecord m = Loaded(c.menu, c.current);
    const MenuKeyResult r = MenuKey(m, c.key, c.shift);
    EXPECT_EQ(r.action, c.action) << c.what;
    // For the other actions the code column is only a filler and is not compared.
    if (c.action == MenuAction::kEnd) {
      EXPECT_EQ(r.code.ch, c.code.ch) << c.what;
      EXPECT_EQ(r.code.scan, c.code.scan) << c.what;
    }
  }
}

TEST(MenuKeys, ADisabledItemIsStillChosenByItsKey) {
  MenuRecord m = Loaded(kMenuFile);
  // Disabling item 6 stops Enter from choosing it but not its own key, Ctrl-T, since the match on
  // item codes does not look at the enabled flag.
  m.enabled[6] = false;
  const MenuKeyResult r = MenuKey(m, KeyCode{20, 20}, 0);  // Ctrl-T
  EXPECT_EQ(r.code, (KeyCode{20, 0}));
  // Set by hand, because the arrow keys would step over a disabled item.
  m.currentItem = 6;
  EXPECT_EQ(MenuKey(m, kEnter, 0).code, kMenuNothing);
}

TEST(MenuKeys, UpAndDownSkipDisabledItemsAndWrap) {
  MenuRecord m = Loaded(kMenuWindows, 0);
  for (int i : {1, 3, 6, 11}) m.enabled[static_cast<size_t>(i)] = false;
  // The steps run on one record, so each starts where the last one left the highlight. Up from 2
  // skips 1, wraps, skips 11 and lands on 10; Down from 10 then skips 11 and 1 and returns to 2.
  struct Step { KeyCode key; int expected; };
  const Step steps[] = {{kDown, 2}, {kDown, 4}, {kDown, 5}, {kDown, 7}, {kUp, 5}, {kUp, 4},
                        {kUp, 2}, {kUp, 10}, {kDown, 2}};
  for (const Step& s : steps) {
    MenuKey(m, s.key, 0);
    EXPECT_EQ(m.currentItem, s.expected);
  }
  MenuRecord none = Loaded(kMenuFile, 0);
  MenuKey(none, kUp, 0);
  EXPECT_EQ(none.currentItem, 9) << "Up with nothing highlighted goes to the last enabled item";
  // With all nine items off, the search has to give up after one round instead of circling
  // forever.
  for (int i = 1; i <= 9; ++i) none.enabled[static_cast<size_t>(i)] = false;
  none.currentItem = 0;
  MenuKey(none, kDown, 0);
  EXPECT_EQ(none.currentItem, 0) << "no enabled item: the highlight stays";
}

// The search runs from the item after the highlight, wraps once and tries the highlighted item
// last. From item 5, O passes the end and finds item 1; from item 3, S comes back to 3 itself.
TEST(MenuKeys, LetterSearchStartsAfterTheHighlightAndSkipsDisabledItems) {
  struct Case { int current; char letter; bool disableSecond; int expected; };
  const Case cases[] = {
      {1, 'S', false, 3},  // File: "Save" after "Open"
      {3, 'S', false, 3},  // only one S: wraps back onto itself
      {5, 'O', false, 1},  // wraps once to "Open"
      {1, 'Q', false, 1},  // no item: unchanged
      {1, 'N', true, 1},   // "New" disabled: not found
  };
  for (const Case& c : cases) {
    MenuRecord m = Loaded(kMenuFile, c.current);
    if (c.disableSecond) m.enabled[2] = false;
    // A plain letter matches no item code in File, whose Save item for instance has character 19,
    // so it reaches the letter search.
    const MenuKeyResult r = MenuKey(m, Letter(c.letter), 0);
    EXPECT_EQ(r.action, MenuAction::kNone) << c.letter << " highlights only, outside the main menu";
    EXPECT_EQ(m.currentItem, c.expected) << c.letter << " from " << c.current;
  }
}

}  // namespace
}  // namespace kvx
