/*
 * Adapts a freshly loaded menu record to the moment it is opened. MenuUpdateRoutine hands out one
 * routine per menu index; RunMenuChoosing calls it after reloading the record from the table and
 * before drawing. The routines switch items on or off, replace texts and codes, and in two cases
 * change the title, count or placement. Since the reload comes first, a routine states only its
 * differences from the table and never has to undo an earlier change.
 */
#include "shell/menu_updates.h"

#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/header_file.h"
#include "shell/key_loop.h"
#include "windows/attributes.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"
#include "worksheet/clipboard.h"
#include "windows/menu_bar.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

struct ScreenItems {
  uint16_t windows;  // items 1..8
  uint16_t calc;     // items 2..6, as bits 1..5
};

// Item n becomes bit n - 1: Bits({2, 3, 5}) gives 2 + 4 + 16 = 22. The update routines read it
// back with a shift by i - 1.
constexpr uint16_t Bits(std::initializer_list<int> items) {
  uint16_t bits = 0;
  for (int i : items) bits = static_cast<uint16_t>(bits | (1u << (i - 1)));
  return bits;
}

// Per screen PVL..RBT: the Windows items 1..8 and the Calc items 2..6 a screen offers.
// "APR disclosure document" stays off on the arbitrary loan screen, where Ctrl-A does
// nothing.
constexpr std::array<ScreenItems, kScreenKinds> kScreenItems = {{
    {Bits({1, 2, 4, 6, 7, 8}), Bits({2, 3, 5})},  // PVL
    {Bits({1, 2, 5, 7, 8}), Bits({})},            // CHR
    {Bits({2, 4, 5, 7, 8}), Bits({4, 6})},        // MTG
    {Bits({1, 3, 4, 5, 7, 8}), Bits({4, 5})},     // AMZ
    {Bits({1, 2, 5, 8}), Bits({2, 3})},           // INV
    {Bits({1, 2, 4, 5, 7}), Bits({5})},           // RBT
}};

bool ExampleShown() {
  const FeatureHooks& h = TheFeatureHooks();
  return h.exampleRunning != nullptr && h.exampleRunning();
}

void SetItem(MenuRecord& m, int item, std::string_view text) {
  m.items[static_cast<std::size_t>(item)] = std::string(text);
}
void Enable(MenuRecord& m, int item, bool on) { m.enabled[static_cast<std::size_t>(item)] = on; }

void UpdateSystem(MenuRecord& m, ScreenKind) {
  if (!ExampleShown()) return;
  SetItem(m, 3, "Leave example             Esc");
  // The code changes along with the text, so choosing the item hands back Esc in place of the main
  // menu's code.
  m.codes[3] = KeyCode{27, 0};
}

void UpdateFile(MenuRecord& m, ScreenKind screen) {
  Enable(m, 6, screen == kPVL || screen == kAMZ || screen == kRBT);
  Enable(m, 8, TheKeyLoop().popupMode);
}

bool PasteDoesNothingOn(const ColumnRecord& col) {
  return col.type == ColumnType::kShortInt || col.type == ColumnType::kThreeDigit ||
         col.type == ColumnType::kChoice || col.Has(kFlagOutputOnly);
}

void UpdateEdit(MenuRecord& m, ScreenKind) {
  const WorksheetCursor& cur = TheCursor();
  const BlockId block = cur.block;
  // Returns before any block or column data is read for block 0. Items 5, 6, 9 and 10 keep the
  // enabled state they got from the table.
  if (block == 0) {
    for (int i : {1, 2, 3, 4, 7, 8}) Enable(m, i, false);
    return;
  }
  const BlockRecord rec = BlockInfo(block);
  const int line = cur.Line();
  const int lines = LineCount(block);
  const bool lineExists = line >= 1 && line <= lines;
  // A block that does not scroll takes a new line only while it has a free row: with 5 rows and 5
  // lines both Insert and Copy line are off, with 4 lines Insert is on.
  const bool insert = rec.rows > 1 && (rec.scrolls || lines < rec.rows);
  const bool del = block != 8 && !(block == 3 && lines == 1) && lineExists;
  const CellState state = lineExists ? ReadDisplayState(block, line, cur.column) : CellState::kEmpty;
  const ColumnRecord col = ColumnInfo(cur.column);
  const Clipboard& clip = TheClipboard();
  Enable(m, 1, insert && lineExists);
  Enable(m, 2, insert);
  Enable(m, 3, del);
  Enable(m, 4, state != CellState::kEmpty);
  // lineExists is tested first so that CellText is not asked about a line outside the block.
  const bool showsText = lineExists && !CellText(line, cur.column).text.empty();
  SetItem(m, 6, showsText ? "Copy to clipboard    M" : "Clear clipboard      M");
  // Pasting needs a line that could be deleted, a column that accepts the value, and a clipboard
  // of the same kind: a date goes only into a date column, a plain number only into another one. A
  // value of 0.0 counts as nothing to paste.
  Enable(m, 7, del && !PasteDoesNothingOn(col) && clip.value != 0.0 &&
                   clip.isDate == (col.type == ColumnType::kDate));
  Enable(m, 8, state == CellState::kComputed);
}

