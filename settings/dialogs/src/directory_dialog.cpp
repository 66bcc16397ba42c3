/*
 * Edits three paths in scrolling fields: the support directory, which is kept outside the settings
 * record, and the two output paths inside it. Keys change the text held in the fields, and Store
 * carries it into the settings when the user presses F10, or Esc and then chooses to keep. A path
 * that fails its check returns the user to its field. Putting back restores the paths as they were
 * at opening.
 */
#include "settings_ui/directory_dialog.h"

#include <array>
#include <string>

#include "console/console.h"
#include "files/file_places.h"
#include "settings_ui/scrolling_field.h"
#include "windows/key_codes.h"
#include "windows/mouse_arrows.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"
#include "text/validate_path.h"

namespace kvx {

namespace {

constexpr std::string_view kTitle = "Directory Settings";
constexpr std::string_view kStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type path name";
constexpr DialogPlace kPlace{5, 12, 20};
constexpr int kFieldWidth = 41;

constexpr std::string_view kSupportHelp[] = {
    "This is the server drive and directory",
    "where the Kalvix program and support",
    "files are located.",
};
constexpr std::string_view kWordProcessorHelp[] = {
    "When you print the screen with Ctrl-O, or",
    "when you generate an Amortization table,",
    "you have the option of sending output to",
    "a file that can be edited in a word",
    "processor. Choose a drive and directory",
    "for such files.",
};
constexpr std::string_view kSpreadsheetHelp[] = {
    "When you print the screen with Ctrl-O, or",
    "when you generate an Amortization table,",
    "you have the option of sending this data",
    "to a file that can be read by Lotus and",
    "compatible spreadsheets.  Choose a drive",
    "and directory for these files.",
};

// Field 1 is on row 2 with its label on row 1, field 3 on row 6 with its label on row 5.
int FieldRow(int field) { return 2 * field; }  // the row under its label

// With the settings kept apart from the worksheets (in the config folder), an output field
// left empty stays empty: wherever the program is started, rather than this run's directory
// written into the settings for every later run.
bool StaysEmpty(int field, std::string_view text) {
  // Field 1 is left out, so a blank support path still goes through ValidatePath.
  return field > 1 && SettingsDirectory() != DataDirectory() && text.find_first_not_of(' ') == std::string_view::npos;
}

class DirectoryDialog {
 public:
  explicit DirectoryDialog(SettingsRecord& s)
      : s_(s),
        supportWas_(SupportDirectory()),
        fields_{ScrollingField(supportWas_, kMaxPathLength, kFieldWidth),
                ScrollingField(s.wordProcessorPath.View(), kMaxPathLength, kFieldWidth),
                ScrollingField(s.spreadsheetPath.View(), kMaxPathLength, kFieldWidth)} {}

  bool Run();

 private:
  ScrollingField& Field() { return fields_[static_cast<std::size_t>(current_ - 1)]; }
  void Draw(int field) {
    const WindowRect& w = CurrentWindow();
    // The field draws in screen coordinates, so the window's origin is added: in a window starting
    // at row 6, field 1 lands on row 7.
    fields_[static_cast<std::size_t>(field - 1)].Draw(w.y1 + FieldRow(field) - 1, w.x1, Pick(kSettingsDialogLook));
  }
  // Scrolls the field back to its start before drawing it, then changes the help text to match.
  void GoTo(int field) {
    current_ = field;
    Field().Home();
    Draw(field);
    frame_.ShowHelp(DirectoryRows()[static_cast<std::size_t>(field - 1)].help);
  }
  bool Edit(KeyCode key);
  bool Store();
  void PutBack() {
    // The support directory is not part of the record, so the frame's undo does not cover it. A
    // Store that stopped part-way may already have changed it.
    SetSupportDirectory(supportWas_);
    for (int f = 1; f <= kDirectoryFields; ++f) {
      // Called after the frame has put the record back, so s_ holds the old paths again.
      const std::string_view was = f == 1 ? std::string_view(supportWas_)
                                   : f == 2 ? s_.wordProcessorPath.View()
                                            : s_.spreadsheetPath.View();
      fields_[static_cast<std::size_t>(f - 1)].Reset(was);
      Draw(f);
    }
  }

