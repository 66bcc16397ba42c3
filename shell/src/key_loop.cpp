/*
 * Runs a worksheet screen: reads a key or mouse press, turns it into a command or typed text,
 * carries it out and settles the cursor, until something asks to leave the screen. A key is
 * translated first, then offered to the menu bar, to a choice column and to the command table, and
 * is typed into the cell only if none of them takes it. The loop state and the cursor are shared
 * by all the steps, and most of the work goes through hooks that may be null. Leaving only sets a
 * flag, so the current key is always finished first.
 */
#include "shell/key_loop.h"

#include <array>
#include <cctype>
#include <string>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/rates.h"
#include "fincore/reporter.h"
#include "fincore/today.h"
#include "shell/command_table.h"
#include "shell/exit_prompts.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "worksheet/navigation.h"
#include "shell/per_year_keys.h"
#include "shell/status_line.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "windows/key_codes.h"
#include "worksheet/clipboard.h"
#include "worksheet/cleared_screen.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "windows/message_line.h"
#include "worksheet/screen_reporter.h"
#include "worksheet/screen_entry.h"
#include "worksheet/variant_switch.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

constexpr int kRefusedHz = 220, kRefusedMs = 100;
constexpr ColumnId kPrincipalTargetColumn = 78, kSimpleColumn = 16, kMethodColumn = 108;
constexpr ColumnId kPeriodsColumn = 54, kAmountColumn = 50;
constexpr BlockId kTermsBlock = 8, kMortgageBlock = 5;

const FeatureHooks& Hooks() { return TheFeatureHooks(); }
const CellOps& Ops() { return TheCellOps(); }
WorksheetCursor& Cur() { return TheCursor(); }
ScreenKind Screen() { return Cur().screen; }
ColumnRecord CurrentColumn() { return ColumnInfo(Cur().column); }

bool ExampleRunning() { return Hooks().exampleRunning != nullptr && Hooks().exampleRunning(); }

// Turns a null hook into the missing-feature message, so that the commands below need no check of
// their own.
template <typename F, typename... A>
void Call(F* hook, A... args) {
  if (hook != nullptr) hook(args...);
  else ReportFeatureMissing();
}

bool CellShowsComputed() {
  if (Cur().block == 0) return false;
  return ReadDisplayState(Cur().block, Cur().Line(), Cur().column) == CellState::kComputed;
}

// An example belongs to its screen: leaving the screen leaves the example first, so the
// user's worksheet is back before anything else happens to it.
void Leave(LeaveOutcome::Kind kind, int target = 0) {
  if (ExampleRunning() && Hooks().leaveExample != nullptr) Hooks().leaveExample();
  KeyLoopState& s = TheKeyLoop();
  s.leaveScreen = true;
  s.outcome.kind = kind;
  s.outcome.target = target;
  // The outcome carries the changed flag as it stands now, after any example has been left.
  s.outcome.changed = TestWorksheetFlag(kFlagChangedSinceSwitch);
}

// Commits the pending entry; a refused entry sounds the refusal tone.
bool Commit() {
  // An entry can be pending by the worksheet flag or by the editor's own account; either is
  // enough.
  const bool pending = TestWorksheetFlag(kFlagEntryPending) ||
                       (Ops().entryPending != nullptr && Ops().entryPending());
  if (!pending) return true;
  if (Ops().commitEntry != nullptr && !Ops().commitEntry()) {
    TheConsole().Tone(kRefusedHz, kRefusedMs);
    return false;
  }
  ClearWorksheetFlag(kFlagEntryPending);
  return true;
}

// GoToCell commits the pending entry itself, so the tone can mean a refused entry as well as a
// column that has no block. With x left at 0 the cursor lands on the cell's first position.
void MoveTo(const NavPlace& p, int x = 0) {
  if (!GoToCell(p.column, p.row, x)) TheConsole().Tone(kRefusedHz, kRefusedMs);
}

NavPlace Here() { return {Cur().block, Cur().column, Cur().row}; }

