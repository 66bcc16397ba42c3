/*
 * Runs a program on a pty it does not share with the test's own terminal and keeps an emulated
 * screen of what the program draws. Start forks the program and sets up the emulator. From then on
 * output moves only when the test calls Pump, directly or through the waiting methods: Pump reads
 * the master side and feeds the emulator, whose callbacks update the frame number, cursor, title,
 * bells and mouse mode in the session. Cell and the text readers built on it therefore show the
 * screen as of the last pump. There is no background thread, so the session's fields need no
 * locking.
 */
#include "terminal_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

extern char** environ;

namespace kvx {

namespace {

// Deadlines are taken from the monotonic clock, so setting the system time during a test neither
// shortens nor stretches a wait. 2 s and 345,678,901 ns give 2345.
int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Picks the sequence length from the size of the code point, then cuts it into groups of six bits
// from the top. U+2550 takes the three-byte branch and becomes E2 95 90.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The master is non-blocking, so a full pty buffer gives EAGAIN; the loop then waits up to 100 ms
// for room and tries again. A short write continues with the remainder, and any other error drops
// what is left without telling the caller.
void WriteAll(int fd, std::string_view s) {
  while (!s.empty()) {
    ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;
    s.remove_prefix(static_cast<size_t>(n));
  }
}

int PaletteIndex(const VTermColor& c, bool foreground) {
  // This has to be tested first: a default colour also carries an ordinary colour value, and would
  // otherwise be reported as an index or as -2.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return -2;  // a direct RGB colour: not one a palette-driven program sends
}

}  // namespace

// Callbacks for a C library, so they are static and get the session back through the user pointer.
// The struct stays outside the unnamed namespace because the session's friend declaration names it
// in kvx.
struct TerminalCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* t = static_cast<TerminalSession*>(user);
    if (prop == VTERM_PROP_TITLE && val->string != nullptr) {
      t->title_ = val->string;
      unsigned n = 0;
      // "kvx-frame 12" sets the frame to 12; a title of another form changes title_ only, so the
      // waits on frames ignore it.
      if (std::sscanf(val->string, "kvx-frame %u", &n) == 1) t->frame_ = n;
    } else if (prop == VTERM_PROP_MOUSE) {
      t->mouseMode_ = val->number;
    } else if (prop == VTERM_PROP_CURSORVISIBLE) {
      t->cursorVisible_ = val->boolean != 0;
    }
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<TerminalSession*>(user)->bells_;
    return 1;
  }
  static int MoveCursor(VTermPos pos, VTermPos, int, void* user) {
    auto* t = static_cast<TerminalSession*>(user);
    t->cursorRow_ = pos.row;
    t->cursorCol_ = pos.col;
    return 1;
  }
  static void Output(const char* s, size_t len, void* user) {
    // Answers the program asked the terminal for (device attributes and the like).
    WriteAll(static_cast<TerminalSession*>(user)->master_, std::string_view(s, len));
  }
};

namespace {
// The entries are positional and must keep the order of the library's struct. The emulator keeps a
// pointer to this table, so it must outlive every session.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr,                           // damage
    nullptr,                           // moverect
    TerminalCallbacks::MoveCursor,     // movecursor
    TerminalCallbacks::SetTermProp,    // settermprop
    TerminalCallbacks::Bell,           // bell
    nullptr,                           // resize
    nullptr,                           // sb_pushline
    nullptr,                           // sb_popline
};
}  // namespace

TerminalSession::~TerminalSession() {
  // The program must be dead before its settings directory goes, or it could write there during
  // the removal.
  Stop();
  std::error_code ec;
  if (!ownConfigHome_.empty()) std::filesystem::remove_all(ownConfigHome_, ec);
}

bool TerminalSession::Start(const std::vector<std::string>& argv, const TerminalOptions& o,
                            std::string* error) {
  if (argv.empty()) return *error = "no program", false;
  rows_ = o.rows;
  cols_ = o.cols;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return *error = "openpty failed", false;
  // Keeps these two descriptors from leaking into the program; the copies dup2 makes in the child
  // do not inherit the flag.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  sttyAtStart_ = SttySettings();

  // The environment is prepared before fork: the child only execs.
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq != nullptr) env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
  }
  // Curses programs let these variables override the size of the terminal, which would hide the
  // pty's own size.
  env.erase("LINES");
  env.erase("COLUMNS");
  env["TERM"] = o.term;
  if (o.configHome.empty() && ownConfigHome_.empty()) {
    char tmpl[] = "/tmp/kvx-config-XXXXXX";
    if (mkdtemp(tmpl) != nullptr) ownConfigHome_ = tmpl;
  }
  configHome_ = o.configHome.empty() ? ownConfigHome_ : o.configHome;
  env["XDG_CONFIG_HOME"] = configHome_;
  // The caller's entries go in last and win, even over XDG_CONFIG_HOME, which is why configHome_
  // is read back from the map afterwards.
  for (const auto& [k, v] : o.env) env[k] = v;
  if (const auto it = env.find("XDG_CONFIG_HOME"); it != env.end()) configHome_ = it->second;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  // Pointers are taken only once the vector of strings is complete, since growing it could move
  // the characters they point to.
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (std::string& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) return *error = "fork failed", false;
  if (pid_ == 0) {
    // Only a session leader without a terminal can take the pty as its controlling one, and that
    // is what delivers SIGWINCH and Ctrl-C to the program.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    // A failed chdir or execve shows up as exit status 126 or 127 in WaitExit, not as a false
    // return from Start.
    if (!o.workDir.empty() && chdir(o.workDir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, TerminalCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);
  return true;
}

void TerminalSession::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (vt_ != nullptr) vterm_free(vt_);
  vt_ = nullptr;
  screen_ = nullptr;
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void TerminalSession::Send(std::string_view bytes) { WriteAll(master_, bytes); }

// SGR reports give the column before the row: a left press at row 5, column 10 is sent as ESC [ <
// 0 ; 10 ; 5 M, and its release ends in m.
void TerminalSession::SendMouse(int row, int col, bool pressed, int button) {
  char seq[48];
  std::snprintf(seq, sizeof seq, "\033[<%d;%d;%d%c", button, col, row, pressed ? 'M' : 'm');
  Send(seq);
}

// With time left, returns after the first chunk, so callers can recheck their condition at once.
// With a timeout of 0 it keeps reading until nothing is waiting.
void TerminalSession::Pump(int timeoutMs) {
  if (master_ < 0) return;
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    pollfd p{master_, POLLIN, 0};
    const int64_t left = end - NowMs();
    int r = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
    if (r <= 0) return;
    char buf[8192];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return;
    bytes_ += static_cast<uint64_t>(n);
    if (keepBytes_) received_.append(buf, static_cast<size_t>(n));
    vterm_input_write(vt_, buf, static_cast<size_t>(n));
    if (left <= 0) continue;  // drain what is already there, then return
    return;
  }
}

