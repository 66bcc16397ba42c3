/*
 * Keeps the constant table of menus and the working records that are filled from it. TheMenus
 * builds one MenuRecord per table entry on first use. Each time a menu opens, LoadMenuFromTable
 * writes the table's texts, codes and flags back over the record, and the record's update routine
 * then adapts them to the current screen. Items count from 0 in the table but from 1 in a record,
 * where slot 0 of the codes holds the opener.
 */
#include "shell/menu_records.h"

#include "shell/menu_updates.h"

namespace kvx {
namespace {

// A code carries either a character or a scan code, with 0 in the other half. SameCode in
// run_menu.cpp relies on this to decide which half to compare.
constexpr KeyCode Ch(uint8_t ch) { return KeyCode{ch, 0}; }
constexpr KeyCode Ext(uint8_t scan) { return KeyCode{0, scan}; }

// Every item of every menu: its text (the key name at its right is part of it) and the key
// code it hands back, which is the code of the key that does the same on a worksheet.
constexpr std::array<MenuDef, kMenuCount> kMenus = {{
    {"\xF0", Ext(131), 29, 4, false, true,
     {{{"Choose a calc script  Shft-F1", Ext(84)},
       {"Refresh display            F8", Ext(66)},
       {"Main Menu", Ch(28)},
       {"About Kalvix", Ext(130)}}}},
    {"File", Ext(33), 15, 9, false, true,
     {{{"Open     Ctrl-R", Ch(18)},
       {"New      Ctrl-Z", Ch(26)},
       {"Save     Ctrl-S", Ch(19)},
       {"Print    Ctrl-P", Ch(16)},
       {"Output   Ctrl-O", Ch(15)},
       {"Table    Ctrl-T", Ch(20)},
       {"Global   Ctrl-G", Ch(7)},
       {"Unload pop-up", Ext(103)},
       {"Exit      Alt-X", Ext(45)}}}},
    {"Edit", Ext(18), 22, 10, false, true,
     {{{"Copy line       Ctrl-C", Ch(3)},
       {"Insert line     Ctrl-N", Ch(14)},
       {"Delete line     Ctrl-Y", Ch(25)},
       {"Clear cell    Shft-Del", Ch(4)},
       {"Clear screen    Ctrl-Z", Ch(26)},
       {"Copy to clipboard    M", Ch('M')},
       {"Paste fr clipboard   R", Ch('R')},
       {"Harden value         H", Ch('H')},
       {"Edit header     Ctrl-E", Ch(5)},
       {"Undo clear    Alt-Bksp", Ext(14)}}}},
    {"Settings", Ext(31), 36, 6, false, true,
     {{{"Computational", Ext(120)},
       {"Printer", Ext(121)},
       {"Directories", Ext(122)},
       {"Display and pop-up", Ext(123)},
       {"Edit header                   Ctrl-E", Ch(5)},
       {"Chg header file (\"NONE\")      Ctrl-F", Ch(6)}}}},
    {"Windows", Ext(17), 20, 11, false, true,
     {{{"Mortgage       Alt-M", Ext(50)},
       {"Amortization   Alt-A", Ext(30)},
       {"  Extended optns   X", Ch('X')},
       {"Chronological  Alt-N", Ext(49)},
       {"Present value  Alt-P", Ext(25)},
       {"  Variable rate    V", Ch('V')},
       {"Investment     Alt-I", Ext(23)},
       {"Arbitrary loan Alt-R", Ext(19)},
       {"Last active    Alt-L", Ext(38)},
       {"Calculator     Alt-K", Ext(37)},
       {"Calendar       Alt-D", Ext(32)}}}},
    {"Calc", Ext(46), 35, 7, false, true,
     {{{"Calculate                         C", Ch('C')},
       {"Life expectancy              Ctrl-L", Ch(12)},
       {"Actuarial calc               Ctrl-A", Ch(1)},
       {"Compare APR's                Ctrl-A", Ch(1)},
       {"Table output                 Ctrl-T", Ch(20)},
       {"Generate multiple mtg lines  Ctrl-T", Ch(20)},
       {"Computational settings        Alt-S", Ext(120)}}}},
    {"Help/Examples", Ext(35), 35, 5, false, true,
     {{{"Contextual Help                  F1", Ext(59)},
       {"Help index                   Ctl-F1", Ext(94)},
       {"Examples this screen         Alt-F1", Ext(104)},
       {"Selected examples fr all screens", Ext(58)},
       {"Choose a calc script        Shft-F1", Ext(84)}}}},
    {"Kalvix Main Menu", Ext(0), 38, 10, true, false,
     {{{"Help                                F1", Ext(59)},
       {"Selected examples, all screens  Alt-F1", Ext(104)},
       {"Choose a calculation script    Shft-F1", Ext(84)},
       {"Present Value screen             Alt-P", Ext(25)},
       {"Amortization screen              Alt-A", Ext(30)},
       {"Mortgage screen                  Alt-M", Ext(50)},
       {"Investment screen                Alt-I", Ext(23)},
       {"Arbitrary loan                   Alt-R", Ext(19)},
       {"Settings menu                    Alt-S", Ext(31)},
       {"Quit program                     Alt-X", Ext(45)},
       {"Unload pop-up                Shf-Alt-X", Ext(103)}}}},
}};

// Evaluated by the static_assert below, so a text that does not fit stops the build. "Open
// Ctrl-R" has 15 characters and just fits the File menu's width of 15.
constexpr bool TextsFit() {
  for (const MenuDef& m : kMenus) {
    if (m.count > kMaxMenuItems || m.width > kMaxMenuText) return false;
    for (int i = 0; i < kMaxMenuItems; ++i) {
      const MenuItemDef& item = m.items[static_cast<std::size_t>(i)];
      if (item.text.size() > m.width) return false;
      // Slots past the count must be empty except in the main menu, which lists 11 items but
      // counts 10: UpdateMain raises the count to 11 in pop-up mode.
      if (i >= m.count && !item.text.empty() && &m != &kMenus[kMenuMain]) return false;
    }
  }
  return true;
}
static_assert(TextsFit(), "an item text is wider than its menu, or a menu has too many items");

// Overwrites only what the table defines. The update routine, the position, currentItem and
// lastItem are left alone, so a menu that is opened again still knows which item it was left on.
void LoadFromTable(MenuRecord& m, int index) {
  const MenuDef& def = kMenus[static_cast<std::size_t>(index)];
  m.width = def.width;
  m.count = def.count;
  m.lettersChoose = def.lettersChoose;
  m.bar = def.bar;
  m.title = std::string(def.title);
  m.codes[0] = def.opener;
  // Copies every slot, not just the first count of them, so that no text or disabled flag set by
  // an update routine survives, and item 11 of the main menu is ready when its count is raised.
  for (int i = 1; i <= kMaxMenuItems; ++i) {
    const MenuItemDef& item = def.items[static_cast<std::size_t>(i - 1)];
    m.items[static_cast<std::size_t>(i)] = std::string(item.text);
    m.codes[static_cast<std::size_t>(i)] = item.code;
    m.enabled[static_cast<std::size_t>(i)] = true;
  }
  // Alt-N ends the main menu too: the chronological screen has no item there.
  m.extraKey = index == kMenuMain ? KeyCode{0, 49} : KeyCode{};
}

std::array<MenuRecord, kMenuCount> FreshMenus() {
  std::array<MenuRecord, kMenuCount> menus{};
  for (int i = 0; i < kMenuCount; ++i) {
    MenuRecord& m = menus[static_cast<std::size_t>(i)];
    // Set here because LoadFromTable does not touch it. An index must mean the same menu in kMenus
    // and in the table of update routines.
    m.update = MenuUpdateRoutine(i);
    LoadFromTable(m, i);
  }
  return menus;
}

}  // namespace

const std::array<MenuDef, kMenuCount>& MenuTable() { return kMenus; }

std::array<MenuRecord, kMenuCount>& TheMenus() {
  static std::array<MenuRecord, kMenuCount> menus = FreshMenus();
  return menus;
}

// There is no range check here: the index must be from 0 to kMenuCount - 1, which RunMenuChoosing
// tests before it calls.
MenuRecord& TheMenu(int index) { return TheMenus()[static_cast<std::size_t>(index)]; }

// Assigns into the same array, so references from TheMenu stay valid, but the remembered lastItem
// of each menu is lost.
void ResetMenus() { TheMenus() = FreshMenus(); }

void LoadMenuFromTable(int index) { LoadFromTable(TheMenu(index), index); }

}  // namespace kvx
