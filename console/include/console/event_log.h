// One line of text per input event ("key ch=0 scan=59 shift=0"), shown by the console
// probe and appended to the $KALVIX_KEYLOG file by the terminal back end, so that a test
// can see exactly what a key became.
#pragma once
#include <string>

#include "console/key.h"

namespace kvx {

std::string DescribeEvent(const InputEvent& e);

// An append-only log file; does nothing when no path was given or it cannot be opened.
class EventLog {
 public:
  EventLog() = default;
  explicit EventLog(const char* path);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Opens (or re-opens) the file for appending; a null or empty path closes it.
  void Open(const char* path);
  bool Active() const { return fd_ >= 0; }
  void Append(const InputEvent& e);

 private:
  int fd_ = -1;
};

}  // namespace kvx