void Navigate(const NavResult& r) {
  switch (r.action) {
    case NavAction::kMove: MoveTo(r.to); return;
    case NavAction::kScrollLineUp: ScrollLineUp(Cur().block); return;
    case NavAction::kScrollLineDown: ScrollLineDown(Cur().block); return;
    case NavAction::kPageUp: PageUp(Cur().block); return;
    case NavAction::kPageDown: PageDown(Cur().block); return;
  }
}

// The results of a calculation or a completed line stand; a stopped one asks again.
// Only the calculate key asks for a calculation; Enter and Ctrl-A find the request a data
// change left (so Enter calculates only after something changed). Every command that ran
// to its end clears it.
void RunScreenCommand(int code) {
  if (code == kScreenCalculate) SetWorksheetFlag(kFlagCalcRequested);
  // The mark is up only while the command is being sent, so a later Enter is not taken for the
  // calculate key.
  SetCalculateKeyPressed(code == kScreenCalculate);
  SendScreenCommand(Screen(), code);
  SetCalculateKeyPressed(false);
  if (!CalcStopped()) ClearWorksheetFlag(kFlagCalcRequested);
}

// Writes the date straight into the cell and drops the pending mark, so that a half-typed entry is
// not committed over it afterwards. Does nothing outside a date column.
void StoreDateHere(const CalDate& d) {
  if (CurrentColumn().type != ColumnType::kDate) return;
  WriteDate(Cur().Line(), Cur().column, CellState::kInput, d);
  ClearWorksheetFlag(kFlagEntryPending);
}

// The principal target that pays the loan off in its number of periods, a little under
// the even share so that the last payment is not left a cent short.
void PrincipalTarget() {
  const double periods = ReadNumber(kTermsBlock, 1, kPeriodsColumn).value;
  const double amount = ReadNumber(kTermsBlock, 1, kAmountColumn).value;
  // Written as a negated comparison so that NaN is refused along with zero and negative periods;
  // an empty amount gives no target either.
  if (!(periods > 0) || amount == kEmptyNumber) return;
  // An amount of 200 over 3 periods gives 66.6667, less 0.005 is 66.6617, stored as 66.66; three
  // payments of 66.67 would come to 200.01.
  WriteNumber(1, kPrincipalTargetColumn, CellState::kDefault,
              RoundToCents(amount / periods - 0.005));
}

void ToggleVariant() {
  const ScreenKind screen = Screen();
  if (screen != kPVL && screen != kAMZ) return;
  if (screen == kAMZ && ExampleRunning() && Hooks().leaveExample != nullptr) Hooks().leaveExample();
  SwitchVariant(screen, !VariantOn(screen));
  RefreshDisplay();
  // The other variant may lack the block the cursor was in; the cursor then starts again at the
  // first cell, otherwise it keeps its place.
  if (!BlockInfo(Cur().block).present) HomeCursor(screen);
  else MoveTo(Here(), Cur().x);
}

void ScreenSpecial() {
  switch (Screen()) {
    case kPVL: case kINV: RunScreenCommand(kScreenActuarial); return;
    case kMTG: RunScreenCommand(kScreenCompareApr); return;
    case kAMZ: Call(Hooks().aprDisclosure); return;
    default: return;
  }
}

// A digit or space in a per-year column replaces the whole number at once, a period in a column
// with kFlagOpenEnd stores the open date, and any other key goes to the cell editor.
void Typing(KeyCode key) {
  const ColumnRecord col = CurrentColumn();
  KeyLoopState& s = TheKeyLoop();
  if (col.Has(kFlagPerYear) && (std::isdigit(key.ch) || key.ch == ' ')) {
    const NumberRead now = ReadNumber(Cur().block, Cur().Line(), Cur().column);
    const int current = now.state == CellState::kEmpty ? kPerYearEmpty : static_cast<int>(now.value);
    // The key before this one is passed along so that two digits can be read together. RunRow sets
    // it to 0, so a command between two digits breaks the pair.
    const int value = PerYearAfterKey(current, static_cast<char>(s.previousKey), static_cast<char>(key.ch));
    if (value == kPerYearEmpty) ClearCell(Cur().block, Cur().Line(), Cur().column);
    else if (value != current || now.state != CellState::kInput)
      WriteNumber(Cur().Line(), Cur().column, CellState::kInput, value);
    s.previousKey = key.ch;
    return;
  }
  s.previousKey = key.ch;
  if (key.ch == '.' && col.Has(kFlagOpenEnd)) return StoreDateHere(kOpenDate);
  if (Ops().typeKey != nullptr) Ops().typeKey(key);
  // The editor moves the console cursor, so the record is brought into line with it here.
  Cur().x = TheConsole().CursorCol();
}

