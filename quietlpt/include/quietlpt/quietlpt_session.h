// What quietlpt does, apart from the terminal: it reads SETTINGS.% from a directory, asks
// whether to switch the ignore-printer-errors byte ('Y' to ignore, 'N' to check again),
// waits for Y, N, Esc or Ctrl-C, and on Y rewrites the record atomically. Every outcome is
// one fixed message (a rewrite also names the file it changed); the file is touched only by
// the rewrite on Y.
#pragma once
#include <string_view>

namespace kvx {

class QuietLptIo {
 public:
  virtual ~QuietLptIo() = default;
  // The next key (a byte; escape sequences already swallowed), or -1 when input ended.
  virtual int ReadKey() = 0;
  virtual void Write(std::string_view text) = 0;
};

// Answers the exit status: 0 when the file was changed or the user chose not to,
// 1 when the file is missing, of the wrong size, or could not be rewritten.
int RunQuietLptSession(std::string_view dir, QuietLptIo& io);

}  // namespace kvx
