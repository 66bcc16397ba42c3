// The terminal back end. ncursesw sets the terminal up, loads its description and gives
// it back; the cells go out through our own painter, which keeps the terminal's picture
// and attributes from one flush to the next and sends only what differs (the library's
// update would reset the attributes at the end of every one). Input is read from the
// terminal as bytes and decoded by the pure InputDecoder, so that every key, the extended
// keyboard protocols and the mouse reports take one tested road whatever the terminal
// description says.
#include "console/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "console/attribute_style.h"
#include "console/cp437.h"
#include "console/dos_keys.h"
#include "console/event_log.h"
#include "console/input_decoder.h"
#include "console/key_modes.h"
#include "console/terminal_painter.h"
#include "console/terminal_restore.h"

namespace kvx {

namespace {

// Modes we switch on, and their way back. 1036: Alt sends Esc-prefixed keys rather than
// 8-bit characters; 1000/1006: button presses and releases in SGR form. The key protocols
// that tell apart the keys a plain terminal sends alike (console/key_modes.h) are switched
// on only where the terminal answered that it knows them.
constexpr char kMetaOn[] = "\033[?1036h";
constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kModesOff[] = "\033[?1002l\033[?1000l\033[?1006l\033[?1036l";
// How long the start waits for the terminal's answers at most (a terminal that answers
// nothing at all).
constexpr int kKeyModeAnswerMs = 200;

std::string ModesOff(const KeyModes& keys) { return std::string(kModesOff) + KeyModesOff(keys); }

volatile sig_atomic_t g_winch = 0;
int g_winchPipe[2] = {-1, -1};
bool g_open = false;  // one terminal console at a time

void OnWinch(int) {
  const int saved = errno;
  g_winch = 1;
  if (g_winchPipe[1] >= 0) {
    const char c = 1;
    ssize_t n = ::write(g_winchPipe[1], &c, 1);
    (void)n;
  }
  errno = saved;
}

bool LeavesWhileTooSmall(const InputEvent& e) {
  if (e.kind != InputEvent::Kind::kKey) return false;
  constexpr uint8_t kAltXScan = 45;
  const uint8_t ch = e.key.ch;
  return (ch == 0 && e.key.scan == kAltXScan) || ch == 27 || ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N';
}

uint64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// A string of the description, its padding ("$<5>", delays for terminals of old that we
// write without) taken out.
std::string Cap(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/') ++q;
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

TerminalCaps DescriptionCaps() {
  TerminalCaps c;
  c.cup = Cap("cup"), c.hpa = Cap("hpa"), c.vpa = Cap("vpa");
  c.cuf = Cap("cuf"), c.cub = Cap("cub"), c.cuu = Cap("cuu"), c.cud = Cap("cud");
  c.cuf1 = Cap("cuf1"), c.cub1 = Cap("cub1"), c.cuu1 = Cap("cuu1"), c.cr = Cap("cr");
  c.clear = Cap("clear"), c.sgr0 = Cap("sgr0"), c.bold = Cap("bold"), c.blink = Cap("blink");
  c.rev = Cap("rev"), c.smul = Cap("smul"), c.setaf = Cap("setaf"), c.setab = Cap("setab");
  c.civis = Cap("civis"), c.cnorm = Cap("cnorm"), c.cvvis = Cap("cvvis");
  c.smam = Cap("smam"), c.rmam = Cap("rmam");
  c.smacs = Cap("smacs"), c.rmacs = Cap("rmacs"), c.acsc = Cap("acsc");
  c.am = tigetflag("am") > 0;
  c.xenl = tigetflag("xenl") > 0;
  return c;
}

bool EnvIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v != nullptr && std::strcmp(v, value) == 0;
}

void WriteRaw(std::string_view s) {
  while (!s.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s.remove_prefix(static_cast<size_t>(n));
  }
}

// The terminal description's own key strings, for terminals whose keys the decoder's
// grammar does not know (the decoder refuses any it already decodes). Function keys are
// numbered as ncurses does: kf1-12 plain, 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift,
// 49-60 Alt, 61-63 Alt+Shift; the extended names carry the xterm modifier parameter.
void AddDescriptionKeys(InputDecoder& decoder) {
  auto add = [&](const std::string& seq, NamedKey k, uint8_t mods) {
    if (!seq.empty()) decoder.AddSequence(seq, DosKeyFor(k, mods), ShiftByteFor(mods));
  };
  static constexpr uint8_t kGroupMods[] = {0, kModShift, kModCtrl, kModCtrl | kModShift, kModAlt,
                                           kModAlt | kModShift};
  for (int n = 1; n <= 63; ++n) {
    std::string name = "kf" + std::to_string(n);
    add(Cap(name.c_str()), static_cast<NamedKey>((n - 1) % 12), kGroupMods[(n - 1) / 12]);
  }
  struct Plain {
    const char* cap;
    NamedKey key;
    uint8_t mods;
  };
  static constexpr Plain kPlain[] = {
      {"kcuu1", NamedKey::kUp, 0},     {"kcud1", NamedKey::kDown, 0},  {"kcuf1", NamedKey::kRight, 0},
      {"kcub1", NamedKey::kLeft, 0},   {"khome", NamedKey::kHome, 0},  {"kend", NamedKey::kEnd, 0},
      {"kpp", NamedKey::kPgUp, 0},     {"knp", NamedKey::kPgDn, 0},    {"kich1", NamedKey::kIns, 0},
      {"kdch1", NamedKey::kDel, 0},    {"kent", NamedKey::kEnter, 0},  {"kcbt", NamedKey::kTab, kModShift},
      {"kri", NamedKey::kUp, kModShift}, {"kind", NamedKey::kDown, kModShift},
  };
  for (const Plain& p : kPlain) add(Cap(p.cap), p.key, p.mods);
  struct Extended {
    const char* base;
    NamedKey key;
  };
  static constexpr Extended kExtended[] = {
      {"LFT", NamedKey::kLeft}, {"RIT", NamedKey::kRight}, {"UP", NamedKey::kUp},
      {"DN", NamedKey::kDown},  {"HOM", NamedKey::kHome},  {"END", NamedKey::kEnd},
      {"PRV", NamedKey::kPgUp}, {"NXT", NamedKey::kPgDn},  {"IC", NamedKey::kIns},
      {"DC", NamedKey::kDel},
  };
  for (const Extended& x : kExtended) {
    add(Cap((std::string("k") + x.base).c_str()), x.key, kModShift);
    for (int m = 2; m <= 8; ++m) {
      const int bits = m - 1;
      uint8_t mods = 0;
      if (bits & 1) mods |= kModShift;
      if (bits & 2) mods |= kModAlt;
      if (bits & 4) mods |= kModCtrl;
      add(Cap((std::string("k") + x.base + std::to_string(m)).c_str()), x.key, mods);
    }
  }
}

class TerminalConsole final : public Console {
 public:
  ~TerminalConsole() override { Close(); }

