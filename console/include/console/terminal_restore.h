// Putting the terminal back on every way out. While armed, the terminal's saved settings
// and the bytes that switch our modes off are kept in static storage, so that a signal
// handler can restore them with nothing but tcsetattr and write (both async-signal-safe).
//
// SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU and the crash signals (SIGSEGV,
// SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGSYS) restore the terminal, write one line to
// standard error and then end the process as the signal would have; exit() without a close
// restores it too. SIGPIPE and SIGXFSZ are ignored, so that a write to a closed pipe or
// past the file-size limit fails with its error and takes the ordinary error path.
//
// SIGTERM and SIGHUP are only recorded: the program ends at its next key read, where the
// console restores the terminal, says why, runs the termination hook (which keeps the
// unsaved work: nothing is written from inside a handler) and ends as the signal would
// have. A second one before that ends the program at once.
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

// A descriptor written to when SIGTERM or SIGHUP is recorded, so that a wait for input
// wakes (-1: none).
void SetTerminationWakeFd(int fd);
// The recorded SIGTERM or SIGHUP, or 0.
int PendingTermination();

// What the program does before it ends on a recorded signal or a lost terminal, with the
// terminal already restored (the shell keeps the unsaved worksheets). Null: nothing.
using TerminationHook = void (*)();
void SetTerminationHook(TerminationHook hook);
// Runs the hook once (a second call does nothing).
void RunTerminationHook();

// The line the program writes to standard error when sig ends it.
std::string_view SignalLine(int sig);

// After the terminal is restored: writes the signal's line, runs the hook and ends the
// process as the signal does.
[[noreturn]] void EndOnSignal(int sig);

}  // namespace kvx
