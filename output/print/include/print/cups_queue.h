// Print queues of the system's print scheduler, reached through libcups (CUPS_SERVER and
// the user's client settings say which scheduler). A queue is ready when it exists, is
// not stopped and accepts jobs. Plain text goes as text/plain (UTF-8), which the system's
// filters print on any printer; text with the printer's own codes goes raw, so the codes
// pass through unchanged.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "print/output_sink.h"

namespace kvx {

inline constexpr int kQueueIdle = 3;
inline constexpr int kQueueProcessing = 4;
inline constexpr int kQueueStopped = 5;

inline constexpr std::string_view kNoPrintServerText = "Cannot reach the print server (CUPS).";

enum class QueueFormat {
  kText,  // text/plain, UTF-8
  kRaw,   // bytes for the printer itself
};

struct QueueStatus {
  bool found = false;
  std::string name;  // the queue's own name (the default queue's when none was asked for)
  int state = 0;     // printer-state: 3 idle, 4 processing, 5 stopped
  bool accepting = false;
  bool serverReached = true;  // false when no print server answered at all
  bool Ready() const { return found && state != kQueueStopped && accepting; }
};

// The named queue, or the default queue for an empty name.
QueueStatus QueryQueue(std::string_view queue);

// A job for the queue (the default for an empty name): the bytes are kept and submitted
// as one job in the given format when the sink is finished, so a cancelled run leaves no
// half job behind unless it is finished. Finish answers 0, or the device-fault result when
// the scheduler refused the job.
std::unique_ptr<OutputSink> OpenQueueJob(std::string_view queue, std::string_view title, QueueFormat format);

}  // namespace kvx
