/*
 * Draws the window the settings dialogs share, with a help box under a divider, and keeps a copy
 * of the record so that edits can be taken back. Open comes first, because ShowHelp relies on the
 * place it stores. Classify sorts the keys the dialogs have in common from those they handle
 * themselves, and ConfirmSettingsExit settles on Esc whether the edited record is kept.
 */
#include "settings_ui/dialog_frame.h"

#include <string>

#include "console/console.h"
#include "print/output_commands.h"
#include "windows/dialog_window.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

constexpr uint8_t kTeeLeft = 0xC3, kTeeRight = 0xB4;
// The frame's columns: one blank column between it and the text area on either side.
constexpr int kFrameLeft = kTextLeft - 2, kFrameRight = kTextRight + 2;
// The columns between the two borders, which comes to the width of the text area plus one blank on
// either side.
constexpr int kInside = kFrameRight - kFrameLeft - 1;

std::string Edge(uint8_t left, uint8_t fill, uint8_t right) {
  std::string s(1, static_cast<char>(left));
  s.append(static_cast<std::size_t>(kInside), static_cast<char>(fill));
  s += static_cast<char>(right);
  return s;
}

}  // namespace

SettingsDialogFrame::SettingsDialogFrame(SettingsRecord& record) : record_(record), undo_(record) {}

bool SettingsDialogFrame::Open(std::string_view title, std::string_view status, const DialogPlace& place) {
  place_ = place;
  changed_ = false;
  // Copied again here, so that the undo copy is the record at opening even if it changed after
  // construction.
  undo_ = record_;
  const uint8_t attr = Pick(kSettingsDialogLook);
  // The window's frame ends on the help box's bottom row.
  if (!DialogWindow(kTextLeft, place.top, kTextRight, place.bottom - 2, attr, title, status)) return false;
  // Set once the window is up, so that Close after a failed Open does not close some other window.
  open_ = true;
  CellBuffer& s = TheConsole().Buffer();
  // The tees join the divider to the side borders of the frame.
  s.PutText(place.divider, kFrameLeft, Edge(kTeeLeft, kFrameHorizontal, kTeeRight), attr);
  for (int row = place.divider + 1; row < place.bottom; ++row)
    s.PutText(row, kFrameLeft, Edge(kFrameVertical, ' ', kFrameVertical), attr);
  s.PutText(place.bottom, kFrameLeft, Edge(kFrameBottomLeft, kFrameHorizontal, kFrameBottomRight), attr);
  return true;
}

void SettingsDialogFrame::Close() {
  if (open_) CloseWindow();
  open_ = false;
}

void SettingsDialogFrame::ShowHelp(HelpLines lines) const {
  CellBuffer& s = TheConsole().Buffer();
  const uint8_t attr = Pick(kSettingsDialogLook);
  const int first = place_.divider + 2;
  // Blanks the old text first, or a shorter help would leave the end of a longer one showing.
  for (int row = first; row < place_.bottom; ++row)
    s.PutText(row, kTextLeft, std::string(kHelpColumns, ' '), attr);
  int row = first;
  for (std::string_view line : lines) {
    // Stops above the bottom border, which a longer text would otherwise overwrite.
    if (row >= place_.bottom) break;
    s.PutText(row++, kTextLeft, line.substr(0, kHelpColumns), attr);
  }
}

// The two print commands are carried out here and answered with kHandled, so the caller just reads
// the next key. kNone leaves the key to the dialog's own editing.
CommonKey SettingsDialogFrame::Classify(KeyCode key) {
  if (key == kKeyUp || key == kKeyPgUp) return CommonKey::kPrevious;
  if (key == kKeyDown || key == kKeyPgDn || key == kKeyEnter) return CommonKey::kNext;
  if (key == FunctionKey(10)) return CommonKey::kDone;
  if (key == kKeyEsc) return CommonKey::kEscape;
  const OutputCommandSet output = WireOutputCommands();
  if (key == CtrlLetter('P')) {
    output.printShownScreen();
    return CommonKey::kHandled;
  }
  if (key == CtrlLetter('O')) {
    output.copyScreen(true);
    return CommonKey::kHandled;
  }
  return CommonKey::kNone;
}

// Without a change there is no question, and the answer is kPutBack, so callers leave without
// storing. Otherwise the message comes back until F10 or Esc is pressed.
ExitChoice ConfirmSettingsExit(SettingsDialogFrame& frame) {
  if (!frame.Changed()) {
    frame.PutBack();
    return ExitChoice::kPutBack;
  }
  for (;;) {
    const KeyCode k = ShowMessage(kSaveOrUndoText);
    if (k == FunctionKey(10)) return ExitChoice::kKeep;
    if (k == kKeyEsc) {
      frame.PutBack();
      return ExitChoice::kPutBack;
    }
  }
}

}  // namespace kvx
