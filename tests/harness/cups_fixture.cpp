/*
 * Runs a throwaway cupsd and talks to it through the CUPS command line tools. Start lays out a
 * temporary directory, writes the configuration, points the environment at the private socket,
 * starts the daemon, waits for it to answer and then adds the queue; Stop ends the daemon and
 * deletes the directory. Tool and Capture start client programs that inherit the changed
 * environment, which is how they find this scheduler. Finished jobs are counted from lpstat's
 * output, and jobsSeen_ remembers how many WaitForJobOutput has already accounted for.
 */
#include "cups_fixture.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

// Declared outside the namespace so that it names the C library's own variable.
extern char** environ;

namespace kvx {

namespace {

// A full path, because access() does not search PATH.
constexpr const char* kCupsd = "/usr/sbin/cupsd";

// A queue driver that hands raw bytes and plain text through unchanged (so a test sees
// exactly what the program sent in either format): with no driver at all a file device
// writes nothing.
constexpr const char* kCapturePpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"CAPTURE.PPD\"\n*Manufacturer: \"Test\"\n"
    "*Product: \"(Capture)\"\n*ModelName: \"Capture\"\n*ShortNickName: \"Capture\"\n*NickName: \"Capture\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
    "*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n"
    "*cupsFilter: \"text/plain 0 gziptoany\"\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Letter\n"
    "*PageSize Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: Letter\n*ImageableArea Letter: \"0 0 612 792\"\n"
    "*DefaultPaperDimension: Letter\n*PaperDimension Letter: \"612 792\"\n";

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Changing the owner needs root. The result is false when user lp does not exist or the change is
// refused.
bool GiveToLp(const std::string& path) {
  const passwd* lp = ::getpwnam("lp");
  return lp != nullptr && ::chown(path.c_str(), lp->pw_uid, lp->pw_gid) == 0;
}

// Gives the child's process id, or -1 when it could not be started. The argument pointers borrow
// from argv, which outlives the call; posix_spawnp takes char* but does not change the strings,
// hence the cast.
pid_t Spawn(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  // posix_spawnp returns an error number and may leave pid unspecified on failure, so -1 is set
  // again here.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reaps the child and gives its exit status. Death by a signal and a failed wait both give -1, so
// neither can pass for success.
int WaitFor(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SetEnv(const char* name, const std::string& value, std::string& old, bool& had) {
  const char* v = std::getenv(name);
  had = v != nullptr;
  // Copied before setenv, which may invalidate the pointer getenv gave. The had flag keeps a
  // variable that was unset apart from one that was set but empty.
  if (had) old = v;
  ::setenv(name, value.c_str(), 1);
}

void RestoreEnv(const char* name, const std::string& old, bool had) {
  if (had)
    ::setenv(name, old.c_str(), 1);
  else
    ::unsetenv(name);
}

}  // namespace

std::string PrivateCupsScheduler::Unavailable() {
  if (::geteuid() != 0) return "the private print scheduler needs root (cupsd runs its jobs as user lp); skipped";
  if (::access(kCupsd, X_OK) != 0) return "cupsd is not installed (Debian package cups); skipped";
  if (::getpwnam("lp") == nullptr) return "there is no user lp for cupsd to run jobs as; skipped";
  return "";
}

PrivateCupsScheduler::~PrivateCupsScheduler() { Stop(); }

bool PrivateCupsScheduler::Start(const std::string& queue, std::string* error) {
  if (std::string why = Unavailable(); !why.empty()) {
    *error = why;
    return false;
  }
  char pattern[] = "/tmp/kvx-cups-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    *error = "no temporary directory";
    return false;
  }
  // Set only once the directory exists, because Stop deletes whatever a non-empty dir_ names.
  dir_ = pattern;
  queue_ = queue;
  ::chmod(dir_.c_str(), 0755);  // lp must reach the spool and the output file
  for (const char* sub : {"out", "spool", "tmp", "cache", "state", "log"}) {
    const std::string d = dir_ + "/" + sub;
    if (::mkdir(d.c_str(), 0755) != 0 || !GiveToLp(d)) {
      *error = "cannot prepare " + d;
      return false;
    }
  }
  ::mkdir(Home().c_str(), 0700);
  const std::string conf = dir_ + "/cupsd.conf", files = dir_ + "/cups-files.conf";
  // FileDevice Yes is needed because cupsd otherwise refuses queues whose device is a file. The
  // open policy, with no authentication, lets lpadmin add the queue without a password.
  const bool written =
      WriteText(conf, "Listen " + Socket() +
                          "\nWebInterface No\nBrowsing No\nDefaultAuthType None\nLogLevel info\n"
                          "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n") &&
      WriteText(files, "FileDevice Yes\nServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nTempDir " + dir_ +
                           "/tmp\nCacheDir " + dir_ + "/cache\nStateDir " + dir_ + "/state\nAccessLog " + dir_ +
                           "/log/access_log\nErrorLog " + dir_ + "/log/error_log\nPageLog " + dir_ +
                           "/log/page_log\nUser lp\nGroup lp\n") &&
      WriteText(dir_ + "/capture.ppd", kCapturePpd);
  if (!written) {
    *error = "cannot write the scheduler's configuration";
    return false;
  }
  // This must come before the first lpstat or lpadmin, which would otherwise ask the system's
  // scheduler.
  SetEnv("CUPS_SERVER", Socket(), oldServer_, hadServer_);
  SetEnv("HOME", Home(), oldHome_, hadHome_);
  // With -f cupsd stays in the foreground, so pid_ is the daemon itself and Stop can signal it and
  // wait for it.
  pid_ = Spawn({kCupsd, "-f", "-c", conf, "-s", files}, true);
  if (pid_ < 0) {
    *error = "cupsd did not start";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // lpstat -r exits 0 either way; only its answer tells whether the scheduler is up yet
  // (a loaded machine takes a while to start it).
  while (Capture({"lpstat", "-r"}).find("scheduler is running") == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      *error = "cupsd did not answer on " + Socket();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!Tool({"lpadmin", "-p", queue, "-E", "-v", "file://" + OutputFile(), "-P", dir_ + "/capture.ppd"}) ||
      !Tool({"lpadmin", "-d", queue})) {
    *error = "lpadmin could not add the queue " + queue;
    return false;
  }
  return true;
}

// May be called again, as the destructor does after an explicit Stop: pid_ and dir_ are reset, so
// a second call finds nothing to do.
void PrivateCupsScheduler::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Waiting here keeps cupsd from still using the directory while it is deleted below.
    WaitFor(pid_);
    pid_ = -1;
    RestoreEnv("CUPS_SERVER", oldServer_, hadServer_);
    RestoreEnv("HOME", oldHome_, hadHome_);
  }
  if (!dir_.empty()) {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which matters because the
    // destructor comes through here.
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

bool PrivateCupsScheduler::Tool(const std::vector<std::string>& argv) const {
  const pid_t pid = Spawn(argv, true);
  // The test for pid > 0 comes first because waitpid with -1 would wait for any child, cupsd
  // included.
  return pid > 0 && WaitFor(pid) == 0;
}

std::string PrivateCupsScheduler::Capture(const std::vector<std::string>& argv) const {
  int fds[2];
  if (::pipe(fds) != 0) return "";
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  // The read ends when the last write end of the pipe closes, so the parent had to close its own
  // copy above. Reading comes before WaitFor because a tool that fills the pipe would block and
  // not exit.
  for (ssize_t n; started && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  if (started) WaitFor(pid);
  return out;
}

int PrivateCupsScheduler::CompletedJobs() const {
  const std::string list = Capture({"lpstat", "-W", "completed", "-o", queue_});
  int n = 0;
  // lpstat prints one line for each job, so the newlines are the count; three finished jobs give
  // 3. A failed Capture gives an empty text and so 0.
  for (char c : list) n += c == '\n';
  return n;
}

std::string PrivateCupsScheduler::LastJobFormat() const {
  std::ifstream log(dir_ + "/log/error_log");
  constexpr std::string_view kMark = "] File of type ";
  std::string format;
  for (std::string line; std::getline(log, line);) {
    const std::size_t at = line.find(kMark);
    if (at == std::string::npos) continue;
    const std::size_t from = at + kMark.size();
    // Later matches overwrite earlier ones, so the last job in the log wins. In "[Job 1] File of
    // type text/plain queued" the mark is found at 6 and is 15 long, so the format starts at 21
    // and runs to the next space.
    format = line.substr(from, line.find(' ', from) - from);
  }
  return format;
}

std::string PrivateCupsScheduler::WaitForJobOutput(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int jobs = CompletedJobs();
    // With jobsSeen_ at 1, a count of 2 passes the first test; the second lpstat then runs and
    // must list nothing pending, so that the file is not read while another job may replace it.
    if (jobs > jobsSeen_ && Capture({"lpstat", "-W", "not-completed", "-o", queue_}).empty()) {
      // Takes the whole count, so if two jobs finished since the last call both are used up and
      // only the later one's output is returned.
      jobsSeen_ = jobs;
      std::ifstream in(OutputFile(), std::ios::binary);
      return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A timeout leaves jobsSeen_ alone, so a job that finishes late still counts for the next
    // call.
    if (std::chrono::steady_clock::now() > deadline) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace kvx
