// Printing through a real print scheduler: a private cupsd with one queue whose device is
// a file. What reaches the file must be the bytes the output engine sent (printer codes,
// form feeds; plain text as UTF-8 with LF, text with the printer's codes as code page 437
// with CR LF), and a stopped or refusing queue must take the not-ready path rather than
// hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "cups_fixture.h"
#include "fincore/recording_reporter.h"
#include "print/cups_queue.h"
#include "files/file_places.h"
#include "print/output_engine.h"
#include "print/printer_check.h"
#include "print/screen_print.h"
#include "settings/settings_record.h"
#include "worksheet/cell_draw.h"
#include "windows/key_codes.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

std::vector<std::string> g_messages;
KeyCode AnswerEachWith(std::string_view text) {
  g_messages.emplace_back(text);
  return g_messages.size() < 10 ? LetterKey('X') : kKeyEsc;
}

// One scheduler for the whole program: the client library keeps the server it first
// talked to for the life of the process.
class PrintingQueue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!PrivateCupsScheduler::Unavailable().empty()) return;
    cups_ = new PrivateCupsScheduler;
    if (!cups_->Start("office", &startError_)) {
      delete cups_;
      cups_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (std::string why = PrivateCupsScheduler::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_NE(cups_, nullptr) << startError_;
    // Each test starts with the queue ready.
    ASSERT_TRUE(cups_->Tool({"cupsenable", "office"}));
    ASSERT_TRUE(cups_->Tool({"cupsaccept", "office"}));
    settingsDir_ = cups_->Dir() + "/settings/";
    std::filesystem::remove_all(settingsDir_);
    std::filesystem::create_directories(settingsDir_);
    previousConsole_ = InstallConsole(&console_);
    previousReporter_ = InstallReporter(&reporter_);
    ResetWindowStack();
    ResetSettingsInForce();
    ResetPrinterCheckCount();
    SetDrawnScreen(kNoScreen);
    TheOutput() = OutputChannel{};
    SettingsInForce().networkPath.Set(settingsDir_);
    SettingsInForce().wordProcessorPath.Set(settingsDir_);
    SetSupportDirectory(settingsDir_);
    g_messages.clear();
    CellBuffer& b = console_.Buffer();
    b.Clear();
    b.PutText(1, 1, "\xC9\xCD\xCD\xBB  Payment", 0x1B);
    b.PutText(2, 1, "\xC8\xCD\xCD\xBC", 0x1B);
    b.PutText(25, 1, "Settings line", 0x70);
  }
  void TearDown() override {
    if (previousConsole_ == nullptr) return;
    SetPrinterCheckIo({});
    ResetWindowStack();
    InstallReporter(previousReporter_);
    InstallConsole(previousConsole_);
  }
  void WritePorts(const std::string& text) { std::ofstream(settingsDir_ + "PORTS.%") << text; }

  static inline PrivateCupsScheduler* cups_ = nullptr;
  static inline std::string startError_;
  std::string settingsDir_;
  HeadlessConsole console_;
  RecordingReporter reporter_;
  Console* previousConsole_ = nullptr;
  Reporter* previousReporter_ = nullptr;
};

