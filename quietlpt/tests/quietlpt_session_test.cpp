/*
 * Runs the quietlpt session on temporary directories, with scripted keys in place of a terminal. A
 * table of cases compares the exit status, the whole output and the settings file byte for byte.
 * Two further tests switch the flag twice in a row and make the rewrite fail in a child process.
 * The directory listings show that a rewrite leaves no second file behind.
 */
#include "quietlpt/quietlpt_session.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../settings/tests/temp_dir.h"

namespace kvx {
namespace {

using test::TempDir;

// Where the flag byte lies in the file. It is written as a number and not derived from the record
// type, so a shift in the record's layout makes these tests fail.
constexpr std::size_t kFlag = 515;

const std::string kAskToIgnore =
    "This program modifies the Kalvix default file with a signal to ignore\n"
    "   error messages concerning printer, and blithely continue printing.\n"
    "Is this what you want to do? ";
const std::string kAskToRestore =
    "Your SETTINGS file is already configured to ignore all printer errors.\n"
    "Do you want to undo this and restore printer output checking? ";
// "@" stands for the directory of the file changed.
const std::string kDone = "SETTINGS file successfully modified.\nChanged @SETTINGS.%\n";
const std::string kNoChange = "No modification made.\n";
const std::string kMissing = "Run Kalvix once first, exit immediately, then run QUIETLPT again.\n";
const std::string kWrongSize = "Can't proceed - your SETTINGS file is the wrong size.\n";

class ScriptedIo : public QuietLptIo {
 public:
  explicit ScriptedIo(std::string keys) : keys_(std::move(keys)) {}
  int ReadKey() override {
    if (next_ >= keys_.size()) return -1;
    // The cast keeps a byte above 0x7F from turning negative, which the session would take for the
    // end of input.
    return static_cast<unsigned char>(keys_[next_++]);
  }
  void Write(std::string_view text) override { out += text; }
  std::string out;
  std::size_t unread() const { return keys_.size() - next_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

// A settings file of the given size with distinct bytes, so that a rewrite touching more
// than the one flag shows.
std::vector<std::uint8_t> File(std::size_t size, std::uint8_t flag) {
  std::vector<std::uint8_t> f(size);
  // The value wraps at 256: byte 0 is 1, byte 1 is 8 and byte 37 is 260 - 256 = 4. Neighbours
  // differ, and the pattern repeats after 256 bytes.
  for (std::size_t i = 0; i < size; ++i) f[i] = static_cast<std::uint8_t>(i * 7 + 1);
  if (size > kFlag) f[kFlag] = flag;
  return f;
}

struct Case {
  const char* name;
  std::optional<std::size_t> size;  // none: no file
  std::uint8_t flag;
  std::string keys;
  std::string output;
  std::optional<std::uint8_t> flagAfter;  // none: the file is as it was
  int status;
};

TEST(QuietLpt, EveryOutcomeShowsItsMessageAndLeavesTheFileRight) {
  // The accepted size is 798 bytes, so 797 and 799 miss it by one on either side. The "Y" after
  // Esc and Ctrl-C shows that the first valid answer counts: were the session to read on, it would
  // change the file.
  const Case cases[] = {
      {"no file", std::nullopt, 0, "Y", kMissing, std::nullopt, 1},
      {"797 bytes", 797, 0, "Y", kWrongSize, std::nullopt, 1},
      {"799 bytes", 799, 0, "Y", kWrongSize, std::nullopt, 1},
      {"flag 0, Y", 798, 0, "Y", kAskToIgnore + "Y\n" + kDone, 'Y', 0},
      {"flag N, y", 798, 'N', "y", kAskToIgnore + "Y\n" + kDone, 'Y', 0},
      {"another value counts as checking on", 798, 0x07, "Y", kAskToIgnore + "Y\n" + kDone, 'Y', 0},
      {"flag Y, Y", 798, 'Y', "Y", kAskToRestore + "Y\n" + kDone, 'N', 0},
      {"flag Y, N", 798, 'Y', "n", kAskToRestore + "N\n" + kNoChange, std::nullopt, 0},
      {"flag 0, N", 798, 0, "N", kAskToIgnore + "N\n" + kNoChange, std::nullopt, 0},
      {"other keys are ignored", 798, 0, "X1 \r\x7f" "Y", kAskToIgnore + "Y\n" + kDone, 'Y', 0},
      {"Esc", 798, 0, "\x1b" "Y", kAskToIgnore + "^[\n" + kNoChange, std::nullopt, 0},
      {"Ctrl-C", 798, 'Y', "\x03" "Y", kAskToRestore + "^C\n" + kNoChange, std::nullopt, 0},
      {"input ends", 798, 0, "X", kAskToIgnore + "\n" + kNoChange, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::uint8_t> before;
    if (c.size) {
      before = File(*c.size, c.flag);
      dir.Write("SETTINGS.%", before);
    }
    ScriptedIo io(c.keys);
    EXPECT_EQ(RunQuietLptSession(dir.path(), io), c.status);
    std::string output = c.output;
    // The mark stands directly before the file name, so the path put in its place has to bring its
    // own closing slash.
    if (const std::size_t at = output.find('@'); at != std::string::npos) output.replace(at, 1, dir.path());
    EXPECT_EQ(io.out, output);
    if (!c.size) {
      EXPECT_FALSE(dir.Exists("SETTINGS.%"));
      continue;
    }
    // Starts from the old bytes and changes the flag at most, so any other byte altered by the
    // rewrite fails the comparison.
    std::vector<std::uint8_t> want = before;
    if (c.flagAfter) want[kFlag] = *c.flagAfter;
    EXPECT_EQ(dir.Read("SETTINGS.%"), want);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SETTINGS.%"});
  }
}

TEST(QuietLpt, RunningTwiceWithYSwitchesOffAndOnAgain) {
  TempDir dir;
  dir.Write("settings.%", File(798, 0));  // found whatever its case, rewritten under its name
  // The first run finds 0, which counts as checking on, and writes 'Y'. The second finds that 'Y'
  // and writes 'N', not the original 0.
  for (std::uint8_t want : {std::uint8_t{'Y'}, std::uint8_t{'N'}}) {
    ScriptedIo io("Y");
    EXPECT_EQ(RunQuietLptSession(dir.path(), io), 0);
    EXPECT_EQ(dir.Read("settings.%")[kFlag], want);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.%"});
}

TEST(QuietLpt, AFailedRewriteSaysSoAndKeepsTheFile) {
  TempDir dir;
  const auto before = File(798, 0);
  dir.Write("SETTINGS.%", before);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The size limit is set in a child, so it does not bind the test process, which afterwards reads
  // the file and checks it. The child's output comes back through the pipe.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No file of this process may grow beyond 100 bytes: the rewrite fails halfway.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of killing the
    // child, so the session lives to report it. The record's 798 bytes cannot fit into 100.
    struct rlimit limit = {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ScriptedIo io("Y");
    int status = RunQuietLptSession(dir.path(), io);
    ssize_t ignored = ::write(pipeFds[1], io.out.data(), io.out.size());
    (void)ignored;
    ::_exit(status);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[512];
  // Reads until the last write end is closed. The parent closed its own copy above; otherwise this
  // loop would wait for ever. Reading before waitpid also keeps the child from blocking on a full
  // pipe.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(out, kAskToIgnore + "Y\nModification of SETTINGS file failed.\n");
  EXPECT_EQ(dir.Read("SETTINGS.%"), before);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SETTINGS.%"});
}

}  // namespace
}  // namespace kvx