  SettingsRecord& s_;
  SettingsDialogFrame frame_{s_};
  // Must stay declared above fields_: members are built in order of declaration, and the first
  // field is made from this string.
  std::string supportWas_;
  std::array<ScrollingField, kDirectoryFields> fields_;
  int current_ = 1;
};

// False for a key that means nothing here. Otherwise the answer is whether the field has been
// edited so far, not whether this key altered it.
bool DirectoryDialog::Edit(KeyCode key) {
  ScrollingField& f = Field();
  if (key == kKeyLeft) f.Left();
  else if (key == kKeyRight) f.Right();
  else if (key == KeyCode{0, scan::kHome}) f.Home();
  else if (key == KeyCode{0, scan::kEnd}) f.End();
  else if (key == KeyCode{0, scan::kDel}) f.Delete();
  else if (key == kKeyBackspace) f.Backspace();
  else if (key.ch != 0 && PathCharacter(static_cast<char>(key.ch))) f.Type(static_cast<char>(key.ch), TheConsole().InsertState());
  else return false;
  Draw(current_);
  return f.Edited();
}

// Each field in turn: an edited one is checked and stored in its full form; at the first
// that is not a directory the setting is emptied and the dialog stays on that field.
bool DirectoryDialog::Store() {
  for (int n = 1; n <= kDirectoryFields; ++n) {
    ScrollingField& f = fields_[static_cast<std::size_t>(n - 1)];
    // A field that was not edited is stored with its own text and no check, so an old path that no
    // longer exists does not hold the user in the dialog.
    std::string path = f.Text();
    bool ok = true;
    // Comes before ValidatePath, which would put a full path in place of the blank.
    if (f.Edited() && StaysEmpty(n, f.Text())) {
      path.clear();
    } else if (f.Edited()) {
      const PathCheck check = ValidatePath(f.Text());
      ok = check.ok;
      path = ok ? check.path : std::string();
    }
    // Stored before the result is looked at, which is how a path that failed empties its setting.
    // Fields before this one keep what was just stored.
    if (n == 1) SetSupportDirectory(path);
    else if (n == 2) s_.wordProcessorPath.Set(path);
    else s_.spreadsheetPath.Set(path);
    if (!ok) {
      f.Reset("");
      // The mark makes the next Store check this field again even if nothing is typed into it.
      f.MarkEdited();
      GoTo(n);
      return false;
    }
  }
  return true;
}

bool DirectoryDialog::Run() {
  if (!frame_.Open(kTitle, kStatus, kPlace)) return false;
  const uint8_t attr = Pick(kSettingsDialogLook);
  for (int n = 1; n <= kDirectoryFields; ++n) {
    WriteText(1, FieldRow(n) - 1, DirectoryRows()[static_cast<std::size_t>(n - 1)].label, attr);
    Draw(n);
  }
  GoTo(1);
  bool stored = false;
  for (;;) {
    const WindowRect& w = CurrentWindow();
    TheConsole().SetCursor(w.y1 + FieldRow(current_) - 1, Field().CursorColumn(w.x1));
    const KeyCode key = ReadKeyWithMouseArrows();
    // A key that Classify has already handled matches no branch below and just leads to the next
    // key.
    const CommonKey common = SettingsDialogFrame::Classify(key);
    // Moving wraps round at both ends, from field 1 to 3 and from 3 to 1.
    if (common == CommonKey::kPrevious) GoTo(current_ == 1 ? kDirectoryFields : current_ - 1);
    else if (common == CommonKey::kNext || key == kClickEnter) GoTo(current_ == kDirectoryFields ? 1 : current_ + 1);
    else if (common == CommonKey::kDone) {
      // The assignment is meant: a false Store keeps the loop going, and a true one is remembered
      // for the answer.
      if ((stored = Store())) break;
    } else if (common == CommonKey::kEscape) {
      if (ConfirmSettingsExit(frame_) == ExitChoice::kPutBack) {
        PutBack();
        break;
      }
      if ((stored = Store())) break;
    } else if (common == CommonKey::kNone && Edit(key)) {
      frame_.MarkChanged();
    }
  }
  frame_.Close();
  // After a put-back stored is still false, so the answer is false even though keys were typed.
  return stored && frame_.Changed();
}

}  // namespace

const std::array<SettingsRow, kDirectoryFields>& DirectoryRows() {
  // The order is the field numbering that Store and PutBack use to tell which setting is which.
  // The empty middle text means no help topic.
  static const std::array<SettingsRow, kDirectoryFields> rows = {{
      {"Network path to Kalvix support files:", "", kSupportHelp},
      {"Path for word processor output:", "", kWordProcessorHelp},
      {"Path for LOTUS spreadsheet output:", "", kSpreadsheetHelp},
  }};
  return rows;
}

// Blanks, commas and quotes are among the characters refused, so Edit ignores them.
bool PathCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$&-.:@\\^_`/").find(c) != std::string_view::npos;
}

bool DirectorySettingsDialog() {
  DirectoryDialog dialog(SettingsInForce());
  return dialog.Run();
}

}  // namespace kvx
