// The computational and display dialogs are one kind of dialog: a column of labelled rows,
// each with a three-character value in columns 39 to 41 that keys step or type. This runs
// such a dialog over the shared frame; the dialog supplies its rows and its keys.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "console/key.h"
#include "settings/settings_record.h"
#include "settings_ui/dialog_frame.h"

namespace kvx {

inline constexpr int kValueColumn = 39;

// Where the cursor is, and the key typed before on the same row.
struct RowCursor {
  int row = 1;
  int column = kValueColumn;  // within the text area
  char previousKey = 0;
};

struct ValueRowsDialog {
  std::string_view title;
  DialogPlace place;
  std::span<const SettingsRow> rows;
  std::string_view openingStatus;
  std::string (*valueText)(const SettingsRecord& s, int row) = nullptr;
  // The status shown on arriving at a row; empty leaves the line as it is.
  std::string_view (*rowStatus)(int row) = nullptr;
  int (*entryColumn)(int row) = nullptr;  // null: column 39
  // A key that is none of the common ones, on the cursor's row: edits the record and
  // answers whether it counts as a change.
  bool (*typeKey)(RowCursor& at, SettingsRecord& s, KeyCode key) = nullptr;
  // Asked when the dialog is about to end with the record kept; false keeps it open.
  bool (*mayEnd)(const SettingsRecord& s) = nullptr;
  bool topicHelp = false;  // F1 and Alt-H open the row's topic
};

struct ValueRowsOutcome {
  bool opened = false;
  bool changed = false;  // the changed flag, with the record kept
  SettingsRecord undo;   // the record as it was when the dialog opened
};

ValueRowsOutcome RunValueRowsDialog(const ValueRowsDialog& dialog, SettingsRecord& record);

}  // namespace kvx
