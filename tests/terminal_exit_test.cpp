// The terminal is given back as it was found on every way out: a normal end, the stop
// signals and a crash; and a program started without a terminal says so and fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "kalvix_session.h"
#include "probe_session.h"

namespace kvx {
namespace {

TEST(TerminalExit, ANormalEndRestoresTheTerminal) {
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartProbe(t, TerminalOptions{}, "", &error)) << error;
  ASSERT_NE(t.SttySettings(), t.SttyAtStart());  // raw mode is on while it runs
  t.Send("\033x");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
  EXPECT_FALSE(AnyRowShows(t, "console probe"));  // back on the caller's screen
}

TEST(TerminalExit, SignalsRestoreTheTerminalAndSayWhy) {
  struct Case {
    int sig;
    const char* line;
  };
  const Case kCases[] = {
      {SIGTERM, "kalvix: terminated"},
      {SIGINT, "kalvix: interrupted"},
      {SIGHUP, "kalvix: the terminal hung up"},
      {SIGSEGV, "kalvix: internal fault (segmentation fault)"},
      {SIGABRT, "kalvix: internal fault (aborted)"},
      {SIGUSR1, "kalvix: ended by user signal 1"},
      {SIGUSR2, "kalvix: ended by user signal 2"},
      {SIGALRM, "kalvix: ended by an alarm"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartProbe(t, TerminalOptions{}, "", &error)) << error;
    t.Signal(c.sig);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    // The process still ends as the signal says, for whoever waits for it.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.sig);
    EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
    EXPECT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, c.line); }, 2000));
    EXPECT_FALSE(AnyRowShows(t, "console probe"));
  }
}

// A write to a closed pipe or past the file-size limit fails with its error and is
// reported like any other; the signals that would otherwise end the program are ignored.
TEST(TerminalExit, PipeAndFileSizeSignalsLeaveTheProgramRunning) {
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartProbe(t, TerminalOptions{}, "", &error)) << error;
  t.Signal(SIGPIPE);
  t.Signal(SIGXFSZ);
  t.Send("\033x");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
}

// The key protocols (xterm's modifyOtherKeys, the kitty protocol) are switched on only where
// the terminal answered that it knows them, and off again at the end; the Linux console is
// not even asked. The harness's terminal answers device attributes only; the answers of a
// terminal that knows both are typed ahead of the program's start.
TEST(TerminalExit, KeyProtocolsOnlyWhereTheTerminalAnswered) {
  struct Case {
    const char* term;
    const char* answers;
    bool asked, switched;
  };
  const Case cases[] = {
      {"linux", "", false, false},
      {"xterm-256color", "", true, false},
      {"xterm-256color", "\033[?1u\033[>4;0m", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (*c.answers != 0 ? " answering" : ""));
    TerminalSession t;
    TerminalOptions o;
    o.term = c.term;
    t.KeepBytes();
    std::string error;
    TempWorkDir dir;
    if (*c.answers != 0) {
      o.workDir = dir.Path();
      ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
      t.Send(c.answers);
      ASSERT_TRUE(WaitForScreenText(t, "Kalvix Main Menu")) << error;
    } else {
      ASSERT_TRUE(StartProbe(t, o, "", &error)) << error;
    }
    t.Send("\033x");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    t.Settle();
    EXPECT_EQ(t.Received().find("\033[?u") != std::string::npos, c.asked);
    for (const char* seq : {"\033[>4;2m", "\033[>1u", "\033[<u", "\033[>4m"})
      EXPECT_EQ(t.Received().find(seq) != std::string::npos, c.switched) << seq;
  }
}

TEST(TerminalExit, WithoutATerminalTheProgramSaysSoOnOneLineAndFails) {
  int err[2], out[2];
  ASSERT_EQ(pipe(err), 0);
  ASSERT_EQ(pipe(out), 0);
  const std::string bin = ProgramPath();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(err[1]);
  close(out[1]);
  auto readAll = [](int fd) {
    std::string s;
    char buf[512];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
  };
  const std::string said = readAll(err[0]);
  const std::string printed = readAll(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(WEXITSTATUS(status), 127) << "the program did not start";
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // exactly one line
  EXPECT_EQ(printed, "");  // no screen codes into a pipe
}

}  // namespace
}  // namespace kvx