// A choice column takes any printable key but the command letters as "next word".
bool ChoiceKey(KeyCode key) {
  if (CurrentColumn().type != ColumnType::kChoice) return false;
  if (key.ch < ' ' || key.ch > '~') return false;
  if (std::string_view("CHOPVX").find(static_cast<char>(key.ch)) != std::string_view::npos) return false;
  if (Ops().stepChoice == nullptr) return true;
  const int value = Ops().stepChoice();
  if (Cur().column == kSimpleColumn && Cur().block != 0) RedrawBlock(3);
  if (Cur().column == kMethodColumn) {
    // Read before SetLoanMethod changes the layout, since the comparison needs both methods.
    const int before = CurrentLayout().loanMethod;
    SetLoanMethod(value);
    // A full repaint is needed only when the new method shows or hides something the old one did
    // not.
    if (MethodShowsExempt(before) != MethodShowsExempt(value) ||
        MethodHasSchedule(before) != MethodHasSchedule(value)) {
      RefreshDisplay();
      MoveTo(BlockStart(23));
      // Cur().row is read after the first move, so once that move succeeds this one stays on the
      // row where block 23 starts.
      MoveTo({23, kMethodColumn, Cur().row});
    }
  }
  return true;
}

// Alt-Backspace: the worksheet the last Ctrl-Z cleared, while nothing has changed since.
void UndoClear() {
  // Nothing is redrawn when there is no cleared worksheet to bring back.
  if (!RestoreClearedScreen(Screen())) return;
  RefreshDisplay();
  HomeCursor(Screen());
}

void Home() { Cur().x = CurrentColumn().left; }
// Changes only the recorded x; SettleCursor places the console cursor afterwards, and pulls it
// back to the left if the cell is empty and nothing is pending.
void End() { Cur().x = CurrentColumn().right; }

