/*
 * Shows a message on the bottom row, waits for one key or press, and puts the row, window,
 * attribute and cursor back. ShowMessageWithTools repeats this, running a tool for four keys and
 * returning the first other one.
 */
#include "windows/message_line.h"


#include "console/console.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "windows/status_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

MessageToolHooks g_tools;

constexpr uint8_t kScanK = 37, kScanD = 32;

KeyCode KeyFromPress(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::kKey) {
    KeyCode k = e.key;
    if (k.ch >= 'a' && k.ch <= 'z') k.ch = static_cast<uint8_t>(k.ch - 'a' + 'A');
    return k;
  }
  if (e.mouse.button == MouseButton::kRight) return kKeyEsc;
  if (e.mouse.button == MouseButton::kLeft && e.mouse.row == kScreenRows)
    return KeyFromStatusClick(e.mouse.col);
  return kNoKey;
}

}  // namespace

std::string MessageLineText(std::string_view text) {
  std::string line = " ";
  line += text;
  line.resize(kScreenCols, ' ');
  return line;
}

KeyCode ShowMessage(std::string_view text) {
  Console& con = TheConsole();
  con.DiscardInput();
  const int row = con.CursorRow(), col = con.CursorCol();
  const CursorShape shape = con.GetCursorShape();
  const uint8_t attr = TextAttr();
  const WindowRect window = CurrentWindow();
  const SavedRegion saved = con.Buffer().Save(kScreenRows, 1, kScreenRows, kScreenCols);

  // Our buffer never scrolls, so the 80th character goes into the last cell like the rest.
  con.Buffer().PutText(kScreenRows, 1, MessageLineText(text), Pick(kMessageAttr));
  // The text follows one blank, so 5 characters fill columns 2 to 6 and the cursor goes to column
  // 7, or to the last column for a long text.
  int end = static_cast<int>(text.size()) + 2;
  con.SetCursor(kScreenRows, end > kScreenCols ? kScreenCols : end);
  con.SetCursorShape(CursorShape::kUnderline);

  // Worked out while the message is still shown, because a click on the bottom row is turned into
  // a key by reading the word on the screen there.
  KeyCode key = KeyFromPress(NextKeyOrPress());

  con.Buffer().Restore(saved);
  // SetTextWindow moves the cursor to the window's first cell, so the saved cursor must be set
  // after it.
  SetTextWindow(window);
  SetTextAttr(attr);
  con.SetCursor(row, col);
  con.SetCursorShape(shape);
  return key;
}

void SetMessageToolHooks(MessageToolHooks hooks) { g_tools = hooks; }

KeyCode ShowMessageWithTools(std::string_view text, bool printFlavour) {
  for (;;) {
    KeyCode k = ShowMessage(text);
    if (k.ch == 15) {  // Ctrl-O
      if (g_tools.copyScreen != nullptr) g_tools.copyScreen(printFlavour);
    } else if (k.ch == 16) {  // Ctrl-P
      if (g_tools.printScreen != nullptr) g_tools.printScreen();
    } else if (k.ch == 0 && k.scan == kScanK) {
      if (g_tools.calculator != nullptr) g_tools.calculator();
    } else if (k.ch == 0 && k.scan == kScanD) {
      if (g_tools.calendar != nullptr) g_tools.calendar();
    } else {
      return k;
    }
  }
}

}  // namespace kvx
