/*
 * Opens one menu, follows keys and mouse until something is chosen, and returns a key code or the
 * index of another bar menu to open. RunMenuChoosing owns the loop: it reloads and updates the
 * record, draws it, and passes each event to MenuKey or to one of the mouse steps, which report
 * what should happen next. The record's currentItem is the highlight, with 0 for none, and
 * lastItem carries it over to the next opening. Nothing chosen is carried out here; the caller
 * acts on the returned code.
 */
#include "shell/run_menu.h"

#include <cctype>

#include "console/console.h"
#include "shell/feature_hooks.h"
#include "windows/attributes.h"
#include "windows/dialog_window.h"
#include "windows/menu_bar.h"
#include "windows/prompt_box.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

constexpr AttrPair kEnabledLook{0x30, 0x70};
constexpr uint8_t kHighlightAttr = 0x0F;
constexpr uint8_t kLetterMarkAttr = 0x3F;
constexpr uint8_t kDisabledColour = 0x37;
constexpr uint8_t kDisabledGreyed = 0x72;  // a colour terminal shown in black and white
constexpr uint8_t kDisabledMono = 0x70;
// Columns 22 to 59 make 38, which must agree with the main menu's width and with the field
// MainMenuTitle fills.
constexpr int kBoxLeft = 22, kBoxRight = 59, kBoxTop = 5, kPullDownRow = 3;
constexpr std::string_view kBoxStatus = "\x18\x19\xF9Move  \x11\xD9\xF9Select";
constexpr uint8_t kDisplayDefault = 0, kDisplayBlackWhite = 2;
constexpr uint8_t kCtrlB = 2, kCtrlC = 3, kCtrlO = 15, kCtrlP = 16, kEnterChar = 13, kEscChar = 27;

MenuPrintHooks g_print;
// Counts nested scopes: RunMenuBar holds one while each menu it opens adds its own, so motion
// reports stay on between two menus.
int g_motionScopes = 0;

// Item 0, meaning no highlight, and items past the count are never enabled, so callers can pass
// currentItem untested.
bool Enabled(const MenuRecord& m, int item) {
  return item >= 1 && item <= m.count && m.enabled[static_cast<std::size_t>(item)];
}

KeyCode CodeOf(const MenuRecord& m, int item) { return m.codes[static_cast<std::size_t>(item)]; }

// Codes are compared on the character of the key when it has one, else on the scan code.
bool SameCode(KeyCode key, KeyCode code) {
  // A key with character 3 matches Ch(3) whatever its scan code is; a key without a character
  // matches only codes that have none either, such as Ext(50).
  return key.ch != 0 ? key.ch == code.ch : code.ch == 0 && key.scan == code.scan;
}

MenuKeyResult End(KeyCode code) { return {MenuAction::kEnd, code}; }

// A colour terminal that is switched to black and white gets its own attribute, distinct from a
// terminal that has no colour.
uint8_t DisabledAttr() {
  if (ColorDisplay()) return kDisabledColour;
  return TheConsole().ColorCapable() ? kDisabledGreyed : kDisabledMono;
}

// The columns the items of an open menu cover.
struct ItemSpan {
  int left = 0, right = 0;
};

void DrawItem(const MenuRecord& m, int item, ItemSpan span) {
  // Lets Highlight pass 0 for "no item" without a test of its own.
  if (item < 1 || item > m.count) return;
  CellBuffer& s = TheConsole().Buffer();
  const int row = m.row + item - 1;
  const bool highlighted = item == m.currentItem;
  const uint8_t attr = highlighted ? kHighlightAttr : Enabled(m, item) ? Pick(kEnabledLook) : DisabledAttr();
  const std::string_view text = m.items[static_cast<std::size_t>(item)];
  s.Fill(row, span.left, row, span.right, ' ', attr);
  s.PutText(row, span.left, text.substr(0, static_cast<std::size_t>(span.right - span.left + 1)), attr);
  // The test against '-' leaves out texts that start with a space, which have no letter to mark.
  if (!highlighted && m.lettersChoose && ColorDisplay() && !text.empty() && static_cast<uint8_t>(text[0]) > '-')
    s.PutAttr(row, span.left, kLetterMarkAttr);
}

// currentItem has to change before the two rows are drawn, because DrawItem compares against it to
// pick the attribute. Passing 0 just removes the highlight.
void Highlight(MenuRecord& m, int item, ItemSpan span) {
  if (item == m.currentItem) return;
  const int before = m.currentItem;
  m.currentItem = static_cast<uint8_t>(item);
  DrawItem(m, before, span);
  DrawItem(m, item, span);
}

