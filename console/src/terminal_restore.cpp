#include "console/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kvx {

namespace {

struct SignalLine {
  int sig;
  const char* line;
};

constexpr SignalLine kSignals[] = {
    {SIGINT, "kalvix: interrupted\n"},
    {SIGTERM, "kalvix: terminated\n"},
    {SIGHUP, "kalvix: the terminal hung up\n"},
    {SIGQUIT, "kalvix: quit\n"},
    {SIGSEGV, "kalvix: internal fault (segmentation fault)\n"},
    {SIGABRT, "kalvix: internal fault (aborted)\n"},
    {SIGFPE, "kalvix: internal fault (arithmetic exception)\n"},
    {SIGBUS, "kalvix: internal fault (bus error)\n"},
    {SIGILL, "kalvix: internal fault (illegal instruction)\n"},
};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Static storage only: the handler may run at any moment.
volatile sig_atomic_t g_armed = 0;
int g_fd = -1;
termios g_saved;
char g_reset[1024];
size_t g_resetLength = 0;
struct sigaction g_previous[kSignalCount];
bool g_handlersInstalled = false;
bool g_atexitInstalled = false;

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;  // the terminal may be gone: nothing more to do
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void OnSignal(int sig) {
  const bool wasArmed = g_armed != 0;
  RestoreTerminalNow();
  if (wasArmed) {
    for (const SignalLine& s : kSignals)
      if (s.sig == sig) WriteAll(STDERR_FILENO, s.line, std::strlen(s.line));
  }
  // SA_RESETHAND has put the default action back; the signal, blocked while we run, is
  // delivered again as soon as we return (a crash simply faults again).
  ::raise(sig);
}

void AtExit() { RestoreTerminalNow(); }

}  // namespace

void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes) {
  g_armed = 0;
  g_fd = fd;
  g_saved = saved;
  g_resetLength = resetBytes.size() < sizeof g_reset ? resetBytes.size() : sizeof g_reset;
  std::memcpy(g_reset, resetBytes.data(), g_resetLength);
  if (!g_handlersInstalled) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i].sig, &sa, &g_previous[i]);
    g_handlersInstalled = true;
  }
  if (!g_atexitInstalled) {
    std::atexit(AtExit);
    g_atexitInstalled = true;
  }
  g_armed = 1;
}

void DisarmTerminalRestore() {
  g_armed = 0;
  if (!g_handlersInstalled) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i].sig, &g_previous[i], nullptr);
  g_handlersInstalled = false;
}

void RestoreTerminalNow() {
  if (!g_armed) return;
  g_armed = 0;
  WriteAll(g_fd, g_reset, g_resetLength);
  ::tcsetattr(g_fd, TCSANOW, &g_saved);
}

}  // namespace kvx
