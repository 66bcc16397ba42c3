// quietlpt as a user meets it: the real program on a pseudo-terminal, keys sent as the bytes
// a terminal sends, the screen text read back.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../settings/tests/temp_dir.h"

namespace kvx {
namespace {

using test::TempDir;

constexpr std::size_t kFlag = 515;
const std::string kAskToIgnore =
    "This program modifies the Kalvix default file with a signal to ignore\n"
    "   error messages concerning printer, and blithely continue printing.\n"
    "Is this what you want to do? ";
const std::string kDone = "SETTINGS file successfully modified.\n";
const std::string kChanged = "Changed ";
const std::string kNoChange = "No modification made.\n";

struct TerminalRun {
  std::string screen;    // what the program wrote, line ends as "\n"
  int exitStatus = -1;   // -1: it did not end by itself
  bool restored = false; // the line mode was back on when it ended
};

// Reads what the program writes until it contains `until` (or it ends).
bool ReadUntil(int master, std::string& out, const std::string& until) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (until.empty() || out.find(until) == std::string::npos) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) return false;
    struct pollfd p = {master, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) return false;
    char buffer[256];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return until.empty();  // EIO: the program ended and closed its side
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// With a signal, the program gets that signal instead of the keys. configHome, when given,
// is the program's XDG_CONFIG_HOME.
TerminalRun RunOnTerminal(const std::string& dir, const std::string& keys, int signal = 0,
                          const std::string& configHome = "") {
  const char* bin = std::getenv("QUIETLPT_BIN");
  TerminalRun run;
  if (bin == nullptr) {
    ADD_FAILURE() << "QUIETLPT_BIN is not set";
    return run;
  }
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!configHome.empty()) ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    ::execl(bin, "quietlpt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string out;
  // Keys go only after the question, as a user would type them, once raw mode is on.
  const bool asked = ReadUntil(master, out, "? ");
  if (asked && signal != 0) {
    ::kill(child, signal);
  } else if (asked && !keys.empty()) {
    ssize_t ignored = ::write(master, keys.data(), keys.size());
    (void)ignored;
  }
  ReadUntil(master, out, "");
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) ::usleep(10000);
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  } else if (WIFEXITED(status)) {
    run.exitStatus = WEXITSTATUS(status);
  }
  struct termios mode;
  run.restored = ::tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) &&
                 (mode.c_lflag & ECHO) && (mode.c_lflag & ISIG);
  ::close(master);
  for (char c : out) {
    if (c != '\r') run.screen += c;
  }
  return run;
}

std::vector<std::uint8_t> Settings(std::uint8_t flag) {
  std::vector<std::uint8_t> f(798, 0);
  f[0] = 28;
  f[1] = 3;
  f[2] = '%';
  f[kFlag] = flag;
  return f;
}

struct Case {
  const char* name;
  bool withFile;
  std::string keys;
  std::string screen;
  std::uint8_t flagAfter;
};

TEST(QuietLptTerminal, KeysFromARealTerminal) {
  const Case cases[] = {
      {"Y", true, "y", kAskToIgnore + "Y\n" + kDone, 'Y'},
      {"a lone Esc", true, "\x1b", kAskToIgnore + "^[\n" + kNoChange, 0},
      {"Ctrl-C is a key, not a signal", true, "\x03", kAskToIgnore + "^C\n" + kNoChange, 0},
      {"arrows, function keys and X are ignored", true, "\x1b[A\x1bOP\x1b[15~X" "Y",
       kAskToIgnore + "Y\n" + kDone, 'Y'},
      {"N", true, "N", kAskToIgnore + "N\n" + kNoChange, 0},
      {"no file", false, "",
       "Run Kalvix once first, exit immediately, then run QUIETLPT again.\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.withFile) dir.Write("SETTINGS.%", Settings(0));
    TerminalRun run = RunOnTerminal(dir.path(), c.keys);
    const bool changed = c.screen.ends_with(kDone);
    EXPECT_EQ(run.screen, c.screen + (changed ? kChanged + dir.File("SETTINGS.%") + "\n" : ""));
    EXPECT_EQ(run.exitStatus, c.withFile ? 0 : 1);
    EXPECT_TRUE(run.restored);
    if (c.withFile) {
      EXPECT_EQ(dir.Read("SETTINGS.%")[kFlag], c.flagAfter);
    }
  }
}

TEST(QuietLptTerminal, ASignalWhileWaitingRestoresTheTerminalAndTheFile) {
  TempDir dir;
  dir.Write("SETTINGS.%", Settings(0));
  TerminalRun run = RunOnTerminal(dir.path(), "", SIGTERM);
  EXPECT_EQ(run.screen, kAskToIgnore);
  EXPECT_TRUE(run.restored);
  EXPECT_EQ(dir.Read("SETTINGS.%"), Settings(0));
}

// Without a SETTINGS.% of its own, the current directory leaves the choice to the config
// folder, where Kalvix keeps its settings then; a folder's own file wins over it.
TEST(QuietLptTerminal, ChangesTheFileKalvixReadsAndSaysWhichOne) {
  for (const bool inWorkDir : {false, true}) {
    SCOPED_TRACE(inWorkDir ? "a SETTINGS.% in the current directory" : "only the config folder's");
    TempDir work, home;
    std::filesystem::create_directories(home.File("kalvix"));
    home.Write("kalvix/SETTINGS.%", Settings(0));
    if (inWorkDir) work.Write("SETTINGS.%", Settings(0));
    TerminalRun run = RunOnTerminal(work.path(), "Y", 0, home.path());
    const std::string changed = inWorkDir ? work.File("SETTINGS.%") : home.File("kalvix/SETTINGS.%");
    EXPECT_EQ(run.screen, kAskToIgnore + "Y\n" + kDone + kChanged + changed + "\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(home.Read("kalvix/SETTINGS.%")[kFlag], inWorkDir ? 0 : 'Y');
    if (inWorkDir) EXPECT_EQ(work.Read("SETTINGS.%")[kFlag], 'Y');
    else EXPECT_EQ(work.Names(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kvx