// Returns false if no window could be opened, and the caller must then not close one. A bar menu
// covers width + 1 columns and starts at its title: File, with 9 items at row 3, takes rows 3 to
// 11. Any other menu gets the fixed box and overwrites its record's position, which ItemAt and
// DrawItem rely on.
bool OpenMenuBox(MenuRecord& m, int index, ItemSpan& span) {
  const uint8_t attr = Pick(kEnabledLook);
  if (m.bar) {
    span = {m.column, m.column + m.width};
    if (!PromptBox(span.left, m.row, span.right, m.row + m.count - 1, attr, attr)) return false;
    DrawOpenTitle(TheConsole().Buffer(), index, ColorDisplay());
  } else {
    m.column = kBoxLeft;
    m.row = kBoxTop;
    span = {kBoxLeft, kBoxRight};
    if (!DialogWindow(kBoxLeft, kBoxTop, kBoxRight, kBoxTop + m.count - 1, attr, m.title, kBoxStatus))
      return false;
  }
  for (int i = 1; i <= m.count; ++i) DrawItem(m, i, span);
  return true;
}

// Gives 0 for rows outside the menu. With the first item on row 3 and 9 items, row 5 is item 3 and
// row 12 is none.
int ItemAt(const MenuRecord& m, int row) {
  const int item = row - m.row + 1;
  return item >= 1 && item <= m.count ? item : 0;
}

// What became of a mouse event in an open menu.
struct MouseStep {
  // done closes the menu with run as its result; stopDrag keeps it open and hands it over to the
  // keyboard and to separate clicks.
  bool done = false;
  bool stopDrag = false;
  MenuRun run;
};

// While the button that opened a bar menu is held: over the bar the menu under the
// pointer opens (the pointer stays where the user put it, so a title is reached directly
// rather than one neighbour at a time); over an item row the enabled item is highlighted;
// elsewhere, and over a disabled item, nothing is.
MouseStep DragMotion(MenuRecord& m, int index, const MouseEvent& e, ItemSpan span) {
  MouseStep step;
  const int title = static_cast<int>(kBarTitles[static_cast<std::size_t>(index)].size());
  if (e.row == 1) {
    // The title and a column or so on each side of it count as the open menu, so small movements
    // there do not switch. The highlight is left as it was while the pointer is on the bar.
    if (e.col < m.column - 1 || e.col > m.column + title + 1) {
      const int target = TitleAtOrLeftOf(e.col);
      if (target != index) {
        step.done = true;
        step.run.switchTo = target;
      }
    }
    return step;
  }
  const int item = ItemAt(m, e.row);
  const bool inside = item != 0 && e.col >= m.column - 1 && e.col <= m.column + m.width + 1;
  Highlight(m, inside && Enabled(m, item) ? item : 0, span);
  return step;
}

// The button let go: on the bar the menu stays open for the keyboard (a click on a title
// opens its menu); beside the menu nothing is chosen; otherwise the highlighted item is.
MouseStep DragRelease(const MenuRecord& m, const MouseEvent& e) {
  MouseStep step;
  if (e.row == 1) {
    step.stopDrag = true;
    return step;
  }
  step.done = true;
  if (e.col < m.column || e.col > m.column + m.width + 2) return step;
  // The row is not tested: DragMotion has already set currentItem to 0 where no enabled item lies,
  // and Enabled rejects 0.
  if (Enabled(m, m.currentItem)) step.run.code = CodeOf(m, m.currentItem);
  return step;
}

// A press while the menu is open and no drag runs: an enabled item is chosen, a disabled
// one does nothing, a title of the bar opens its menu (its own closes the menu), and a
// press anywhere else closes the menu with nothing chosen.
MouseStep PressInMenu(MenuRecord& m, int index, const MouseEvent& e, ItemSpan span) {
  MouseStep step;
  if (e.button == MouseButton::kRight) {
    step.done = true;
    return step;
  }
  // Only a pull-down treats row 1 as the bar; for a box a press there is a press outside and
  // closes it.
  if (m.bar && e.row == 1) {
    step.done = true;
    const int target = MenuUnderPointer(e.col);
    // A negative target is not taken as a switch by RunMenuBar, which then ends with the run's
    // code.
    if (target != index) step.run.switchTo = target;
    return step;
  }
  const int item = ItemAt(m, e.row);
  if (item != 0 && e.col >= span.left && e.col <= span.right) {
    if (!Enabled(m, item)) return step;
    Highlight(m, item, span);
    step.done = true;
    step.run.code = CodeOf(m, item);
    return step;
  }
  step.done = true;
  return step;
}

