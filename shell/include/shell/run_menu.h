// Opening one menu and letting the user choose: the items are drawn (a pull-down under its
// title for bar menus, a framed dialog box otherwise), keys and the mouse move the
// highlight, and the menu ends with the chosen item's key code, or kMenuNothing.
//
// Keys: an item's code chooses that item (enabled or not: the command checks its own
// preconditions); Enter and F10 choose the highlighted item; Up and Down move to the
// previous and next enabled item, wrapping; a letter highlights the next enabled item
// beginning with it (and chooses it in the main menu); Left and Right leave a bar menu for
// its neighbour; Esc ends with nothing (with Ctrl held, with Esc itself); Ctrl-B and
// Ctrl-C switch to black and white or colour and draw the menu again; Ctrl-O and Ctrl-P
// copy or print the worksheet while the menu stays open.
//
// Mouse: a left press on an item chooses it, a right press is Esc. A menu opened by a
// press on the bar follows the pointer while the button stays down (button-motion
// reporting is on while a menu is open); the program cannot move the pointer, so where it
// once put the pointer on a title or an item nothing happens.
#pragma once
#include "console/key.h"
#include "shell/menu_records.h"

namespace kvx {

// What Ctrl-O and Ctrl-P do inside an open menu: the worksheet copied to a printer or a
// file (no spreadsheet choice), or printed. Filled by the output engine's wiring; while
// empty the keys say the command is not available yet.
struct MenuPrintHooks {
  void (*copyScreen)() = nullptr;
  void (*printScreen)() = nullptr;
};
void SetMenuPrintHooks(MenuPrintHooks hooks);

inline constexpr KeyCode kMenuLeft{0, scan::kLeft};
inline constexpr KeyCode kMenuRight{0, scan::kRight};

struct MenuRun {
  KeyCode code = kMenuNothing;
  // A bar menu dragged, or pressed, onto another title: the menu to open instead (-1 none).
  int switchTo = -1;
};

// Runs menu `index` for `screen` (kNoScreen from the start screen).
MenuRun RunMenuChoosing(int index, ScreenKind screen);
KeyCode RunMenu(int index, ScreenKind screen);

// The steps of an open menu without the screen, for the loop above and for tests.
enum class MenuAction { kNone, kEnd, kBlackAndWhite, kColour, kCopyScreen, kPrintScreen };
struct MenuKeyResult {
  MenuAction action = MenuAction::kNone;
  KeyCode code = kMenuNothing;  // with kEnd
};
// One key in an open menu (letters are upper-cased here); may move the highlight.
MenuKeyResult MenuKey(MenuRecord& menu, KeyCode key, uint8_t shift);
// The highlight moved one enabled item on (+1) or back (-1), wrapping; unchanged when no
// item is enabled.
int StepHighlight(const MenuRecord& menu, int direction);
// The first enabled item after the highlighted one, wrapping once, whose text starts with
// the letter; 0 when none.
int FindItemByLetter(const MenuRecord& menu, char letter);

// Keeps button-motion reporting on while at least one scope is alive.
class MouseMotionScope {
 public:
  MouseMotionScope();
  ~MouseMotionScope();
  MouseMotionScope(const MouseMotionScope&) = delete;
  MouseMotionScope& operator=(const MouseMotionScope&) = delete;
};

}  // namespace kvx