// Carries out one command. RunRow has already committed the pending entry if the command's row
// asks for it. The column, screen and line are read once at the start, so they describe the cell
// the command began in even if it moves the cursor.
void Run(CommandId id, KeyCode key, uint8_t shift) {
  const ColumnRecord col = CurrentColumn();
  const ScreenKind screen = Screen();
  const int line = Cur().Line();
  switch (id) {
    case CommandId::kMarkUnknown:
      if (!col.Has(kFlagNeverUnknown) && Ops().markUnknown != nullptr) Ops().markUnknown();
      return;
    case CommandId::kMemoryCopy: if (Ops().memoryCopy) Ops().memoryCopy(); return;
    case CommandId::kMemoryPaste:
      if (col.type != ColumnType::kChoice && Ops().memoryPaste) Ops().memoryPaste();
      return;
    case CommandId::kHarden:
      if (col.type != ColumnType::kChoice && Ops().harden) Ops().harden();
      return;
    case CommandId::kPrincipalTarget:
      if (Cur().column == kPrincipalTargetColumn) PrincipalTarget();
      return;
    case CommandId::kToggleVariant: ToggleVariant(); return;
    case CommandId::kOpenEndedDate:
      if (Cur().column == 5) StoreDateHere(kOpenDate);
      return;
    case CommandId::kTodayDate: StoreDateHere(Today()); return;
    case CommandId::kCalculate: RunScreenCommand(kScreenCalculate); return;
    case CommandId::kOutputScreen: Call(Hooks().outputScreen); return;
    case CommandId::kPrintScreen: Call(Hooks().printScreen); return;
    case CommandId::kShiftEnter:
      // In these blocks Shift-Enter goes to the first column of the next row, with GoToCell
      // holding the row inside the block; in the others it acts as Enter.
      switch (Cur().block) {
        case 1: case 2: case 3: case 5: case 7:
          MoveTo({Cur().block, BlockInfo(Cur().block).firstColumn, Cur().row + 1});
          return;
        default: break;
      }
      [[fallthrough]];
    case CommandId::kEnter: RunScreenCommand(kScreenLineDone); return;
    case CommandId::kBlankLine: BlankLine(Cur().block, line); return;
    case CommandId::kScreenSpecial: ScreenSpecial(); return;
    case CommandId::kCopyLine:
      // Blocks 1, 7 and 24 have a copy command of their own; elsewhere a copy is an insertion with
      // the last argument true.
      if (Cur().block == 1 || Cur().block == 7 || Cur().block == 24) CopyLineCommand(Cur().block, line);
      else InsertLine(Cur().block, line, true);
      return;
    case CommandId::kClearCell: ClearCell(Cur().block, line, Cur().column); return;
    case CommandId::kEditHeader: Call(Hooks().editHeader); return;
    case CommandId::kChooseHeader: Call(Hooks().chooseHeader); return;
    case CommandId::kGlobal: Call(Hooks().globalMerge); return;
    case CommandId::kLifeExpectancy: Call(Hooks().lifeExpectancy); return;
    case CommandId::kInsertLine:
      // Blocks 8 to 15 take no inserted lines.
      if (Cur().block < 8 || Cur().block > 15) InsertLine(Cur().block, line, false);
      return;
    case CommandId::kExit:
      // Left before the question, because ExitPrompt offers no saves while an example is running.
      // Answering no does not bring the example back.
      if (ExampleRunning()) Call(Hooks().leaveExample);
      if (ExitPrompt()) Leave(LeaveOutcome::Kind::kQuit);
      return;
    case CommandId::kUnload:
      if (!TheKeyLoop().popupMode) {
        // Without a pop-up there is nothing to unload: Shift-Alt-Q/X are the exit keys.
        if (key.scan == 16 || key.scan == 45) Run(CommandId::kExit, key, 0);
        return;
      }
      // UnloadPrompt has also dealt with the unsaved screens by the time it returns true.
      if (UnloadPrompt(false)) Leave(LeaveOutcome::Kind::kUnload);
      return;
    case CommandId::kLoad:
    case CommandId::kLoadTagged:
      if (Hooks().loadScreen == nullptr) return ReportFeatureMissing();
      if (Hooks().loadScreen(screen, id == CommandId::kLoadTagged)) {
        // The loaded worksheet replaces the one an undo would act on, so the cleared copy must go;
        // otherwise Alt-Backspace could bring old data back over the file.
        ForgetClearedScreen();
        MarkScreenSaved(screen);
        // A file can bring another layout (variable rates, extended options, a method):
        // repaint it all, and start at the first cell if the cursor's block went away.
        RefreshDisplay();
        if (BlockInfo(Cur().block).present == false) HomeCursor(screen);
      }
      return;
    case CommandId::kSave:
    case CommandId::kSaveTagged:
      if (Hooks().saveScreen == nullptr) return ReportFeatureMissing();
      // A save that fails or is given up leaves the screen marked as unsaved, so the exit question
      // still asks about it.
      if (Hooks().saveScreen(screen, id == CommandId::kSaveTagged)) MarkScreenSaved(screen);
      return;
    case CommandId::kTable:
      if (screen == kPVL || screen == kMTG || screen == kAMZ || screen == kRBT)
        SendScreenCommand(screen, kScreenTable);
      return;
    case CommandId::kMemoryReport: Call(Hooks().memoryReport); return;
    case CommandId::kVersion:
      CurrentReporter().Message(std::string("Kalvix version ") +
                                (Hooks().versionText != nullptr ? Hooks().versionText() : ""));
      return;
    case CommandId::kDeleteLine: DeleteLine(Cur().block, line); return;
    case CommandId::kClearScreen:
      // While an example is up, the clear command only takes the example away and leaves the
      // user's own worksheet alone.
      if (ExampleRunning()) {
        Call(Hooks().leaveExample);
        return;
      }
      ClearScreenKeepingIt(screen);
      RefreshDisplay();
      HomeCursor(screen);
      // The screen is already cleared and redrawn while the message shows, and Alt-Backspace as
      // the answer undoes it at once.
      if (ShowMessage(kScreenClearedText) == keys::kAltBackspace) UndoClear();
      return;
    case CommandId::kUndoClear: UndoClear(); return;
    case CommandId::kMainMenu: Leave(LeaveOutcome::Kind::kMainMenu); return;
    case CommandId::kEscape:
      if (ExampleRunning()) Call(Hooks().leaveExample);
      return;
    case CommandId::kHelp: Call(Hooks().help, std::string_view()); return;
    case CommandId::kHelpIndex: Call(Hooks().help, std::string_view("INDEX")); return;
    case CommandId::kAbout: Call(Hooks().help, std::string_view("About")); return;
    case CommandId::kExamplesScreen: Call(Hooks().examples, static_cast<int>(screen)); return;
    case CommandId::kExamplesAll: Call(Hooks().examples, 0); return;
    case CommandId::kChooseScript: Call(Hooks().chooseScript, static_cast<int>(screen)); return;
    case CommandId::kRefresh: RefreshDisplay(); return;
    case CommandId::kSwitchPvl: case CommandId::kSwitchChr: case CommandId::kSwitchMtg:
    case CommandId::kSwitchAmz: case CommandId::kSwitchInv: case CommandId::kSwitchRbt: {
      // Depends on the six switch commands being consecutive and in screen order: the one two
      // places after kSwitchPvl gives 1 + 2 = 3.
      const int target = 1 + static_cast<int>(id) - static_cast<int>(CommandId::kSwitchPvl);
      if (target != screen) Leave(LeaveOutcome::Kind::kSwitch, target);
      return;
    }
    case CommandId::kLastActive: Leave(LeaveOutcome::Kind::kLeaveToLast); return;
    case CommandId::kCalendar: {
      if (Hooks().calendar == nullptr) return ReportFeatureMissing();
      CalDate start = col.type == ColumnType::kDate ? ReadDate(Cur().block, line, Cur().column).date : kEmptyDate;
      // An empty, invalid or open-ended date gives the calendar no month to open on, so it starts
      // at today.
      if (start.month < 1 || start.month > 12 || start.year == kOpenYear) start = Today();
      const CalDate chosen = Hooks().calendar(start);
      // A month outside 1 to 12 means no date was chosen. Outside a date column the calendar can
      // be looked at but stores nothing.
      if (chosen.month >= 1 && chosen.month <= 12 && col.type == ColumnType::kDate) {
        // A pasted date is an entry like a typed one: it empties the cells that stand for
        // the same thing in another form (Last Pmt Date against #of Pds).
        StoreDateHere(chosen);
        ClearAlternatives(Cur().block, line, Cur().column);
      }
      if (Ops().showMemory != nullptr) Ops().showMemory();
      return;
    }
    case CommandId::kCalculator: {
      if (Hooks().calculator == nullptr) return ReportFeatureMissing();
      // The value as M would copy it: a date as its day number, a percent as the
      // fraction shown.
      const Clipboard start = ShownValue(Cur().block, line, Cur().column);
      Hooks().calculator(start.value, start.isDate);
      if (Ops().showMemory != nullptr) Ops().showMemory();
      return;
    }
    case CommandId::kSettingsComputational: case CommandId::kSettingsPrinter:
    case CommandId::kSettingsDirectories: case CommandId::kSettingsDisplay: {
      if (Hooks().settingsDialog == nullptr) return ReportFeatureMissing();
      // Numbers the four dialogs 1 to 4, which needs their command ids to be consecutive.
      const int which = 1 + static_cast<int>(id) - static_cast<int>(CommandId::kSettingsComputational);
      // Changed settings can alter every cell, so all is repainted; otherwise only the status line
      // needs to come back.
      if (Hooks().settingsDialog(which)) RefreshDisplay();
      else DrawStatusLine();
      return;
    }
    case CommandId::kHome: Home(); return;
    case CommandId::kEnd: End(); return;
    case CommandId::kLeft:
      // Inside the cell only x changes, and SettleCursor moves the console cursor; from the first
      // position the cursor goes to the previous column.
      if (Cur().x > col.left) --Cur().x;
      else MoveTo(PreviousColumn(screen, Here()));
      return;
    case CommandId::kRight:
      if (Cur().x < col.right) ++Cur().x;
      else MoveTo(NextColumn(screen, Here()));
      return;
    case CommandId::kBackspace:
      // At the first position there is nothing to the left to erase, so the key moves to the
      // previous column instead.
      if (Cur().x > col.left) {
        if (Ops().backspace != nullptr) Ops().backspace();
        Cur().x = TheConsole().CursorCol();
      } else {
        MoveTo(PreviousColumn(screen, Here()));
      }
      return;
    case CommandId::kDelete:
      // Past the first position one character is deleted; at the first position the whole cell
      // text is blanked, as with Shift-Delete.
      if (Cur().x > col.left) {
        if (Ops().deleteChar != nullptr) Ops().deleteChar();
        return;
      }
      [[fallthrough]];
    case CommandId::kShiftDelete:
      if (Ops().blankCellText != nullptr) Ops().blankCellText();
      return;
    case CommandId::kNextColumn: MoveTo(NextColumn(screen, Here())); return;
    case CommandId::kPreviousColumn: MoveTo(PreviousColumn(screen, Here())); return;
    case CommandId::kCtrlRight: MoveTo(CtrlRight(screen, Here())); return;
    case CommandId::kCtrlLeft: MoveTo(CtrlLeft(screen, Here())); return;
    case CommandId::kFirstColumn: MoveTo({Cur().block, BlockInfo(Cur().block).firstColumn, Cur().row}); return;
    case CommandId::kLastColumn: MoveTo({Cur().block, BlockInfo(Cur().block).lastColumn, Cur().row}); return;
    case CommandId::kUp:
      // Raised before the move, so that a later Enter finds the request; it stays until a screen
      // command runs without being stopped.
      if (Cur().block == kMortgageBlock) SetWorksheetFlag(kFlagCalcRequested);
      Navigate(UpFrom(screen, Here(), ExtentOf(Cur().block)));
      return;
    case CommandId::kDown: Navigate(DownFrom(screen, Here(), ExtentOf(Cur().block))); return;
    case CommandId::kPageUp: Navigate(PageUpFrom(screen, Here())); return;
    case CommandId::kPageDown: Navigate(PageDownFrom(screen, Here())); return;
    case CommandId::kCount: return;
  }
  (void)shift;
}