  bool Open(std::string* error, bool colour);

  void Flush() override;
  InputEvent ReadEvent() override;
  // Asks which key protocols the terminal knows and reads its answers; keys typed meanwhile
  // go to the decoder.
  void AskKeyModes();
  bool EventWaiting() override;
  bool PeekEvent(InputEvent& event) override;
  void DiscardInput() override;
  void Tone(int hz, int ms) override;
  uint32_t Hundredths() override { return static_cast<uint32_t>((MonotonicMs() - startMs_) / 10); }
  bool ColorCapable() const override { return color_; }
  bool MousePresent() const override { return mouse_; }
  void SetMouseMotion(bool on) override;

 private:
  void Close();
  void ReleaseTerminal();
  bool Pump(int timeoutMs);
  void HandleResize();
  void CheckSize(bool reportResize);
  void ShowEnlargeRequest(int rows, int cols);
  void Repaint();
  bool ApplyCursor(bool cellsDrawn);
  void FrameMark();
  void Send();
  [[noreturn]] void InputClosed();
  [[noreturn]] void EndOnTermination(int sig);

  SCREEN* screen_ = nullptr;
  std::unique_ptr<TerminalPainter> painter_;
  InputDecoder decoder_;
  std::deque<InputEvent> queue_;
  EventLog log_;
  ColorDepth depth_ = ColorDepth::kMono;
  bool color_ = false, mouse_ = false, linuxConsole_ = false;
  KeyModes keyModes_;  // the key protocols switched on
  GlyphSet glyphs_ = GlyphSet::kUnicode;
  bool frameMark_ = false, haveShapes_ = false, tooSmall_ = false, vgaPalette_ = false;
  std::string shapeSet_;  // the cursor-style capability, with its parameter
  uint64_t startMs_ = 0;
  uint32_t frames_ = 0;
  bool cursorKnown_ = false;
  int shownRow_ = 0, shownCol_ = 0;
  CursorShape shownShape_ = CursorShape::kUnderline;
  struct sigaction oldWinch_ {};
};

bool TerminalConsole::Open(std::string* error, bool colour) {
  if (g_open) return *error = "the terminal is already in use", false;
  if (!isatty(STDIN_FILENO)) return *error = "standard input is not a terminal", false;
  if (!isatty(STDOUT_FILENO)) return *error = "standard output is not a terminal", false;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return *error = "TERM is not set", false;
  linuxConsole_ = std::strncmp(term, "linux", 5) == 0;

  // Only the character type follows the user's locale: numbers are formatted and parsed
  // the same everywhere, as the stored files require.
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);

