/*
 * Runs a full-screen editing session on one header file: the file is read into a HeaderPage, keys
 * and clicks act on that page, and the screen is redrawn from it. EditHeader opens an 80 by 25
 * window, has an Editor load the file and starts its key loop only if loading succeeded. Each
 * editing key goes through Edit, which changes the page and notes whether rows beyond the cursor's
 * own need redrawing. Leaving a changed page leads through the save questions to Write; a save
 * that is cancelled or fails returns to the same page with its text intact.
 */
#include "headers/header_editor.h"

#include <cstdint>
#include <span>

#include "console/console.h"
#include "console/cp437.h"
#include "listwin/name_field.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/user_file.h"
#include "text/io_result.h"
#include "text/text_format.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "windows/yes_no.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/topic_help.h"

namespace kvx {

namespace {

constexpr uint8_t kTabMark = 0x1A;        // →
constexpr uint8_t kUnshownMark = 0xA8;    // ¿
// This is 16,777,216 bytes. A file reported as too large gets the same answer in Open as one with
// too many lines.
constexpr std::size_t kMaxFileBytes = 1u << 24;  // far past 24 lines of 80 characters
constexpr uint8_t kCtrlC = 3, kCtrlJ = 10, kCtrlN = 14, kCtrlV = 22, kCtrlY = 25;
constexpr KeyCode kShiftTab{0, scan::kTab};

std::string FileName(std::string_view name, std::string_view extension) {
  return std::string(name) + "." + std::string(extension);
}

void DrawStatus(uint8_t statusAttr) {
  // The status line takes row 25, just under the page, and is padded to all 80 columns so that
  // nothing drawn there before shows past its end.
  WriteText(1, kHeaderRows + 1, PadRight(kHeaderStatusText, kHeaderCols), statusAttr);
}

void DrawPage(const HeaderText& text, uint8_t editAttr, uint8_t statusAttr) {
  for (int r = 1; r <= kHeaderRows; ++r) DrawHeaderRow(text, r, editAttr);
  DrawStatus(statusAttr);
}

void ShowCursor(const HeaderPage& page) {
  TheConsole().SetCursorShape(TheConsole().InsertState() ? CursorShape::kBlock : CursorShape::kUnderline);
  // The window starts at column 1, row 1 of the screen, so page and screen positions coincide. Run
  // relies on the same when it hands a click to MoveTo unconverted.
  GotoXY(page.Col(), page.Row());
}

// One editing session. Open must return true before Run is called, since it loads page_ and sets
// name_, which AskToSave later offers. saved_ holds a name only once Write has succeeded.
class Editor {
 public:
  Editor(std::string_view dir, std::string_view extension, uint8_t editAttr, uint8_t statusAttr)
      : dir_(dir), extension_(extension), editAttr_(editAttr), statusAttr_(statusAttr) {}

  // False when the file cannot be edited (its message shown).
  bool Open(std::string_view name) {
    name_ = UpperCase(name);
    HeaderText text;
    const std::optional<std::string> found = FindNameIgnoringCase(dir_, FileName(name, extension_));
    // NONE gives an empty page even when a file of that name exists.
    if (found && name_ != "NONE") {
      // A header that is there but cannot be read is not shown as an empty page that a
      // save would put in its place.
      const std::string path = JoinPath(dir_, *found);
      const UserFileRead file = ReadUserFile(path, kMaxFileBytes);
      // A file that is too large passes this test on purpose: it is refused below with the
      // too-many-lines message, not as a file that cannot be opened.
      if (!file.Ok() && file.problem != UserFileProblem::kTooLarge) {
        ShowMessage("Error - cannot open file \"" + path + "\".");
        return false;
      }
      const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
      HeaderRead read = ReadHeaderText(bytes);
      if (read.status == HeaderReadStatus::kTooManyLines || !file.Ok()) {
        ShowMessage(kTooManyHeaderLinesText);
        return false;
      }
      text = std::move(read.text);
    }
    // Without a file the text is still the default empty page. Otherwise it carries the encoding
    // and line ends found in the file, which WriteHeaderText uses again on saving.
    page_ = HeaderPage(std::move(text));
    DrawPage(page_.Text(), editAttr_, statusAttr_);
    if (page_.Text().cut) ShowMessage(kLongHeaderLinesText);
    return true;
  }