// The menu a key opens from the worksheet: its bar index, or -1.
int MenuFor(KeyCode key) {
  // With an example up, Esc opens no menu and goes on to the command table.
  if (key.ch == 27) return ExampleRunning() ? -1 : 1;  // Esc: the File menu
  // Only keys without a character are told apart by scan code here, so a plain letter never opens
  // a menu.
  if (key.ch != 0) return -1;
  switch (key.scan) {
    case 131: return 0;  // Alt-=
    case 33: case 68: return 1;  // Alt-F, F10
    case 18: return 2;   // Alt-E
    case 31: return 3;   // Alt-S
    case 17: return 4;   // Alt-W
    case 46: return 5;   // Alt-C
    case 35: return 6;   // Alt-H
    default: return -1;
  }
}

// After any command: a cell showing "XX" cannot be entered, and in an empty cell the
// cursor stands at the start.
void SettleCursor() {
  WorksheetCursor& cur = Cur();
  // A screen that is being left needs no cursor, and its cells should not be read any more.
  if (cur.block == 0 || TheKeyLoop().leaveScreen) return;
  if (ShowsFromStart(cur.column, cur.Line())) {
    MoveTo(NextColumn(cur.screen, Here()));
    return;
  }
  const CellTextResult t = CellText(cur.Line(), cur.column);
  // While an entry is pending the cell's stored text can still be empty, so the cursor must stay
  // where the user is typing.
  if (t.text.empty() && !TestWorksheetFlag(kFlagEntryPending)) cur.x = CurrentColumn().left;
  TheConsole().SetCursor(cur.row, cur.x);
}