  termios saved;
  if (tcgetattr(STDOUT_FILENO, &saved) != 0) return *error = "cannot read the terminal settings", false;

  // Our handlers go in before the library starts, so it keeps out of SIGINT, SIGTERM and
  // SIGWINCH; the full reset bytes are known once the description is loaded.
  if (pipe2(g_winchPipe, O_NONBLOCK | O_CLOEXEC) != 0) return *error = "cannot create a pipe", false;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnWinch;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &oldWinch_);
  ArmTerminalRestore(STDOUT_FILENO, saved, ModesOff(keyModes_));
  SetTerminationWakeFd(g_winchPipe[1]);

  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr || Cap("cup").empty()) {
    ReleaseTerminal();
    *error = std::string("the terminal type \"") + term + "\" cannot be used full-screen";
    return false;
  }
  g_open = true;
  std::string resetCaps;
  for (const char* cap : {"sgr0", "cnorm", "Se", "rmkx", "oc", "rmcup"}) resetCaps += Cap(cap);
  ArmTerminalRestore(STDOUT_FILENO, saved, ModesOff(keyModes_) + resetCaps);

  // Raw, so that Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q, Ctrl-\ and Ctrl-V reach the program as
  // keys (they are all commands here) instead of signals and flow control.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);  // the keypad-transmit mode makes the keys match the description
  set_escdelay(static_cast<int>(InputDecoder::kEscDelayMs));
  typeahead(-1);  // never stop a repaint half-way because a key is waiting
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  color_ = colour && has_colors();
  if (color_) {
    start_color();
    use_default_colors();  // the start-up clear in the terminal's own colours
  }
  depth_ = DepthFor(color_, color_ ? COLORS : 0, color_ ? COLOR_PAIRS : 0);
  // The DOS look as it was: the sixteen colours at their VGA values where the terminal's
  // palette can be set (it is given back at the end: "oc" is among the reset bytes).
  vgaPalette_ = depth_ == ColorDepth::k16 && SetsVgaPalette(COLORS, can_change_color(), std::getenv("COLORTERM"));
  if (vgaPalette_) {
    for (int dos = 0; dos < 16; ++dos) {
      const Rgb c = VgaColor(dos);
      init_color(static_cast<short>(CursesColorForDos(dos)), static_cast<short>(CursesLevel(c.r)),
                 static_cast<short>(CursesLevel(c.g)), static_cast<short>(CursesLevel(c.b)));
    }
  }
  haveShapes_ = !Cap("Ss").empty();
  glyphs_ = ChooseGlyphSet(codeset, !Cap("acsc").empty(), EnvIs("KALVIX_ASCII", "1"));
  mouse_ = !EnvIs("KALVIX_NOMOUSE", "1") && !linuxConsole_ && !Cap("kmous").empty();
  painter_ = std::make_unique<TerminalPainter>(DescriptionCaps(), depth_, glyphs_);
  AddDescriptionKeys(decoder_);

  refresh();  // the start-up strings (alternate screen, keypad mode) go out first
  WriteRaw(kMetaOn);
  if (mouse_) WriteRaw(kMouseOn);
  // The Linux console has neither protocol and might misread the questions.
  if (!linuxConsole_) {
    AskKeyModes();
    WriteRaw(KeyModesOn(keyModes_));
    ArmTerminalRestore(STDOUT_FILENO, saved, ModesOff(keyModes_) + resetCaps);
  }

  startMs_ = MonotonicMs();
  frameMark_ = EnvIs("KALVIX_FRAME_MARK", "1");
  log_.Open(std::getenv("KALVIX_KEYLOG"));
  buffer_.MarkAllDirty();
  CheckSize(false);
  return true;
}

