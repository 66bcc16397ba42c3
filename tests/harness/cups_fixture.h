// A private print scheduler for the printing tests: cupsd started by the test itself on a
// socket in a temporary directory, with one queue whose device is a file, so a test can
// compare the bytes that reach the printer. The scheduler must run as root (it drops to
// user lp); a test that is not root is skipped with a message saying so.
//
// While it runs, CUPS_SERVER points at its socket and HOME at an empty directory, so that
// this process and the programs it starts use it and no user configuration leaks in.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace kvx {

class PrivateCupsScheduler {
 public:
  PrivateCupsScheduler() = default;
  ~PrivateCupsScheduler();
  PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
  PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

  // Why the scheduler cannot run here (not root, no cupsd); empty when it can.
  static std::string Unavailable();

  // Starts cupsd and adds `queue` (the default destination) writing to a file. False with
  // *error on failure.
  bool Start(const std::string& queue, std::string* error);
  void Stop();

  const std::string& Dir() const { return dir_; }
  std::string Socket() const { return dir_ + "/cups.sock"; }
  std::string Home() const { return dir_ + "/home"; }
  // The file the queue's device writes; each job replaces its contents.
  std::string OutputFile() const { return dir_ + "/out/" + queue_ + ".prn"; }

  // Waits until one more job than before has completed and none is pending; gives the
  // output file's bytes ("" on timeout).
  std::string WaitForJobOutput(int timeoutMs = 10000);
  int CompletedJobs() const;
  // The document format the scheduler took the last job in ("text/plain",
  // "application/vnd.cups-raw"), from its log; "" before any job.
  std::string LastJobFormat() const;

  // Runs a CUPS client tool (lpadmin, cupsdisable, cupsreject, ...) against the scheduler;
  // true when it exited with 0. Nothing goes through a shell.
  bool Tool(const std::vector<std::string>& argv) const;
  // The same, giving what the tool printed.
  std::string Capture(const std::vector<std::string>& argv) const;

 private:
  std::string dir_;
  std::string queue_;
  pid_t pid_ = -1;
  std::string oldServer_, oldHome_;
  bool hadServer_ = false, hadHome_ = false;
  int jobsSeen_ = 0;
};

}  // namespace kvx
