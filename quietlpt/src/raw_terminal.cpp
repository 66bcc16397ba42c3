/*
 * Switches a terminal to raw mode and back, with the saved mode shared between the object and a
 * signal handler. The constructor saves the mode, publishes the descriptor and installs the
 * handlers before it switches, so a signal arriving in between already finds what to restore.
 */
#include "quietlpt/raw_terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace kvx {

namespace {

// One terminal per process; the handler reads these and nothing else.
struct termios g_saved;
volatile sig_atomic_t g_savedFd = -1;

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGABRT};

// Once the default action is back, raising the signal again ends the process by that signal, so
// its parent sees the true cause.
void RestoreAndDie(int sig) {
  if (g_savedFd >= 0) ::tcsetattr(g_savedFd, TCSAFLUSH, &g_saved);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

RawTerminal::RawTerminal(int fd) : fd_(fd) {
  // Fails when fd is no terminal; the object then stays inactive and no handler is installed.
  if (::tcgetattr(fd, &g_saved) != 0) return;
  struct termios raw = g_saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_savedFd = fd;
  for (int sig : kEndingSignals) ::signal(sig, RestoreAndDie);
  if (::tcsetattr(fd, TCSAFLUSH, &raw) != 0) {
    g_savedFd = -1;
    return;
  }
  active_ = true;
}

RawTerminal::~RawTerminal() {
  if (!active_) return;
  ::tcsetattr(fd_, TCSAFLUSH, &g_saved);
  g_savedFd = -1;
  for (int sig : kEndingSignals) ::signal(sig, SIG_DFL);
}

}  // namespace kvx