void TerminalConsole::Close() {
  if (screen_ == nullptr) return;
  painter_->ResetAttributes();
  painter_->SetCursorLook(CursorLook::kNormal);
  Send();
  WriteRaw(ModesOff(keyModes_));
  WriteRaw(Cap("Se"));
  if (vgaPalette_) WriteRaw(Cap("oc"));  // the terminal's own palette back
  ReleaseTerminal();
}

// Undoes what Open set up, from the library's screen (when there is one) back to the
// handlers and the wake-up pipe; a failed Open and Close end the same way.
void TerminalConsole::ReleaseTerminal() {
  if (screen_ != nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  DisarmTerminalRestore();
  SetTerminationWakeFd(-1);
  sigaction(SIGWINCH, &oldWinch_, nullptr);
  ::close(g_winchPipe[0]);
  ::close(g_winchPipe[1]);
  g_winchPipe[0] = g_winchPipe[1] = -1;
  g_open = false;
}

// The work of the run is kept (the termination hook) once the terminal is given back.
void TerminalConsole::InputClosed() {
  Close();
  std::fputs("kalvix: the terminal closed\n", stderr);
  RunTerminationHook();
  std::exit(1);
}

void TerminalConsole::EndOnTermination(int sig) {
  Close();
  EndOnSignal(sig);
}

// Reads what the terminal sent within timeoutMs (-1: wait), follows a resize, and queues
// the decoded events. Returns true when bytes were read.
bool TerminalConsole::Pump(int timeoutMs) {
  if (screen_ == nullptr) return false;  // closed: the program is on its way out
  if (const int sig = PendingTermination(); sig != 0) EndOnTermination(sig);
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_winchPipe[0], POLLIN, 0}};
  int r = ::poll(fds, 2, timeoutMs);
  if (const int sig = PendingTermination(); sig != 0) EndOnTermination(sig);
  bool read = false;
  if (r > 0 && (fds[1].revents & POLLIN)) {
    char sink[64];
    while (::read(g_winchPipe[0], sink, sizeof sink) > 0) {
    }
  }
  HandleResize();
  if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buf[4096];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), static_cast<uint32_t>(MonotonicMs()));
      read = true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      InputClosed();
    }
  }
  InputEvent e;
  while (decoder_.Next(static_cast<uint32_t>(MonotonicMs()), &e)) {
    // Nothing can be seen to act on: keys are dropped, but for the way out (Alt-X) and the
    // answers to its questions. Ctrl-C is a worksheet command here, not a way out.
    if (tooSmall_ && !LeavesWhileTooSmall(e)) continue;
    if (e.kind == InputEvent::Kind::kMouse) {
      const bool outside = !CellBuffer::InRange(e.mouse.row, e.mouse.col);
      if (outside && e.mouse.pressed && !e.mouse.motion) continue;
      e.mouse.row = std::clamp(e.mouse.row, 1, kScreenRows);
      e.mouse.col = std::clamp(e.mouse.col, 1, kScreenCols);
    }
    log_.Append(e);
    queue_.push_back(e);
  }
  return read;
}

