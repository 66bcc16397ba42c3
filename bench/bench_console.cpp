// The console's cost: the bytes one keystroke's change sends to a real terminal (one cell,
// and a whole repaint), measured through a pseudo-terminal, and the headless Flush.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "console/headless_console.h"
#include "console/terminal_console.h"

namespace kvx {
namespace {

// The terminal back end on a pty of 80x25 while it lives, standard input and output
// redirected to it; a reader thread counts what the terminal would receive.
class PtyTerminal {
 public:
  PtyTerminal() {
    winsize ws{};
    ws.ws_row = kScreenRows;
    ws.ws_col = kScreenCols;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("KALVIX_FRAME_MARK");
    reader_ = std::thread([this] {
      char buf[8192];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0) {
          ssize_t n = read(master_, buf, sizeof buf);
          if (n > 0) bytes_ += static_cast<uint64_t>(n);
        }
      }
    });
    std::string error;
    console_ = OpenTerminalConsole(&error);
  }
  ~PtyTerminal() {
    console_.reset();
    Quiet();
    stop_ = true;
    reader_.join();
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    close(savedIn_);
    close(savedOut_);
    close(master_);
    close(slave_);
  }
  Console* console() { return console_.get(); }
  // Waits until the terminal has been sent everything written so far.
  uint64_t Quiet() {
    uint64_t seen = bytes_;
    for (int idle = 0; idle < 3;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (bytes_ == seen) {
        ++idle;
      } else {
        seen = bytes_;
        idle = 0;
      }
    }
    return seen;
  }

 private:
  int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> bytes_{0};
  std::unique_ptr<Console> console_;
};

// Rows of Input and Default cells. Two variants differ in every cell and neither is the
// other scrolled, so the library cannot send a repaint as a scroll.
void PaintWorksheetLike(CellBuffer& b, uint8_t variant) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      b.Put(r, c, static_cast<uint8_t>((variant & 1 ? 'A' : 'a') + c % 26), (c / 8 + variant) % 2 ? 0x1E : 0x1F);
}

void BM_TerminalOneCellChange(benchmark::State& state) {
  PtyTerminal t;
  Console* c = t.console();
  if (c == nullptr) return state.SkipWithError("no terminal back end on the pty");
  PaintWorksheetLike(c->Buffer(), 0);
  c->SetCursor(10, 20);
  c->Flush();
  const uint64_t start = t.Quiet();
  uint8_t ch = '0';
  for (auto _ : state) {
    // A digit typed into a cell: the character changes and the cursor moves on.
    ch = ch == '9' ? '0' : static_cast<uint8_t>(ch + 1);
    c->Buffer().Put(10, 20, ch, 0x1F);
    c->SetCursor(10, ch % 2 ? 21 : 20);
    c->Flush();
  }
  const uint64_t sent = t.Quiet() - start;
  state.counters["bytes_per_change"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TerminalOneCellChange);

void BM_TerminalFullRepaint(benchmark::State& state) {
  PtyTerminal t;
  Console* c = t.console();
  if (c == nullptr) return state.SkipWithError("no terminal back end on the pty");
  c->Flush();
  const uint64_t start = t.Quiet();
  uint8_t variant = 0;
  for (auto _ : state) {
    PaintWorksheetLike(c->Buffer(), ++variant);
    c->Flush();
  }
  const uint64_t sent = t.Quiet() - start;
  state.counters["bytes_per_repaint"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TerminalFullRepaint);

void BM_HeadlessFlushOneCell(benchmark::State& state) {
  HeadlessConsole c;
  uint8_t ch = 0;
  for (auto _ : state) {
    c.Buffer().Put(10, 20, ++ch, 0x1F);
    c.Flush();
  }
}
BENCHMARK(BM_HeadlessFlushOneCell);

void BM_HeadlessFlushFullScreen(benchmark::State& state) {
  HeadlessConsole c;
  uint8_t variant = 0;
  for (auto _ : state) {
    PaintWorksheetLike(c.Buffer(), ++variant);
    c.Flush();
  }
}
BENCHMARK(BM_HeadlessFlushFullScreen);

}  // namespace
}  // namespace kvx
