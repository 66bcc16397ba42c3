// A program under a pseudo-terminal, seen as a real terminal would show it. The harness
// starts the program on a pty of a given size, feeds everything it writes to a terminal
// emulator (libvterm), sends keys as the bytes an xterm sends, and reads the screen back
// cell by cell with colours and blink. Programs that end each frame with the
// "kvx-frame <n>" title (KALVIX_FRAME_MARK=1) can be waited for frame by frame, so a test
// never reads a half-drawn screen.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace kvx {

struct TerminalOptions {
  int rows = 25, cols = 80;
  std::string term = "xterm-256color";
  // Added to (or replacing) the test's own environment; LINES and COLUMNS are removed.
  std::vector<std::pair<std::string, std::string>> env;
  std::string workDir;  // empty: the test's current directory
  // The program's XDG_CONFIG_HOME; empty: a fresh directory of the session's own, removed
  // with the session, so that no run reads the settings of another test or of the user.
  std::string configHome;
};

// One cell as the terminal shows it. Colours are the terminal's palette numbers (0-7 the
// ANSI colours in curses order, 8-15 their bright forms), -1 the default colour.
struct TerminalCell {
  std::string text;  // UTF-8, a blank for an empty cell
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
};

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Starts program (argv[0] is the program) on a new pty. False with *error on failure.
  bool Start(const std::vector<std::string>& argv, const TerminalOptions& options, std::string* error);

  // Bytes to the program, as typed.
  void Send(std::string_view bytes);
  // An SGR mouse report for a press or release of the left (0), middle (1) or right (2)
  // button at a 1-based cell.
  void SendMouse(int row, int col, bool pressed, int button = 0);

  // Reads and shows the program's output for up to timeoutMs.
  void Pump(int timeoutMs);
  // Reads output until none has come for quietMs (at most timeoutMs in all).
  void Settle(int quietMs = 50, int timeoutMs = 2000);
  // Waits until pred holds (pumping output meanwhile); false on timeout.
  bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);
  // The last frame number seen (0 before the first).
  uint32_t Frame() const { return frame_; }
  // Waits for a frame newer than `after`.
  bool WaitForFrameAfter(uint32_t after, int timeoutMs = 5000);
  // Sends bytes and waits for the frame that follows them.
  bool SendAndWaitFrame(std::string_view bytes, int timeoutMs = 5000);
  // Waits until row (1-based) contains text.
  bool WaitForText(int row, std::string_view text, int timeoutMs = 5000);

  // Changes the pty's size (the program gets SIGWINCH) and the emulator's.
  void Resize(int rows, int cols);

  TerminalCell Cell(int row, int col) const;
  std::string RowText(int row) const;  // UTF-8, trailing blanks kept
  std::vector<std::string> ScreenText() const;
  std::pair<int, int> Cursor() const;  // 1-based row, column
  bool CursorVisible() const { return cursorVisible_; }
  // The mouse reporting the program asked for: 0 none, 1 presses and releases, 2 also
  // motion while a button is held, 3 all motion.
  int MouseMode() const { return mouseMode_; }
  int Bells() const { return bells_; }
  std::string Title() const { return title_; }
  uint64_t BytesReceived() const { return bytes_; }
  // Every byte the program wrote, once KeepBytes was called (before Start).
  void KeepBytes() { keepBytes_ = true; }
  const std::string& Received() const { return received_; }

  // Sends a signal to the program.
  void Signal(int sig);
  // Waits for the program to end; *status as waitpid gives it. False on timeout.
  bool WaitExit(int* status, int timeoutMs = 5000);
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // `stty -g` of the pty now, and as it was before the program started.
  std::string SttySettings() const;
  const std::string& SttyAtStart() const { return sttyAtStart_; }
  // The XDG_CONFIG_HOME the program was given (its settings folder is ConfigHome()/kalvix/).
  const std::string& ConfigHome() const { return configHome_; }

 private:
  friend struct TerminalCallbacks;
  void Stop();

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0, cols_ = 0;
  uint32_t frame_ = 0;
  int bells_ = 0;
  bool cursorVisible_ = true;
  int mouseMode_ = 0;
  int cursorRow_ = 0, cursorCol_ = 0;
  std::string title_;
  uint64_t bytes_ = 0;
  bool keepBytes_ = false;
  std::string received_;
  std::string sttyAtStart_;
  std::string configHome_, ownConfigHome_;
};

}  // namespace kvx