void TerminalConsole::HandleResize() {
  if (!g_winch) return;
  g_winch = 0;
  CheckSize(true);
}

void TerminalConsole::CheckSize(bool reportResize) {
  int rows = LINES, cols = COLS;
  winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  if (rows != LINES || cols != COLS) resizeterm(rows, cols);
  if (rows < kScreenRows || cols < kScreenCols) {
    tooSmall_ = true;
    ShowEnlargeRequest(rows, cols);
    return;
  }
  tooSmall_ = false;
  Repaint();
  if (reportResize) {
    InputEvent e;
    e.kind = InputEvent::Kind::kResize;
    log_.Append(e);
    queue_.push_back(e);
  }
}

void TerminalConsole::ShowEnlargeRequest(int rows, int cols) {
  char now[48];
  std::snprintf(now, sizeof now, "(it is now %d x %d)", cols, rows);
  const std::string lines[] = {"Please enlarge the terminal", "to at least 80 x 25", now, "",
                               "(Alt-X, then Y, leaves Kalvix)"};
  painter_->ClearScreen();
  for (int i = 0; i < 5; ++i) {
    const int len = static_cast<int>(lines[i].size());
    const int row = std::max(0, rows / 2 - 1 + i);
    if (row >= rows) break;
    if (len == 0) continue;
    painter_->PlainText(row + 1, std::max(0, (cols - len) / 2) + 1,
                        std::string_view(lines[i]).substr(0, static_cast<size_t>(cols)));
  }
  painter_->SetCursorLook(CursorLook::kHidden);
  cursorKnown_ = false;
  FrameMark();
  Send();
}

// The whole screen again from the buffer: after a resize the terminal's picture cannot be
// trusted.
void TerminalConsole::Repaint() {
  painter_->ClearScreen();
  buffer_.MarkAllDirty();
  cursorKnown_ = false;
  const bool drawn = painter_->Paint(buffer_);
  buffer_.ClearDirty();
  ApplyCursor(drawn);
  FrameMark();
  Send();
}

void TerminalConsole::Flush() {
  if (screen_ == nullptr) return;
  HandleResize();
  if (tooSmall_) return;  // the buffer keeps its changes for the repaint
  // A frame for every change to the buffer, even one that ends as the terminal already
  // shows it: the frame marks count flushes that changed something, as they always have.
  const bool drawn = buffer_.AnyDirty();
  painter_->Paint(buffer_);
  buffer_.ClearDirty();
  const bool moved = ApplyCursor(drawn);
  if (drawn || moved) FrameMark();
  Send();
}

// One write a frame, so the terminal never shows half of one for long.
void TerminalConsole::Send() {
  if (painter_->Output().empty()) return;
  WriteRaw(painter_->Output());
  painter_->DropOutput();
}