void TerminalSession::Settle(int quietMs, int timeoutMs) {
  const int64_t end = NowMs() + timeoutMs;
  uint64_t seen = bytes_;
  int64_t quietSince = NowMs();
  while (NowMs() < end) {
    Pump(10);
    if (bytes_ != seen) {
      seen = bytes_;
      quietSince = NowMs();
    } else if (NowMs() - quietSince >= quietMs) {
      return;
    }
  }
}

bool TerminalSession::WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    // Tested before the deadline, so a timeout of 0 still checks once.
    if (pred()) return true;
    const int64_t left = end - NowMs();
    if (left <= 0) return false;
    Pump(static_cast<int>(left < 20 ? left : 20));
  }
}

bool TerminalSession::WaitForFrameAfter(uint32_t after, int timeoutMs) {
  return WaitUntil([&] { return frame_ > after; }, timeoutMs);
}

bool TerminalSession::SendAndWaitFrame(std::string_view bytes, int timeoutMs) {
  // Takes in frames already waiting, so that they raise `before` and are not mistaken for the
  // answer to these bytes.
  Pump(0);
  const uint32_t before = frame_;
  Send(bytes);
  return WaitForFrameAfter(before, timeoutMs);
}

bool TerminalSession::WaitForText(int row, std::string_view text, int timeoutMs) {
  return WaitUntil([&] { return RowText(row).find(text) != std::string::npos; }, timeoutMs);
}

void TerminalSession::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  // The emulator changes size first, so the redraw that SIGWINCH causes lands on a screen of the
  // new size.
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the program
}

TerminalCell TerminalSession::Cell(int row, int col) const {
  TerminalCell out;
  // Outside the screen the text is empty, unlike the blank of an empty cell. Before Start both
  // sizes are 0, so this also keeps screen_ from being used while null.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return out;
  VTermScreenCell c;
  VTermPos pos{row - 1, col - 1};
  vterm_screen_get_cell(screen_, pos, &c);
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) AppendUtf8(out.text, c.chars[i]);
  if (out.text.empty()) out.text = " ";
  out.fg = PaletteIndex(c.fg, true);
  out.bg = PaletteIndex(c.bg, false);
  out.bold = c.attrs.bold;
  out.blink = c.attrs.blink;
  out.reverse = c.attrs.reverse;
  out.underline = c.attrs.underline != 0;
  return out;
}

std::string TerminalSession::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= cols_; ++c) s += Cell(row, c).text;
  return s;
}

std::vector<std::string> TerminalSession::ScreenText() const {
  std::vector<std::string> lines;
  for (int r = 1; r <= rows_; ++r) lines.push_back(RowText(r));
  return lines;
}

std::pair<int, int> TerminalSession::Cursor() const { return {cursorRow_ + 1, cursorCol_ + 1}; }

void TerminalSession::Signal(int sig) {
  // Without the check, a pid of -1 would make kill signal every process the user may signal.
  if (pid_ > 0) kill(pid_, sig);
}

bool TerminalSession::WaitExit(int* status, int timeoutMs) {
  if (pid_ <= 0) return false;
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    // Output is read between the checks because a program blocked on a full pty could not reach
    // its exit.
    Pump(10);
    pid_t r = waitpid(pid_, status, WNOHANG);
    if (r == pid_) {
      // Marks the program as reaped, so Stop does not kill or wait for a pid that may since belong
      // to another process.
      pid_ = -1;
      Pump(0);
      return true;
    }
    if (NowMs() >= end) return false;
  }
}

std::string TerminalSession::SttySettings() const {
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(slave_, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execlp("stty", "stty", "-g", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The read loop below ends only when no write end is open, so the parent's copy must be closed
  // first.
  close(out[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status;
  waitpid(pid, &status, 0);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace kvx