void RunRow(const CommandRow& row, KeyCode key, uint8_t shift) {
  TheEntryBuffer().full = false;  // a command may move the cursor inside the cell
  // A refused entry cancels the command, and the user stays in the cell to correct it.
  if (row.commits && !Commit()) return;
  TheKeyLoop().previousKey = 0;
  Run(row.id, key, shift);
}

// The cell under a screen position on the current screen, or 0.
ColumnId ColumnAt(int row, int x) {
  const ScreenKind screen = Screen();
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b) {
    const BlockRecord block = BlockInfo(b);
    // The topRow line is not part of the cells: a block with topRow 5 and bottomRow 10 answers for
    // rows 6 to 10.
    if (!block.present || row <= block.topRow || row > block.bottomRow) continue;
    for (ColumnId c = block.firstColumn; c <= block.lastColumn; ++c) {
      const ColumnRecord col = ColumnInfo(c);
      if (col.shown && x >= col.left && x <= col.right) return c;
    }
  }
  return 0;
}

// Mouse movement with the button held is skipped. A key also ends the wait, and is used up by it.
void WaitForRelease() {
  Console& con = TheConsole();
  for (;;) {
    const InputEvent e = con.ReadEvent();
    if (e.kind == InputEvent::Kind::kKey) return;
    if (e.kind == InputEvent::Kind::kMouse && !e.mouse.pressed && !e.mouse.motion) return;
  }
}

