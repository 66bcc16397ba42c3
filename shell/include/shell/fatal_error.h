// The screen shown when the program meets an internal fault it cannot continue from: the
// error number, where it happened and the version on row 24, the support contact and the
// choice to print the screen on row 25. Any key but Esc prints the screen; then the screen
// is cleared and the program ends.
#pragma once
#include <cstdint>
#include <string>

namespace kvx {

inline constexpr const char* kSupportContact = "Kalvix Support, 555-0142";

// Row 24's text for an error number and a code address.
std::string FatalErrorLine(int errorNumber, uintptr_t codeAddress);
// Row 25's text.
std::string FatalErrorPrompt();

// A hook the printing module fills in: prints the screen on the current printer.
using PrintScreenHook = void (*)();
void SetPrintScreenHook(PrintScreenHook hook);

// Shows the screen, waits for the key, clears the screen. The caller then ends the program.
void ShowFatalError(int errorNumber, uintptr_t codeAddress);

}  // namespace kvx
