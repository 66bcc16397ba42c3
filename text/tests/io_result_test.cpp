/*
 * Checks the way from a failed system call to the user's answer: errno and the operation become a
 * numbered code, the code becomes a message text, and CheckIoResult shows it and turns the
 * answering key into a result. The first two steps are tested as plain tables. The fixture tests
 * script the keyed message line through Answer, g_answer and g_shown, or leave it out and look at
 * what the RecordingReporter caught.
 */
#include "text/io_result.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "fincore/recording_reporter.h"

namespace kvx {
namespace {

TEST(IoMessage, EveryShownCodeHasItsText) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {101, "Your disk is full.  Press <Esc>, change disks, and try again."},
      {102, "File write error (102).  Please contact Corvanta."},
      {105, "File write error (105).  Please contact Corvanta."},
      {104, "File read error (104).  Please contact Corvanta."},
      {106, "File read error (106).  Please contact Corvanta."},
      {150, "Disk is write protected. Press <Esc>, change disks, and try again."},
      {152, "Disk drive or printer not ready.  Fix, then press any key, or <Esc> to exit."},
      {154, "CRC error writing to disk.  Press <Esc>, change disks, and try again."},
      {156, "Bad disk media.  Press <Esc>, change disks, and try again."},
      {158, "Bad disk media.  Press <Esc>, change disks, and try again."},
      {159, "Printer is out of paper.  Add paper or press <Esc> to abort."},
      {160, "Printer is unplugged or off line.  Fix and retry, or press <Esc> to abort."},
      {161, "Printer is unplugged or off line.  Fix and retry, or press <Esc> to abort."},
      {162, "Printer is unplugged or off line.  Fix and retry, or press <Esc> to abort."},
      {100, "Error in output to printer or disk."},
      {151, "Error in output to printer or disk."},
      {163, "Error in output to printer or disk."},
      {103, ""},  // never shown: the caller sees them as results
      {99, ""},
      {2, ""},
      {0, ""},
      {-1, ""},
  };
  // All rows share this one line, so the code is streamed to tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(IoMessage(c.code), c.text) << c.code;
}

TEST(IoCodeFromErrno, MapsEachFailureOntoItsNumberedCode) {
  struct Case {
    int err;
    IoOp op;
    int code;
  };
  // The operation matters as much as errno: ENOSPC is a full disk on a write but an empty tray on
  // a print, and EIO gives three different codes for write, read and print.
  const Case cases[] = {
      {0, IoOp::kWrite, 0},
      {ENOENT, IoOp::kOpen, io::kFileNotFound},
      {ENOTDIR, IoOp::kOpen, io::kPathNotFound},
      {EACCES, IoOp::kOpen, io::kAccessDenied},
      {EMFILE, IoOp::kOpen, io::kTooManyOpenFiles},
      {ENOSPC, IoOp::kWrite, io::kDiskFull},
      {EDQUOT, IoOp::kWrite, io::kDiskFull},
      {EROFS, IoOp::kOpen, io::kWriteProtected},
      {EIO, IoOp::kWrite, io::kDataError},
      {EIO, IoOp::kRead, io::kSectorNotFound},
      {EBADF, IoOp::kRead, io::kNotOpenForInput},
      {EBADF, IoOp::kWrite, io::kNotOpenForOutput},
      {ENOMEDIUM, IoOp::kRead, io::kNotReady},
      {ESPIPE, IoOp::kSeek, io::kSeekError},
      // a printer device: the lp driver's empty tray, off-line printer and busy port
      {ENOSPC, IoOp::kPrint, io::kOutOfPaper},
      {EIO, IoOp::kPrint, io::kWriteFault},
      {EAGAIN, IoOp::kPrint, io::kNotReady},
      {ENXIO, IoOp::kOpen, io::kWriteFault},
      // anything else is still a failure the user hears of
      {EHWPOISON, IoOp::kRead, io::kNotOpenForInput},
      {EHWPOISON, IoOp::kWrite, io::kNotOpenForOutput},
      {EHWPOISON, IoOp::kOpen, io::kDiskReadError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IoCodeFromErrno(c.err, c.op), c.code) << "errno " << c.err;
  }
}

// The message line's answer, scripted.
KeyCode g_answer;
// Counts the calls of Answer, so a test can prove that nothing was shown. It outlives each test
// and is therefore reset in SetUp.
int g_shown = 0;
// Installed by its address as a plain function, so it has no fixture to reach and takes its script
// from globals.
KeyCode Answer(std::string_view) {
  ++g_shown;
  return g_answer;
}

class CheckIoResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps a result recorded by an earlier test from reaching this one.
    TakeIoResult();
    g_shown = 0;
  }
  // Without this, Answer would stay installed and the test that needs no message line would depend
  // on the order of the tests.
  void TearDown() override { InstallKeyedMessage(nullptr); }
  RecordingReporter reporter;
  // Declared after reporter and so destroyed before it; the pointer it was given stays valid for
  // its whole life.
  ScopedReporter scope{&reporter};
};

TEST_F(CheckIoResultTest, EscGivesUpAnyOtherKeyReturnsTheCode) {
  InstallKeyedMessage(&Answer);
  g_answer = KeyCode{27, scan::kEsc};
  RecordIoErrno(ENOSPC, IoOp::kWrite);
  EXPECT_EQ(CheckIoResult(), io::kEscPressed);
  g_answer = KeyCode{13, scan::kEnter};
  RecordIoResult(io::kNotReady);
  EXPECT_EQ(CheckIoResult(), io::kNotReady);
  EXPECT_EQ(g_shown, 2);
  // Nothing is recorded any more, so no message may appear and the count has to stay at 2.
  EXPECT_EQ(CheckIoResult(), io::kOk);  // reading the result cleared it
  EXPECT_EQ(g_shown, 2);
}

TEST_F(CheckIoResultTest, CodesNeverShownAreReturnedWithoutAMessage) {
  InstallKeyedMessage(&Answer);
  for (int code : {io::kFileNotFound, io::kPathNotFound, io::kNotOpen}) {
    RecordIoResult(code);
    EXPECT_EQ(CheckIoResult(), code);
    // No key is read for these codes, so the answer is a default KeyCode.
    EXPECT_EQ(ShowIoError(code), KeyCode{});
  }
  EXPECT_EQ(g_shown, 0);
}

TEST_F(CheckIoResultTest, WithoutTheMessageLineTheReporterShowsItAndEscIsAssumed) {
  EXPECT_EQ(CheckIoResult(io::kOutOfPaper), io::kEscPressed);
  // ASSERT rather than EXPECT, because messages[0] must not be read when the vector is empty.
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0], "Printer is out of paper.  Add paper or press <Esc> to abort.");
}

}  // namespace
}  // namespace kvx