template <typename F>
void CallOrReport(F* hook) {
  if (hook != nullptr) hook();
  else ReportFeatureMissing();
}

}  // namespace

void SetMenuPrintHooks(MenuPrintHooks hooks) { g_print = hooks; }

MouseMotionScope::MouseMotionScope() {
  // The count goes up first and unconditionally, so it stays balanced with the destructor even
  // without a console or mouse.
  if (g_motionScopes++ == 0 && HasConsole() && TheConsole().MousePresent()) TheConsole().SetMouseMotion(true);
}

MouseMotionScope::~MouseMotionScope() {
  if (--g_motionScopes == 0 && HasConsole() && TheConsole().MousePresent()) TheConsole().SetMouseMotion(false);
}

// Wraps at both ends and skips disabled items: in the File menu with item 6 off, down from 5 gives
// 7. From 0, down starts at item 1 and up at the last. At most count steps are tried, so a menu
// with nothing enabled keeps its current item.
int StepHighlight(const MenuRecord& m, int direction) {
  int item = m.currentItem;
  for (int k = 0; k < m.count; ++k) {
    item += direction;
    if (item < 1) item = m.count;
    if (item > m.count) item = 1;
    if (Enabled(m, item)) return item;
  }
  return m.currentItem;
}

// The search starts after the current item and comes to that item last, so repeating a letter
// cycles: in the Edit menu C visits items 1, 4, 5 and 6 as far as they are enabled. The letter
// must be a capital, which MenuKey sees to.
int FindItemByLetter(const MenuRecord& m, char letter) {
  for (int k = 1; k <= m.count; ++k) {
    const int item = (m.currentItem + k - 1) % m.count + 1;
    const std::string& text = m.items[static_cast<std::size_t>(item)];
    if (Enabled(m, item) && !text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == letter)
      return item;
  }
  return 0;
}

// Decides what a key means without drawing anything. It may move currentItem, and RunMenuChoosing
// compares it before and after to repaint the rows.
MenuKeyResult MenuKey(MenuRecord& m, KeyCode key, uint8_t shift) {
  if (key.ch >= 'a' && key.ch <= 'z') key.ch = static_cast<uint8_t>(key.ch - 'a' + 'A');
  // Item codes come before all other meanings: Ctrl-C in the Edit menu is Copy line and not the
  // switch to colour, and C in the Calc menu calculates at once instead of moving to a letter. The
  // enabled flag is not consulted here.
  for (int i = 1; i <= m.count; ++i)
    if (SameCode(key, CodeOf(m, i))) return End(CodeOf(m, i));
  if (m.extraKey != KeyCode{} && SameCode(key, m.extraKey)) return End(m.extraKey);
  const KeyCode highlighted = Enabled(m, m.currentItem) ? CodeOf(m, m.currentItem) : kMenuNothing;
  if (key.ch == 0) {
    switch (key.scan) {
      case scan::kF10: return End(highlighted);
      case scan::kUp: m.currentItem = static_cast<uint8_t>(StepHighlight(m, -1)); return {};
      case scan::kDown: m.currentItem = static_cast<uint8_t>(StepHighlight(m, +1)); return {};
      case scan::kLeft:
      // In a pull-down the arrow itself is the result, and RunMenuBar turns it into the
      // neighbouring menu; a box has no neighbours and ignores it.
      case scan::kRight: return m.bar ? End(KeyCode{0, key.scan}) : MenuKeyResult{};
      default: return {};
    }
  }
  if (key.ch >= 'A' && key.ch <= 'Z') {
    if (const int item = FindItemByLetter(m, static_cast<char>(key.ch)); item != 0) {
      m.currentItem = static_cast<uint8_t>(item);
      // Without lettersChoose a letter only moves the highlight, and Enter or F10 is needed to
      // choose.
      if (m.lettersChoose) return End(CodeOf(m, item));
    }
    return {};
  }
  switch (key.ch) {
    case kEnterChar: return End(highlighted);
    // Esc alone closes with nothing chosen, while Ctrl with Esc passes an Esc key on to the
    // caller.
    case kEscChar: return End((shift & kShiftCtrl) ? KeyCode{kEscChar, scan::kEsc} : kMenuNothing);
    case kCtrlB: return {MenuAction::kBlackAndWhite};
    case kCtrlC: return {MenuAction::kColour};
    case kCtrlO: return {MenuAction::kCopyScreen};
    case kCtrlP: return {MenuAction::kPrintScreen};
    default: return {};
  }
}