TEST_F(PrintingQueue, ScreenCopyArrivesByteExact) {
  SettingsRecord& s = SettingsInForce();
  s.printerPort = 1;  // LPT1: the default queue without a PORTS.% line
  s.initCodes.Set("27,\"@\",27,\"x\",1");
  s.resetCodes.Set("<Ec>E");
  // The printer's codes pick its own character table: code page 437, CR LF, raw.
  ASSERT_TRUE(CopyScreen("LPT1"));
  const std::string want = std::string("\x1B@\x1Bx\x01") + "\r\n\r\n\r\n\r\n\r\n\r\n" + "+--+  Payment\r\n" +
                           "+--+\r\n" + "\r\n" + "Settings line\r\n" + "\f" + "\x1B" "E";
  EXPECT_EQ(cups_->WaitForJobOutput(), want);
  EXPECT_EQ(cups_->LastJobFormat(), "application/vnd.cups-raw");

  // A named queue, boxes drawn by the printer, and no codes: plain UTF-8 text with LF,
  // for the system's filters.
  WritePorts("LPT2 = queue office\n");
  s.printerPort = 2;
  s.printerDrawsBoxes = 1;
  s.initCodes.Set("");
  s.resetCodes.Set("");
  ASSERT_TRUE(CopyScreen("lpt2"));
  EXPECT_EQ(cups_->WaitForJobOutput(),
            "\n\n\n\n\n\n\u2554\u2550\u2550\u2557  Payment\n\u255A\u2550\u2550\u255D\n\nSettings line\n\f");
  EXPECT_EQ(cups_->LastJobFormat(), "text/plain");

  // The same queue with the dos word: code page 437 with CR LF, raw.
  WritePorts("LPT2 = queue office dos\n");
  ASSERT_TRUE(CopyScreen("lpt2"));
  EXPECT_EQ(cups_->WaitForJobOutput(),
            "\r\n\r\n\r\n\r\n\r\n\r\n\xC9\xCD\xCD\xBB  Payment\r\n\xC8\xCD\xCD\xBC\r\n\r\nSettings line\r\n\f");
  EXPECT_EQ(cups_->LastJobFormat(), "application/vnd.cups-raw");
}

TEST_F(PrintingQueue, PlainTextThroughTheQueueJob) {
  std::unique_ptr<OutputSink> job = OpenQueueJob("", "Kalvix", QueueFormat::kRaw);
  ASSERT_EQ(job->Write("first line\r\n\x1B" "E\f"), 0);
  ASSERT_EQ(job->Write(std::string("\x00\xFF", 2)), 0);
  ASSERT_EQ(job->Finish(), 0);
  EXPECT_EQ(cups_->WaitForJobOutput(), std::string("first line\r\n\x1B" "E\f\x00\xFF", 17));
}

TEST_F(PrintingQueue, StoppedQueueTakesTheNotReadyPath) {
  ASSERT_TRUE(cups_->Tool({"cupsdisable", "office"}));
  EXPECT_EQ(QueryQueue("office").state, kQueueStopped);
  PrinterCheckIo io;
  io.message = AnswerEachWith;
  SetPrinterCheckIo(io);
  reporter_.answers = {YesNo::kYes};
  SettingsInForce().printerPort = 1;
  // Four "make ready" messages, then the offer to stop checking: Y writes "Y" at 515.
  EXPECT_EQ(CheckPrinter(), kNoKey);
  EXPECT_EQ(g_messages, std::vector<std::string>(4, std::string(kMakePrinterReadyText)));
  ASSERT_EQ(reporter_.questions.size(), 1u);
  std::ifstream in(settingsDir_ + "SETTINGS.%", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(file.size(), kSettingsSize);
  EXPECT_EQ(file[515], 'Y');
  // From now on nothing is checked.
  g_messages.clear();
  EXPECT_EQ(CheckPrinter(), kNoKey);
  EXPECT_TRUE(g_messages.empty());
}

TEST_F(PrintingQueue, RefusingQueueIsNotReadyButPrnIsNeverChecked) {
  ASSERT_TRUE(cups_->Tool({"cupsreject", "office"}));
  EXPECT_FALSE(QueryQueue("office").accepting);
  PrinterCheckIo io;
  io.message = [](std::string_view text) {
    g_messages.emplace_back(text);
    return kKeyEsc;
  };
  SetPrinterCheckIo(io);
  SettingsInForce().printerPort = 1;
  EXPECT_EQ(CheckPrinter(), kKeyEsc);
  EXPECT_EQ(g_messages.size(), 1u);
  // The job is not sent at all once the user gave up.
  EXPECT_FALSE(CopyScreen("LPT1"));
  SettingsInForce().printerPort = 0;
  g_messages.clear();
  EXPECT_EQ(CheckPrinter(), kNoKey);
  EXPECT_TRUE(g_messages.empty());
}

}  // namespace
}  // namespace kvx