void UpdateSettings(MenuRecord& m, ScreenKind screen) {
  // Must come before the name is read, so that the item shows the name as it stands after the
  // check.
  CheckHeaderFile();
  SetItem(m, 6, HeaderItemText(SettingsInForce().headerName.View()));
  // From a worksheet it hangs under its title; from the start screen it is a box.
  m.bar = screen != kNoScreen;
  if (m.bar) {
    m.column = static_cast<uint8_t>(MenuBarColumns()[kMenuSettings]);
    m.row = 3;
  }
}

bool ScreenValid(ScreenKind screen) { return screen >= kPVL && screen <= kRBT; }

void UpdateWindows(MenuRecord& m, ScreenKind screen) {
  const uint16_t on = WindowsItemsEnabled(screen);
  // Only items 1 to 8 depend on the screen; 9 to 11 stay enabled, even with no worksheet screen.
  for (int i = 1; i <= 8; ++i) Enable(m, i, (on >> (i - 1)) & 1);
  if (screen == kPVL && VariantOn(kPVL)) SetItem(m, 6, "  Single rate      V");
  if (screen == kAMZ && VariantOn(kAMZ)) SetItem(m, 3, "  Extended OFF     X");
}

void UpdateCalc(MenuRecord& m, ScreenKind screen) {
  const uint16_t on = CalcItemsEnabled(screen);
  for (int i = 2; i <= 6; ++i) Enable(m, i, (on >> (i - 1)) & 1);
  if (screen == kAMZ || screen == kRBT) SetItem(m, 4, "APR disclosure document      Ctrl-A");
}

void UpdateHelp(MenuRecord&, ScreenKind) {}

void UpdateMain(MenuRecord& m, ScreenKind) {
  m.title = MainMenuTitle(ColorDisplay());
  m.count = TheKeyLoop().popupMode ? 11 : 10;
}

// Indexed like kMenus in menu_records.cpp, so the two orders must be changed together.
constexpr std::array<MenuUpdate, kMenuCount> kUpdates = {
    &UpdateSystem, &UpdateFile, &UpdateEdit, &UpdateSettings,
    &UpdateWindows, &UpdateCalc, &UpdateHelp, &UpdateMain,
};

}  // namespace

MenuUpdate MenuUpdateRoutine(int index) {
  return index >= 0 && index < kMenuCount ? kUpdates[static_cast<std::size_t>(index)] : nullptr;
}

uint16_t WindowsItemsEnabled(ScreenKind screen) {
  return ScreenValid(screen) ? kScreenItems[static_cast<std::size_t>(screen - 1)].windows : 0;
}

uint16_t CalcItemsEnabled(ScreenKind screen) {
  return ScreenValid(screen) ? kScreenItems[static_cast<std::size_t>(screen - 1)].calc : 0;
}

// Pads short names so that the key name stays in its column: "NONE" gets 4 spaces, which makes 36
// characters, the width of the Settings menu. A name longer than 8 is not cut here; DrawItem trims
// the row to the menu.
std::string HeaderItemText(std::string_view headerName) {
  constexpr std::size_t kNameRoom = 8;
  std::string text = "Chg header file (\"" + std::string(headerName) + "\")";
  if (headerName.size() < kNameRoom) text.append(kNameRoom - headerName.size(), ' ');
  return text + "  Ctrl-F";
}

// Centres the 16 characters of the title in 38 columns, the width of the box from column 22 to 59:
// (38 - 16) / 2 = 11 pad characters on the left and 11 on the right.
std::string MainMenuTitle(bool color) {
  constexpr std::string_view kWords = "Kalvix Main Menu";
  constexpr std::size_t kField = 38;
  const char pad = color ? ' ' : '\xC4';
  const std::size_t left = (kField - kWords.size()) / 2;
  std::string title(left, pad);
  title += kWords;
  title.append(kField - title.size(), pad);
  return title;
}

}  // namespace kvx
