// The terminal in raw mode for as long as the object lives: keys arrive one byte at a time
// without echo, and Ctrl-C, Ctrl-Z and Ctrl-S are bytes like any other rather than signals
// or flow control. Output processing stays on, so a line end still returns the carriage.
// The saved mode is put back by the destructor and by a handler for the signals that end
// the program, so no exit path leaves the terminal raw.
#pragma once

namespace kvx {

class RawTerminal {
 public:
  explicit RawTerminal(int fd);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool active() const { return active_; }

 private:
  int fd_;
  bool active_ = false;
};

}  // namespace kvx