  // The key loop; the saved name when the page was saved.
  std::optional<std::string> Run() {
    for (;;) {
      ShowCursor(page_);
      const InputEvent e = NextKeyOrPress();
      if (e.kind == InputEvent::Kind::kMouse) {
        // A click on the status line arrives as row 25, which MoveTo ignores.
        if (e.mouse.button == MouseButton::kLeft) page_.MoveTo(e.mouse.row, e.mouse.col);
        continue;
      }
      if (e.kind != InputEvent::Kind::kKey) continue;
      const KeyCode k = e.key;
      if (k.ch == 27 || k == FunctionKey(10)) {
        if (!page_.Changed()) return std::nullopt;
        const SaveOutcome outcome = AskToSave();
        if (outcome == SaveOutcome::kClose) return std::nullopt;
        if (outcome == SaveOutcome::kSaved) return saved_;
        // The user is still editing, so the page is repainted after the questions and messages of
        // the save.
        DrawPage(page_.Text(), editAttr_, statusAttr_);
        continue;
      }
      if (k == FunctionKey(1)) {
        ShowTopicHelp(kHeaderHelpTopic);
        DrawPage(page_.Text(), editAttr_, statusAttr_);
        continue;
      }
      // Taken before the key acts: a cursor that ends on another row causes a full repaint, even
      // if it only moved.
      const int row = page_.Row();
      // Edit refuses just one key, Enter in insert mode on row 24. Keys without a function are
      // accepted silently.
      if (!Edit(k)) TheConsole().Tone(220, 100);
      // The rows a key can change: its own, and every row when rows moved or joined the text.
      if (page_.Row() == row && !movedRows_) DrawHeaderRow(page_.Text(), row, editAttr_);
      else DrawPage(page_.Text(), editAttr_, statusAttr_);
    }
  }

 private:
  enum class SaveOutcome { kClose, kSaved, kEditing };

  bool Insert() const { return TheConsole().InsertState(); }

  // One editing key. False for a key refused.
  bool Edit(KeyCode k) {
    movedRows_ = false;
    if (k.ch == 0) {
      switch (k.scan) {
        case scan::kLeft: page_.Left(); break;
        case scan::kRight: page_.Right(); break;
        case scan::kUp: page_.Up(); break;
        case scan::kDown: page_.Down(); break;
        case scan::kHome: page_.Home(); break;
        case scan::kEnd: page_.End(); break;
        case scan::kCtrlRight: page_.WordRight(); break;
        case scan::kCtrlLeft: page_.WordLeft(); break;
        // The plain Tab key comes with character 9 and is handled in the second switch.
        case scan::kTab: page_.WordLeft(); break;  // Shift-Tab
        case scan::kDel: page_.Delete(); break;
        case scan::kCtrlEnd: page_.ClearToEnd(); break;
        case scan::kIns: break;  // the console keeps the insert state; the cursor shows it
        default: break;
      }
      return true;
    }
    switch (k.ch) {
      case 8: page_.Backspace(Insert()); return true;
      case 9: page_.WordRight(); return true;
      // A split shifts the rows below it, so the whole page must be redrawn. Outside insert mode
      // only the cursor moves.
      case 13: movedRows_ = Insert(); return page_.Enter(Insert());
      case kCtrlJ: page_.ClearToEnd(); return true;
      case kCtrlN: movedRows_ = true; page_.InsertRow(); return true;
      case kCtrlY: movedRows_ = true; page_.DeleteRow(); return true;
      case kCtrlC: page_.Center(); return true;
      case kCtrlV: page_.RightAlign(); return true;
      default: break;
    }
    // The remaining control characters are dropped, so typing cannot put them in a cell; a tab in
    // the page can only have come from the file.
    if (k.ch < 32) return true;
    // Typing on a row below the text brings the rows above it into the text.
    movedRows_ = !page_.Text().inUse[static_cast<std::size_t>(page_.Row() - 1)];
    // Cells hold Unicode while keys give code page 437 bytes: 0x82, for example, is stored as
    // U+00E9, an e with an acute accent.
    page_.Type(k.ch < 0x80 ? char32_t{k.ch} : Cp437ToUnicode(k.ch), Insert());
    return true;
  }

