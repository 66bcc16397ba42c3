// The menus: seven pull-downs of the bar and the start screen's main menu. Each menu is a
// record that lives for the whole run; its items (text and key code) come from one constant
// table and are written back into the record at every opening, after which the menu's
// update routine adjusts texts and enabled flags for the screen in use. A menu performs
// nothing: choosing an item hands back the item's key code, which the caller dispatches
// exactly like the typed key.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/key.h"
#include "worksheet/catalogue.h"

namespace kvx {

// Bar order, with the main menu last.
enum MenuIndex : int {
  kMenuSystem = 0,  // the triple bar
  kMenuFile,
  kMenuEdit,
  kMenuSettings,
  kMenuWindows,
  kMenuCalc,
  kMenuHelp,
  kMenuMain,
  kMenuCount,
};

inline constexpr int kMaxMenuItems = 11;
inline constexpr int kMaxMenuText = 39;
// A menu's result when nothing was chosen.
inline constexpr KeyCode kMenuNothing{255, 0};

struct MenuItemDef {
  std::string_view text;
  KeyCode code;
};

struct MenuDef {
  std::string_view title;
  KeyCode opener;  // the Alt key that opens it from a worksheet (item 0's code)
  uint8_t width;   // text columns of the items
  uint8_t count;   // items shown
  bool lettersChoose;
  bool bar;
  std::array<MenuItemDef, kMaxMenuItems> items;
};

const std::array<MenuDef, kMenuCount>& MenuTable();

struct MenuRecord;
using MenuUpdate = void (*)(MenuRecord& menu, ScreenKind screen);

struct MenuRecord {
  MenuUpdate update = nullptr;
  uint8_t column = 0;   // bar menus: the title's column on row 1, the items' first column
  uint8_t row = 3;      // the row of the first item
  uint8_t width = 0;
  uint8_t count = 0;
  uint8_t lastItem = 1;     // highlighted at the next opening
  uint8_t currentItem = 0;  // highlighted while open; 0 none
  bool lettersChoose = false;
  bool bar = false;
  std::array<bool, kMaxMenuItems + 1> enabled{};    // [1..count]
  std::array<KeyCode, kMaxMenuItems + 1> codes{};   // [0] the opener, [1..count] the items
  std::string title;
  std::array<std::string, kMaxMenuItems + 1> items;  // [1..count]
  // A key that is no item but still ends the menu with its own code (the main menu's
  // Alt-N, for the screen it has no item for); {0, 0} for none.
  KeyCode extraKey{};
};

std::array<MenuRecord, kMenuCount>& TheMenus();
MenuRecord& TheMenu(int index);

// Back to the table as at start: every item enabled, the first one to be highlighted.
void ResetMenus();
// Writes the table's texts, codes, sizes and flags into the record and enables every
// item; the remembered highlight is kept. The first step of every opening.
void LoadMenuFromTable(int index);

}  // namespace kvx