// The menu bar and the scroll bar get the press while the button may still be down; the other
// actions wait for its release.
void HandlePress(const MouseEvent& m) {
  if (m.button == MouseButton::kLeft && m.row == 1) {
    if (Hooks().runMenuBar == nullptr) return ReportFeatureMissing();
    const KeyCode chosen = Hooks().runMenuBar(255);
    // A ch of 255 means the menu was closed without a choice; a chosen key is handled as if it had
    // been typed without shift.
    if (chosen.ch != 255) DispatchKey(chosen, 0);
    return;
  }
  if (m.button == MouseButton::kLeft && Ops().scrollBarPress != nullptr && Ops().scrollBarPress(m.row, m.col))
    return;
  WaitForRelease();
  if (m.button == MouseButton::kRight && ExampleRunning()) return DispatchKey(keys::kEsc, 0);
  // The left part of the bottom row stands for Alt-1, the same key that Shift-Alt-S becomes.
  if (m.row == 25 && m.col < 65) return DispatchKey(keys::kAlt1, 0);
  const ColumnId column = ColumnAt(m.row, m.col);
  if (column == 0) return;
  TheEntryBuffer().full = false;  // the click may move the cursor inside the cell
  // Committing first keeps the cursor in place after a refused entry and sounds the tone once, as
  // the move is then skipped.
  if (Commit()) MoveTo({BlockOfColumn(column), column, m.row}, m.col);
  SettleCursor();
}

}  // namespace

KeyLoopState& TheKeyLoop() {
  static KeyLoopState state;
  return state;
}