  SaveOutcome AskToSave() {
    const YesNo answer = AskYesNoKey(kSaveHeaderText);
    if (answer == YesNo::kNo) return SaveOutcome::kClose;
    if (answer == YesNo::kEsc) return SaveOutcome::kEditing;
    // With this setting the name is fixed, so neither the name nor the overwrite question is
    // asked.
    if (SettingsInForce().saveHeaderWithScreen != 0)
      return Write(std::string(kSaveWithEachName)) ? SaveOutcome::kSaved : SaveOutcome::kEditing;
    const std::string first = name_ == "NONE" || name_.empty() ? std::string("HEADER") : name_;
    std::string offered = first;
    for (;;) {
      const std::optional<std::string> typed =
          AskNameOnBottomRow(kHeaderNamePrompt, offered, "." + std::string(extension_));
      if (!typed) return SaveOutcome::kEditing;
      if (typed->empty()) continue;
      // Remembered so that after a refused overwrite or a failed write the prompt comes back with
      // the name last typed, not the first one offered.
      offered = *typed;
      // NONE.USR is emptied whenever "no header" is offered: a header saved there is lost.
      if (*typed == "NONE") {
        ShowMessage(kNoneNotAHeaderText);
        continue;
      }
      const std::string file = FileName(*typed, extension_);
      if (FindNameIgnoringCase(dir_, file) &&
          AskYesNoKey("Overwrite " + dir_ + file + " ? ") != YesNo::kYes)
        continue;
      if (Write(*typed)) return SaveOutcome::kSaved;
    }
  }

  // Written beside the old file and renamed over it (the one on disk, whatever its case).
  bool Write(const std::string& name) {
    const std::string file = FileName(name, extension_);
    // If the disk has Letter.usr and the name is LETTER, the write goes to Letter.usr. Using the
    // typed spelling could leave two files differing only in case.
    const std::string onDisk = FindNameIgnoringCase(dir_, file).value_or(file);
    const std::string bytes = WriteHeaderText(page_.Text());
    const int err = WriteFileAtomically(
        dir_, onDisk, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (err != 0) {
      const int code = IoCodeFromErrno(err, IoOp::kWrite);
      // Codes without a message of their own still get a general one, so a failed save is always
      // reported.
      if (IoMessage(code).empty()) ShowMessage("Error - cannot open file \"" + JoinPath(dir_, onDisk) + "\".");
      else ShowIoError(code);
      return false;
    }
    saved_ = name;
    // Saving a footer must leave the header in force as it was.
    if (name != kFooterName) SettingsInForce().headerName.Set(name);
    return true;
  }

  std::string dir_, extension_, name_;
  uint8_t editAttr_, statusAttr_;
  HeaderPage page_;
  std::string saved_;
  bool movedRows_ = false;
};

}  // namespace

uint8_t ShownHeaderByte(char32_t cell) {
  if (cell == U'\t') return kTabMark;
  if (cell < 0x80) return static_cast<uint8_t>(cell);
  // Zero here means that the code page lacks the character; a real zero cell was already returned
  // above.
  const uint8_t byte = UnicodeToCp437(cell);
  return byte != 0 ? byte : kUnshownMark;
}

// The row must be 1 to 24, and its string must hold 80 cells, as the loop reads that many without
// checking.
void DrawHeaderRow(const HeaderText& text, int row, uint8_t editAttr) {
  const std::size_t r = static_cast<std::size_t>(row - 1);
  const uint8_t attr = text.inUse[r] ? editAttr : kHeaderBackgroundAttr;
  std::string shown(kHeaderCols, ' ');
  for (std::size_t c = 0; c < shown.size(); ++c) shown[c] = static_cast<char>(ShownHeaderByte(text.rows[r][c]));
  WriteText(1, row, shown, attr);
}

std::optional<std::string> EditHeader(std::string_view directory, std::string_view name, std::string_view extension,
                                      uint8_t editAttr, uint8_t statusAttr) {
  const uint8_t attr = TextAttr();
  SetTextAttr(kHeaderBackgroundAttr);
  if (!OpenWindow(1, 1, kHeaderCols, kHeaderRows + 1)) {
    CloseWindow();
    SetTextAttr(attr);
    return std::nullopt;
  }
  Editor editor(directory, extension, editAttr, statusAttr);
  std::optional<std::string> saved;
  if (editor.Open(name)) saved = editor.Run();
  CloseWindow();
  SetTextAttr(attr);
  // Insert mode switched on while editing would otherwise stay on in the console after the editor
  // closes.
  TheConsole().SetInsertState(false);
  return saved;
}

}  // namespace kvx
