/*
 * Gathers a print run's bytes in memory and hands them to CUPS as one job with a single document
 * when the run ends. Writing therefore never contacts the server, and a queue that is gone or
 * refuses jobs shows up only in Finish. The queue lookup also serves the submission: an empty
 * queue name is turned into the default queue's name just before the job is created.
 */
#include "print/cups_queue.h"

#include <cups/cups.h>

#include <cstdlib>

#include "text/io_result.h"

namespace kvx {

namespace {

class QueueJobSink : public OutputSink {
 public:
  QueueJobSink(std::string queue, std::string title, QueueFormat format)
      : queue_(std::move(queue)), title_(std::move(title)), format_(format) {}

  int Write(std::string_view bytes) override {
    if (finished_) return io::kNotOpenForOutput;
    data_.append(bytes);
    return io::kOk;
  }

  int Finish() override {
    if (finished_) return io::kNotOpenForOutput;
    // Set before the submission, so a failed Finish is final: a second call answers
    // kNotOpenForOutput and cannot send the job twice.
    finished_ = true;
    if (Submit()) return io::kOk;
    const ipp_status_t why = cupsLastError();
    if (why == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) problem_ = kNoPrintServerText;
    if (why == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
      problem_ = "The print queue \"" + (queue_.empty() ? std::string("(default)") : queue_) + "\" refuses jobs.";
    // Any other cause leaves problem_ empty, and ReportFinishFailure then shows the message of
    // this number.
    return io::kWriteFault;
  }
  std::string Problem() const override { return problem_; }

 private:
  bool Submit() {
    std::string name = queue_;
    if (name.empty()) {
      const QueueStatus q = QueryQueue("");
      if (!q.found) return false;
      name = q.name;
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title_.c_str(), 0, nullptr);
    if (job <= 0) return false;
    const char* format = format_ == QueueFormat::kRaw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title_.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
      // The job has existed on the server since cupsCreateJob, so it is cancelled rather than left
      // there without its document.
      cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
      return false;
    }
    if (!data_.empty() &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, data_.data(), data_.size()) != HTTP_STATUS_CONTINUE) {
      cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
      cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
      return false;
    }
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  }

  std::string queue_, title_;
  QueueFormat format_;
  std::string data_;
  std::string problem_;
  bool finished_ = false;
};

}  // namespace

QueueStatus QueryQueue(std::string_view queue) {
  QueueStatus status;
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // A running server may also have no queues, so an empty list needs the error code to tell the
  // two cases apart.
  status.serverReached = !(n == 0 && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
  const std::string name(queue);
  cups_dest_t* dest = cupsGetDest(name.empty() ? nullptr : name.c_str(), nullptr, n, dests);
  if (dest != nullptr) {
    status.found = true;
    status.name = dest->name;
    if (const char* s = cupsGetOption("printer-state", dest->num_options, dest->options))
      status.state = std::atoi(s);
    // A queue that does not report this option counts as refusing jobs.
    const char* a = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    status.accepting = a != nullptr && std::string_view(a) == "true";
  }
  cupsFreeDests(n, dests);
  return status;
}

std::unique_ptr<OutputSink> OpenQueueJob(std::string_view queue, std::string_view title, QueueFormat format) {
  return std::make_unique<QueueJobSink>(std::string(queue), std::string(title), format);
}

}  // namespace kvx
