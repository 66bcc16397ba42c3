/*
 * Appends one line of text per input event to a file, for tests to read. Opening sets the
 * descriptor, appending formats the event and writes it, and a negative descriptor turns logging
 * off without an error.
 */
#include "console/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kvx {

namespace {

const char* ButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::kLeft: return "left";
    case MouseButton::kRight: return "right";
    case MouseButton::kMiddle: return "middle";
    default: return "none";
  }
}

}  // namespace

std::string DescribeEvent(const InputEvent& e) {
  char line[96];
  switch (e.kind) {
    case InputEvent::Kind::kKey:
      std::snprintf(line, sizeof line, "key ch=%d scan=%d shift=%d", e.key.ch, e.key.scan, e.shift);
      break;
    case InputEvent::Kind::kMouse:
      // Motion is tested before the button state, so a drag is logged as motion and not as a
      // press.
      std::snprintf(line, sizeof line, "mouse row=%d col=%d button=%s %s shift=%d", e.mouse.row,
                    e.mouse.col, ButtonName(e.mouse.button),
                    e.mouse.motion ? "motion" : e.mouse.pressed ? "press" : "release", e.shift);
      break;
    case InputEvent::Kind::kResize:
      std::snprintf(line, sizeof line, "resize");
      break;
    default:
      std::snprintf(line, sizeof line, "none");
      break;
  }
  return line;
}

EventLog::EventLog(const char* path) { Open(path); }

// May be called again to switch files. A null or empty path, or a failed open, leaves logging off.
void EventLog::Open(const char* path) {
  // The constructor comes through here too, so fd_ must already be negative by then.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (path == nullptr || *path == '\0') return;
  // A test aid, but still never a way to write through someone's symbolic link.
  fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

void EventLog::Append(const InputEvent& e) {
  if (fd_ < 0) return;
  std::string line = DescribeEvent(e) + "\n";
  // One write per line, so a reader never sees half a line.
  ssize_t n = ::write(fd_, line.data(), line.size());
  (void)n;
}

}  // namespace kvx
