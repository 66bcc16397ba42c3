// Reading and replacing files of the user's folder whatever it holds: pipes, directories,
// links, huge files, and the temporary files of a process that was killed mid-save.
#include "settings/user_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "settings/atomic_file.h"
#include "temp_dir.h"

namespace kvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(UserFile, OnlyARegularFileWithinTheLimitIsRead) {
  test::TempDir dir;
  dir.Write("OK.AMZ", {1, 2, 3});
  dir.Write("BIG.AMZ", Bytes(11, 7));
  ::mkfifo(dir.File("PIPE.AMZ").c_str(), 0600);  // no writer: an open that waited would hang
  std::filesystem::create_directory(dir.File("DIR.AMZ"));
  struct Case {
    const char* name;
    UserFileProblem problem;
    const char* reason;
  };
  const Case cases[] = {
      {"OK.AMZ", UserFileProblem::kNone, ""},
      {"MISSING.AMZ", UserFileProblem::kMissing, "No such file or directory"},
      {"BIG.AMZ", UserFileProblem::kTooLarge, "larger than 10 bytes"},
      {"PIPE.AMZ", UserFileProblem::kNotRegular, "not a regular file"},
      {"DIR.AMZ", UserFileProblem::kNotRegular, "not a regular file"},
  };
  for (const Case& c : cases) {
    const UserFileRead r = ReadUserFile(dir.File(c.name), 10);
    EXPECT_EQ(r.problem, c.problem) << c.name;
    EXPECT_EQ(UserFileReason(r, 10), c.reason) << c.name;
    const Bytes want = c.problem == UserFileProblem::kNone ? Bytes{1, 2, 3} : Bytes{};
    EXPECT_EQ(r.bytes, want) << c.name;
  }
  EXPECT_EQ(UserFileReason(ReadUserFile(dir.File("BIG.AMZ"), 8), 8 << 20), "larger than 8 MiB");
}

TEST(UserFile, AReplacementReplacesALinkAndNeverWritesThroughIt) {
  test::TempDir dir, outside;
  outside.Write("precious", {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(outside.File("precious"), dir.File("COPY.TXT"));
  for (bool keepOld : {false, true}) {
    SCOPED_TRACE(keepOld);
    FileReplacement file;
    ASSERT_EQ(file.Begin(dir.path(), "COPY.TXT", keepOld), 0);
    ASSERT_EQ(::write(file.Fd(), "new", 3), 3);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(outside.Read("precious"), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("COPY.TXT")));
    std::filesystem::remove(dir.File("COPY.TXT"));
    std::filesystem::create_symlink(outside.File("precious"), dir.File("COPY.TXT"));
  }
}

TEST(UserFile, AnAppendKeepsTheOldBytesAndRefusesWhatItCannotRead) {
  test::TempDir dir;
  dir.Write("LOG.TXT", {'o', 'l', 'd'});
  {
    FileReplacement file;
    ASSERT_EQ(file.Begin(dir.path(), "LOG.TXT", true), 0);
    ASSERT_EQ(::write(file.Fd(), "+new", 4), 4);
    ASSERT_EQ(file.Commit(), 0);
  }
  EXPECT_EQ(dir.Read("LOG.TXT"), (Bytes{'o', 'l', 'd', '+', 'n', 'e', 'w'}));

  ::mkfifo(dir.File("PIPE.TXT").c_str(), 0600);
  FileReplacement pipe;
  EXPECT_NE(pipe.Begin(dir.path(), "PIPE.TXT", true), 0);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"LOG.TXT", "PIPE.TXT"}));  // no temporary left
  {
    FileReplacement dropped;  // never committed: no trace, the old file as it was
    ASSERT_EQ(dropped.Begin(dir.path(), "LOG.TXT", false), 0);
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"LOG.TXT", "PIPE.TXT"}));
  EXPECT_EQ(dir.Read("LOG.TXT"), (Bytes{'o', 'l', 'd', '+', 'n', 'e', 'w'}));
}

// A process that ended (here a child that has been waited for) cannot finish its save; a
// running one may, and names that only look alike are not ours.
TEST(UserFile, TheNextSaveRemovesTheTemporariesOfEndedProcesses) {
  test::TempDir dir;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = ".LOANS.AMZ." + std::to_string(child) + ".0.tmp";
  const std::string running = ".LOANS.AMZ." + std::to_string(::getppid()) + ".3.tmp";
  const std::string foreign = ".notes.tmp";
  for (const std::string& name : {dead, running, foreign}) dir.Write(name, {1});
  ASSERT_EQ(WriteFileAtomically(dir.path(), "LOANS.AMZ", Bytes{9}), 0);
  std::vector<std::string> want{running, foreign, "LOANS.AMZ"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.Names(), want);
}

}  // namespace
}  // namespace kvx