// Returns true when the cursor's look or place changed.
bool TerminalConsole::ApplyCursor(bool cellsDrawn) {
  const bool shapeChanged = !cursorKnown_ || cursorShape_ != shownShape_;
  const bool moved = !cursorKnown_ || cursorRow_ != shownRow_ || cursorCol_ != shownCol_;
  if (shapeChanged) {
    if (cursorShape_ == CursorShape::kHidden) {
      painter_->SetCursorLook(CursorLook::kHidden);
    } else {
      const bool block = cursorShape_ == CursorShape::kBlock;
      painter_->SetCursorLook(block && !haveShapes_ ? CursorLook::kVeryVisible : CursorLook::kNormal);
      // The DOS cursor blinks: style 3 is a blinking underline, 1 a blinking block.
      if (haveShapes_) painter_->Append(tiparm(Cap("Ss").c_str(), block ? 1 : 3));
    }
  }
  const bool visible = cursorShape_ != CursorShape::kHidden;
  if (visible && (moved || cellsDrawn || shapeChanged))
    painter_->MoveTo(std::clamp(cursorRow_, 1, kScreenRows), std::clamp(cursorCol_, 1, kScreenCols));
  shownRow_ = cursorRow_;
  shownCol_ = cursorCol_;
  shownShape_ = cursorShape_;
  cursorKnown_ = true;
  return shapeChanged || (moved && visible);
}

void TerminalConsole::FrameMark() {
  if (!frameMark_) return;
  char mark[48];
  std::snprintf(mark, sizeof mark, "\033]2;kvx-frame %u\007", ++frames_);
  painter_->Append(mark);
}

InputEvent TerminalConsole::ReadEvent() {
  for (;;) {
    if (!queue_.empty()) {
      InputEvent e = queue_.front();
      queue_.pop_front();
      NoteEvent(e);
      return e;
    }
    if (screen_ == nullptr) {
      // Closed on the way out: anything that still asks is answered with Esc.
      InputEvent esc;
      esc.kind = InputEvent::Kind::kKey;
      esc.key = KeyCode{27, 1};
      return esc;
    }
    Pump(decoder_.MsUntilTimeout(static_cast<uint32_t>(MonotonicMs())));
  }
}

bool TerminalConsole::PeekEvent(InputEvent& event) {
  if (!EventWaiting()) return false;
  event = queue_.front();
  return true;
}

bool TerminalConsole::EventWaiting() {
  if (queue_.empty()) Pump(0);
  return !queue_.empty();
}

void TerminalConsole::AskKeyModes() {
  WriteRaw(kKeyModeQuestions);
  std::string pending, other;
  const uint64_t until = MonotonicMs() + kKeyModeAnswerMs;
  for (bool done = false; !done;) {
    const uint64_t now = MonotonicMs();
    if (now >= until) break;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(until - now)) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    done = ScanKeyModeAnswers(pending, keyModes_, other);
  }
  other += pending;  // an answer cut off by the time limit is left to the decoder
  if (!other.empty()) decoder_.Feed(other, static_cast<uint32_t>(MonotonicMs()));
}

void TerminalConsole::DiscardInput() {
  while (Pump(0)) {
  }
  decoder_.Reset();
  queue_.clear();
}

void TerminalConsole::Tone(int hz, int ms) {
  if (screen_ == nullptr) return;
  if (linuxConsole_) {
    // The Linux console sets the bell's pitch and length; put them back after.
    char seq[64];
    std::snprintf(seq, sizeof seq, "\033[10;%d]\033[11;%d]\a\033[10]\033[11]", std::clamp(hz, 21, 32767),
                  std::clamp(ms, 0, 2000));
    WriteRaw(seq);
    return;
  }
  beep();
}

void TerminalConsole::SetMouseMotion(bool on) {
  if (!mouse_) return;
  // Tracking modes exclude each other: leaving button-motion mode turns tracking off, so
  // press-and-release tracking is asked for again.
  WriteRaw(on ? "\033[?1002h" : "\033[?1002l\033[?1000h");
}

}  // namespace

std::unique_ptr<Console> OpenTerminalConsole(std::string* error, bool colour) {
  auto console = std::make_unique<TerminalConsole>();
  std::string reason;
  if (!console->Open(&reason, colour)) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  return console;
}

}  // namespace kvx
