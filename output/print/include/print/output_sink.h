// Where the bytes of one output run go: a text file, a printer device, a print queue's job,
// or memory (tests, benchmarks). Each write answers a numbered I/O result (0 when it went
// well), so the output engine can offer the retry of the disk-and-printer error messages.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual int Write(std::string_view bytes) = 0;
  // Ends the run: a queue's job is submitted here, a file is flushed and closed. Called
  // once; writes after it fail.
  virtual int Finish() = 0;
  // What went wrong, in words, when the sink knows more than its number says (a print
  // server that cannot be reached, a queue that refuses jobs); empty otherwise.
  virtual std::string Problem() const { return {}; }
};

// Shows a failed Finish: the sink's own words when it has them, else the numbered result's
// message (with its retry key, which ends nothing here).
void ReportFinishFailure(const OutputSink& sink, int code);

// Keeps everything written. A failure can be staged for the next writes.
class MemorySink : public OutputSink {
 public:
  int Write(std::string_view bytes) override {
    if (failures > 0) {
      --failures;
      return failureCode;
    }
    data.append(bytes);
    return 0;
  }
  int Finish() override {
    finished = true;
    return 0;
  }
  std::string data;
  int failures = 0;        // the next this many writes fail ...
  int failureCode = 160;   // ... with this result (device write fault)
  bool finished = false;
};

}  // namespace kvx