// Each pass of the outer loop is one opening of the menu; a second pass happens only after a
// change of colour mode.
MenuRun RunMenuChoosing(int index, ScreenKind screen) {
  if (index < 0 || index >= kMenuCount) return {};
  MenuRecord& m = TheMenu(index);
  Console& con = TheConsole();
  MouseMotionScope motion;
  for (;;) {
    LoadMenuFromTable(index);
    // Runs after the reload, which would wipe its changes, and before the bar test, since
    // UpdateSettings decides whether its menu hangs from the bar or is a box.
    if (m.update != nullptr) m.update(m, screen);
    if (m.bar) {
      m.column = static_cast<uint8_t>(MenuBarColumns()[static_cast<std::size_t>(index)]);
      m.row = kPullDownRow;
    }
    // Cleared so that the box is first drawn without a highlight; settle or the drag then sets
    // one.
    m.currentItem = 0;
    ItemSpan span;
    if (!OpenMenuBox(m, index, span)) return {};

    // A menu opened by pressing on the bar follows the held button first.
    bool dragging = m.bar && con.MousePresent() && con.HeldButton() == MouseButton::kLeft;
    // Goes back to the item the menu was left on, or to no highlight if that item is now disabled.
    // During a drag this waits, because the pointer decides the highlight.
    auto settle = [&] { Highlight(m, Enabled(m, m.lastItem) ? m.lastItem : 0, span); };
    if (!dragging) settle();
    MenuRun run;
    bool done = false, recolour = false;
    while (!done) {
      // Puts the rows drawn so far on the terminal before the wait for input.
      con.Flush();
      const InputEvent e = con.ReadEvent();
      if (e.kind == InputEvent::Kind::kMouse) {
        MouseStep step;
        if (dragging) {
          if (!e.mouse.pressed) step = DragRelease(m, e.mouse);
          else if (e.mouse.button == MouseButton::kRight) step.done = true;
          else step = DragMotion(m, index, e.mouse, span);
        } else if (e.mouse.pressed && !e.mouse.motion) {
          step = PressInMenu(m, index, e.mouse, span);
        }
        if (step.stopDrag) {
          dragging = false;
          settle();
        }
        done = step.done;
        run = step.run;
        continue;
      }
      if (e.kind != InputEvent::Kind::kKey) continue;
      // A key takes over from the held button, and settle runs first so that an arrow starts from
      // the remembered item.
      if (dragging) {
        dragging = false;
        settle();
      }
      const int before = m.currentItem;
      const MenuKeyResult r = MenuKey(m, e.key, e.shift);
      if (m.currentItem != before) {
        const int now = m.currentItem;
        // MenuKey has already moved currentItem, and Highlight returns at once when nothing
        // changes, so the old value is put back for it to repaint both rows.
        m.currentItem = static_cast<uint8_t>(before);
        Highlight(m, now, span);
      }
      switch (r.action) {
        case MenuAction::kNone: break;
        case MenuAction::kEnd: run.code = r.code; done = true; break;
        case MenuAction::kBlackAndWhite:
        case MenuAction::kColour: {
          const bool colour = r.action == MenuAction::kColour;
          SettingsInForce().displayMode = colour ? kDisplayDefault : kDisplayBlackWhite;
          SetColorDisplay(colour);
          // Closes the window and opens it again, because the rows on screen still carry the
          // attributes of the old mode.
          recolour = done = true;
          break;
        }
        case MenuAction::kCopyScreen: CallOrReport(g_print.copyScreen); break;
        case MenuAction::kPrintScreen: CallOrReport(g_print.printScreen); break;
      }
    }
    // Saved before the loop can repeat, so that a recoloured menu comes back with the same item
    // highlighted.
    m.lastItem = m.currentItem;
    CloseWindow();
    if (!recolour) return run;
  }
}

KeyCode RunMenu(int index, ScreenKind screen) { return RunMenuChoosing(index, screen).code; }

}  // namespace kvx
