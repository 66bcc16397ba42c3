// --help, --version and unknown options answer at once, on standard output or standard
// error, without a terminal and without touching any file; the manual pages render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "external_tool.h"
#include "kalvix_session.h"

namespace kvx {
namespace {

std::string Bin(const char* variable) {
  const char* p = std::getenv(variable);
  return p != nullptr ? p : "";
}

TEST(StandardOptions, AnsweredWithoutATerminalOrAnyFile) {
  struct Case {
    const char* program;  // the environment variable naming the binary
    const char* name;
    std::string option;
    int status;
    std::string out, errStart;
  };
  const Case cases[] = {
      {"KALVIX_BIN", "kalvix", "--version", 0, "kalvix 3.28-copr\n", ""},
      {"QUIETLPT_BIN", "quietlpt", "--version", 0, "quietlpt 3.28-copr\n", ""},
      {"KALVIX_BIN", "kalvix", "--help", 0, "Usage: kalvix [MONO|COLOR] [@letter] [=support-path] [M] [E]\n", ""},
      {"KALVIX_BIN", "kalvix", "-h", 0, "Usage: kalvix [MONO|COLOR] [@letter] [=support-path] [M] [E]\n", ""},
      {"QUIETLPT_BIN", "quietlpt", "--help", 0, "Usage: quietlpt\n", ""},
      {"KALVIX_BIN", "kalvix", "--colour", 2, "", "kalvix: unknown option \"--colour\""},
      {"QUIETLPT_BIN", "quietlpt", "--yes", 2, "", "quietlpt: unknown option \"--yes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.name);
    TempWorkDir dir;
    const CapturedRun run = RunCaptured({Bin(c.program), c.option}, dir.Path(), {"TERM"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    if (c.option == "--version") {
      EXPECT_EQ(run.out, c.out);
    }
    if (c.errStart.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no file made";
  }
  // The DOS-style words keep their meaning: without a terminal they still ask for one.
  TempWorkDir dir;
  EXPECT_EQ(RunCaptured({Bin("KALVIX_BIN"), "MONO"}, dir.Path()).status, 2);
}

TEST(StandardOptions, TheManualPagesRenderWithoutWarnings) {
  if (!ToolInstalled("man")) GTEST_SKIP() << "man is not installed";
  for (const char* page : {"kalvix.1", "quietlpt.1"}) {
    SCOPED_TRACE(page);
    const std::string path = Bin("KVX_SOURCE_DIR") + "/docs/man/" + page;
    const CapturedRun run = RunCaptured({"man", "--warnings", "-l", path}, "", {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("EXIT STATUS"), std::string::npos);
  }
}

}  // namespace
}  // namespace kvx
