// The frame every settings dialog shares: the record is copied when the dialog opens so
// that Esc can put it back, a changed flag says whether any key edited a value, the help
// box joined under the rows shows the help text of the row the cursor is on, and the
// keys common to the dialogs (moving, F10, Esc, Ctrl-P, Ctrl-O) mean the same in each.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "console/key.h"
#include "settings/settings_record.h"
#include "windows/attributes.h"

namespace kvx {

// A help text as its lines, at most six of 41 columns.
using HelpLines = std::span<const std::string_view>;
inline constexpr int kHelpColumns = 41;
inline constexpr int kHelpLinesMax = 6;

// One row of a dialog: its label, the help topic F1 opens (empty for none), its help text.
struct SettingsRow {
  std::string_view label;
  std::string_view topic;
  HelpLines help;
};

inline constexpr AttrPair kSettingsDialogLook{0x30, 0x70};  // the menus' body

// A flag field of the record: a byte a key turns between 0 and 1, shown as "YES" or " NO".
using RecordFlag = uint8_t SettingsRecord::*;
inline void ToggleFlag(uint8_t& flag) { flag = flag != 0 ? 0 : 1; }
inline std::string_view YesNoText(bool yes) { return yes ? "YES" : " NO"; }

inline constexpr std::string_view kSaveOrUndoText =
    "Press <F10> to save changes, <Esc> to return SETTINGS to the way they were. ";

// Where a dialog stands on the screen: its text area runs from column 20 of row `top`; the
// help box's divider is on row `divider` and its bottom on row `bottom`.
struct DialogPlace {
  int top = 4;
  int divider = 15;
  int bottom = 23;
};

// Columns of the text area (1-based inside the area).
inline constexpr int kTextLeft = 20;
inline constexpr int kTextRight = 60;

enum class CommonKey {
  kNone,      // not one of the common keys: the dialog's own
  kPrevious,  // Up, PgUp
  kNext,      // Down, PgDn, Enter
  kDone,      // F10
  kEscape,    // Esc, the right button
  kHandled,   // Ctrl-P, Ctrl-O: done here
};

enum class ExitChoice { kKeep, kPutBack };

// A key that types a printable ASCII character: what steps or types a dialog's value.
inline bool PrintableKey(KeyCode key) { return key.ch >= 32 && key.ch < 127; }

class SettingsDialogFrame {
 public:
  explicit SettingsDialogFrame(SettingsRecord& record);

  // Opens the dialog window with its title and status line and draws the help box.
  // False when no window could be opened (nothing is drawn then).
  bool Open(std::string_view title, std::string_view status, const DialogPlace& place);
  void Close();

  // Clears the help area and writes the lines.
  void ShowHelp(HelpLines lines) const;
  // What a key means among the common keys; Ctrl-P and Ctrl-O are carried out.
  static CommonKey Classify(KeyCode key);

  void MarkChanged() { changed_ = true; }
  bool Changed() const { return changed_; }
  const SettingsRecord& Undo() const { return undo_; }
  SettingsRecord& Record() { return record_; }
  // Puts the undo copy back over the record.
  void PutBack() { record_ = undo_; }

 private:
  SettingsRecord& record_;
  SettingsRecord undo_;
  bool changed_ = false;
  DialogPlace place_;
  bool open_ = false;
};

// The Esc rule: nothing changed puts the undo copy back; otherwise the message repeats
// until Esc (the undo copy goes back) or F10 (the record is kept).
ExitChoice ConfirmSettingsExit(SettingsDialogFrame& frame);

}  // namespace kvx
