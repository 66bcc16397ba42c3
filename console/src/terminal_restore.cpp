/*
 * Puts the terminal back as it was when the process ends through exit, a fatal signal or a crash.
 * Arming copies the descriptor, the saved termios and the reset bytes into static storage and sets
 * a disposition for each signal in the table; disarming reinstates the earlier ones. Most fatal
 * signals restore the terminal, print one line and end the process by that same signal. TERM and
 * HUP are first noted for PendingTermination, with a byte to a wake descriptor, so the program can
 * leave in order through EndOnSignal, which runs the termination hook.
 */
#include "console/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kvx {

namespace {

enum class Action { kRestoreAndEnd, kRecord, kIgnore };

struct SignalRow {
  int sig;
  Action action;
  const char* line;
};

constexpr SignalRow kSignals[] = {
    {SIGINT, Action::kRestoreAndEnd, "kalvix: interrupted\n"},
    {SIGTERM, Action::kRecord, "kalvix: terminated\n"},
    {SIGHUP, Action::kRecord, "kalvix: the terminal hung up\n"},
    {SIGQUIT, Action::kRestoreAndEnd, "kalvix: quit\n"},
    {SIGUSR1, Action::kRestoreAndEnd, "kalvix: ended by user signal 1\n"},
    {SIGUSR2, Action::kRestoreAndEnd, "kalvix: ended by user signal 2\n"},
    {SIGALRM, Action::kRestoreAndEnd, "kalvix: ended by an alarm\n"},
    {SIGXCPU, Action::kRestoreAndEnd, "kalvix: CPU time limit reached\n"},
    {SIGSEGV, Action::kRestoreAndEnd, "kalvix: internal fault (segmentation fault)\n"},
    {SIGABRT, Action::kRestoreAndEnd, "kalvix: internal fault (aborted)\n"},
    {SIGFPE, Action::kRestoreAndEnd, "kalvix: internal fault (arithmetic exception)\n"},
    {SIGBUS, Action::kRestoreAndEnd, "kalvix: internal fault (bus error)\n"},
    {SIGILL, Action::kRestoreAndEnd, "kalvix: internal fault (illegal instruction)\n"},
    {SIGTRAP, Action::kRestoreAndEnd, "kalvix: internal fault (trap)\n"},
    {SIGSYS, Action::kRestoreAndEnd, "kalvix: internal fault (bad system call)\n"},
    {SIGPIPE, Action::kIgnore, ""},
    {SIGXFSZ, Action::kIgnore, ""},
};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Static storage only: the handler may run at any moment.
volatile sig_atomic_t g_armed = 0;
// Holds the number of the first TERM or HUP. Nothing sets it back to 0, so a later one of either
// kind takes the immediate way out.
volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_wakeFd = -1;
int g_fd = -1;
termios g_saved;
char g_reset[1024];
size_t g_resetLength = 0;
// Indexed like kSignals: entry i is the disposition that row i's signal had before arming.
struct sigaction g_previous[kSignalCount];
bool g_handlersInstalled = false;
// Separate from g_handlersInstalled because std::atexit cannot be undone: arming again after a
// disarm must not register AtExit twice.
bool g_atexitInstalled = false;
TerminationHook g_hook = nullptr;
bool g_hookRan = false;

// write() may take fewer bytes than asked: with 50 to send and 30 taken, p moves on by 30 and the
// loop sends the other 20. It is callable from a signal handler.
void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // the terminal may be gone: nothing more to do
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void OnSignal(int sig) {
  // Read before the restore, which clears the flag; otherwise the line would not be printed.
  const bool wasArmed = g_armed != 0;
  RestoreTerminalNow();
  if (wasArmed) {
    const std::string_view line = SignalLine(sig);
    WriteAll(STDERR_FILENO, line.data(), line.size());
  }
  // SA_RESETHAND has put the default action back; the signal, blocked while we run, is
  // delivered again as soon as we return (a crash simply faults again).
  ::raise(sig);
}

// TERM and HUP: noted for the key loop; a second one while the first waits ends it now.
void OnRecordedSignal(int sig) {
  const int saved = errno;
  // This handler is installed without SA_RESETHAND, so the default action has to be set by hand;
  // otherwise the raise in OnSignal would lead back here.
  if (g_pending != 0) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_DFL;
    sigaction(sig, &sa, nullptr);
    OnSignal(sig);
    return;
  }
  // Set before the write, so that a loop woken by the byte already finds the number.
  g_pending = sig;
  if (g_wakeFd >= 0) {
    const char c = 2;
    ssize_t n = ::write(g_wakeFd, &c, 1);
    (void)n;
  }
  errno = saved;
}

void AtExit() { RestoreTerminalNow(); }

}  // namespace

void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes) {
  // Disarmed while the saved state changes: a signal in between must not restore from half-copied
  // data.
  g_armed = 0;
  g_fd = fd;
  g_saved = saved;
  g_resetLength = resetBytes.size() < sizeof g_reset ? resetBytes.size() : sizeof g_reset;
  std::memcpy(g_reset, resetBytes.data(), g_resetLength);
  // Skipped when arming again without a disarm: a second pass would store our own handlers in
  // g_previous and lose the earlier ones.
  if (!g_handlersInstalled) {
    for (int i = 0; i < kSignalCount; ++i) {
      struct sigaction sa;
      std::memset(&sa, 0, sizeof sa);
      sigemptyset(&sa.sa_mask);
      switch (kSignals[i].action) {
        case Action::kRestoreAndEnd:
          sa.sa_handler = OnSignal;
          sa.sa_flags = SA_RESETHAND;
          break;
        case Action::kRecord:
          sa.sa_handler = OnRecordedSignal;
          sa.sa_flags = SA_RESTART;
          break;
        // A write to a closed pipe or past the file size limit then fails with an error instead of
        // ending the process.
        case Action::kIgnore: sa.sa_handler = SIG_IGN; break;
      }
      sigaction(kSignals[i].sig, &sa, &g_previous[i]);
    }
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
  // Cleared first, so a signal during the write, or AtExit later, does not restore a second time.
  g_armed = 0;
  WriteAll(g_fd, g_reset, g_resetLength);
  ::tcsetattr(g_fd, TCSANOW, &g_saved);
}

void SetTerminationWakeFd(int fd) { g_wakeFd = fd; }
int PendingTermination() { return g_pending; }

void SetTerminationHook(TerminationHook hook) { g_hook = hook; }

void RunTerminationHook() {
  if (g_hookRan || g_hook == nullptr) return;
  // Set before the call, so a hook that comes back here does not run again.
  g_hookRan = true;
  g_hook();
}

std::string_view SignalLine(int sig) {
  for (const SignalRow& s : kSignals)
    if (s.sig == sig) return s.line;
  return "kalvix: ended by a signal\n";
}

void EndOnSignal(int sig) {
  const std::string_view line = SignalLine(sig);
  WriteAll(STDERR_FILENO, line.data(), line.size());
  // No handler of ours may catch the signal again while the work is kept.
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = SIG_IGN;
  sigaction(sig, &sa, nullptr);
  RunTerminationHook();
  // The raise needs the default action and an unblocked signal; a blocked one would stay pending.
  sa.sa_handler = SIG_DFL;
  sigaction(sig, &sa, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  // Reached if the signal did not end the process: SIGTERM, 15, gives status 143.
  std::_Exit(128 + sig);
}

}  // namespace kvx
