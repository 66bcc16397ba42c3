/*
 * Shows the last message of a program that cannot go on: two lines on rows 24 and 25, then a wait
 * for a key, then a cleared screen. Printing is left to a hook that must be set beforehand; while
 * it is null, no key prints.
 */
#include "shell/fatal_error.h"

#include <cstdio>

#include "console/console.h"
#include "settings/version_text.h"

namespace kvx {

namespace {
PrintScreenHook g_printScreen = nullptr;
}

void SetPrintScreenHook(PrintScreenHook hook) { g_printScreen = hook; }

std::string FatalErrorLine(int errorNumber, uintptr_t codeAddress) {
  // The address is shown as a segment and an offset: the high and low 16 bits of the
  // lower 32 bits, upper-case hexadecimal without leading zeros.
  char text[120];
  // A code address of 0x0012000A is shown as 12:A.
  std::snprintf(text, sizeof text, "Kalvix is unable to continue.  (Error #%d at %X:%X)  Version %s",
                errorNumber, static_cast<unsigned>((codeAddress >> 16) & 0xFFFF),
                static_cast<unsigned>(codeAddress & 0xFFFF), VersionText().c_str());
  return text;
}

std::string FatalErrorPrompt() {
  return std::string(kSupportContact) + ".   Any key to print screen, or <Esc> to exit.";
}

void ShowFatalError(int errorNumber, uintptr_t codeAddress) {
  Console& console = TheConsole();
  CellBuffer& screen = console.Buffer();
  screen.Fill(24, 1, 25, kScreenCols, ' ', 0x07);
  screen.PutText(24, 1, FatalErrorLine(errorNumber, codeAddress), 0x07);
  screen.PutText(25, 1, FatalErrorPrompt(), 0x07);
  console.Flush();
  for (;;) {
    InputEvent e = console.ReadEvent();
    if (e.kind != InputEvent::Kind::kKey) continue;
    // A key of either sort ends the wait, so the screen can be printed at most once; events other
    // than keys are ignored.
    if (e.key.ch != 27 && g_printScreen != nullptr) g_printScreen();
    break;
  }
  screen.Clear(0x07);
  console.Flush();
}

}  // namespace kvx
