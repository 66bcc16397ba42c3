// Putting the terminal back on every way out. While armed, the terminal's saved settings
// and the bytes that switch our modes off are kept in static storage, so that a signal
// handler can restore them with nothing but tcsetattr and write (both async-signal-safe).
// SIGINT, SIGTERM, SIGHUP and SIGQUIT, and the crash signals (SIGSEGV, SIGABRT, SIGFPE,
// SIGBUS, SIGILL), restore the terminal, write one line to standard error and then end the
// process as the signal would have; exit() without a close restores it too.
#pragma once
#include <termios.h>

#include <string_view>

namespace kvx {

// Keeps fd's settings and the reset bytes, and installs the handlers (once per arming).
void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes);
// Removes the handlers and forgets the saved state (after an orderly close).
void DisarmTerminalRestore();
// Writes the reset bytes and the saved settings back now; safe inside a signal handler.
void RestoreTerminalNow();

}  // namespace kvx