// Folds letters to upper case, so the command table and the cell editor see only capitals. With a
// mouse present, some plain letters become the Alt keys that open menus, except where the letter
// has a use of its own: F and S in one column each, H on a computed cell that is not a choice.
KeyCode TranslateKey(KeyCode key, bool mouse, ColumnId column, bool cellComputed) {
  if (key.ch >= 'a' && key.ch <= 'z') key.ch = static_cast<uint8_t>(key.ch - 'a' + 'A');
  // The result has a character, so MenuFor does not take its scan code 46 for Alt-C.
  if (key == keys::kF9) return KeyCode{'C', 46};
  if (!mouse) return key;
  const bool choice = ColumnInfo(column).type == ColumnType::kChoice;
  switch (key.ch) {
    case '=': return keys::kAltEquals;
    case 'E': return keys::kAltE;
    case 'W': return keys::kAltW;
    case 'F': return column == kPrincipalTargetColumn ? key : keys::kAltF;
    case 'S': return column == kSimpleColumn ? key : keys::kAltS;
    case 'H': return cellComputed && !choice ? key : keys::kAltH;
    default: return key;
  }
}

namespace {

void DispatchTranslated(KeyCode key, uint8_t shift) {
  // Shift-Alt-S is the computational settings; a capital S the mouse rule made into Alt-S
  // is still the letter, which opens the Settings menu.
  const bool altS = key == keys::kAltS;
  key = TranslateKey(key, TheConsole().MousePresent(), Cur().column, CellShowsComputed());
  if (altS && (shift & kShiftAny)) key = keys::kAlt1;
  if (const int menu = MenuFor(key); menu >= 0) {
    if (Hooks().runMenuBar == nullptr) return ReportFeatureMissing();
    const KeyCode chosen = Hooks().runMenuBar(menu);
    if (chosen.ch == 255) return;
    key = chosen;
    // The chosen key replaces the one that opened the menu, and a shift held for that one must not
    // change which command is found.
    shift = 0;
  }
  // Tried before the command table, so that in a choice column a letter steps to the next word and
  // does not run a command.
  if (ChoiceKey(key)) {
    SettleCursor();
    return;
  }
  const CommandRow* row = FindCommand(key, shift);
  if (row != nullptr) RunRow(*row, key, shift);
  else if (key.ch >= ' ' && key.ch <= '~') Typing(key);
  SettleCursor();
}

}  // namespace

void DispatchKey(KeyCode key, uint8_t shift) {
  DispatchTranslated(key, shift);
  // Whatever computation covered row 25 with the patience line, the settings come back
  // once the command is over.
  if (TakePatienceShown() && !TheKeyLoop().leaveScreen) DrawStatusLine();
}

// The leave flag and the outcome of the screen before must be cleared, or RunKeyLoop would end
// before reading a key.
void BeginScreen(int screen) {
  KeyLoopState& s = TheKeyLoop();
  s.screen = screen;
  s.leaveScreen = false;
  s.outcome = LeaveOutcome{};
  s.previousKey = 0;
  HomeCursor(static_cast<ScreenKind>(screen));
}

// One round of the loop. The stop left by an interrupted calculation is cleared first, so that it
// cannot also stop the next one.
void HandleKey() {
  if (Ops().clearStop != nullptr) Ops().clearStop();
  else TheCalcFlags().stop = false;
  Console& con = TheConsole();
  con.SetCursorShape((con.ShiftState() & 0x80) ? CursorShape::kBlock : CursorShape::kUnderline);
  // Done before waiting for input, so that the next key acts on a cursor that lies inside its
  // cell.
  KeepCursorInCell();
  const InputEvent e = NextKeyOrPress();
  if (e.kind == InputEvent::Kind::kMouse) HandlePress(e.mouse);
  else DispatchKey(e.key, e.shift);
  // An example's explanation stays over the cells a command redrew.
  if (ExampleRunning() && !TheKeyLoop().leaveScreen) DrawStatusLine();
}

// Only records the request; the loop ends when the current key has been handled.
void LeaveForScreen(int target) { Leave(LeaveOutcome::Kind::kSwitch, target); }

LeaveOutcome RunKeyLoop(int screen) {
  BeginScreen(screen);
  DrawStatusLine();
  while (!TheKeyLoop().leaveScreen) HandleKey();
  return TheKeyLoop().outcome;
}

}  // namespace kvx
