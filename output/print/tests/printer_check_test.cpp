#include "print/printer_check.h"

#include <cstddef>
#include <string>
#include <vector>

#include "print_fixture.h"
#include "settings/settings_file.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

// A printer whose status the test sets, and a user who answers from a list.
struct FakePrinter {
  int status = kStatusReady;
  bool nudgeWorks = false;
  int probes = 0;
  std::vector<std::string> shown;
  std::vector<KeyCode> keys;  // answers to the messages, in order (then Esc)
};
FakePrinter* g_fake = nullptr;

int FakeStatus(const PortRoute&) {
  ++g_fake->probes;
  return g_fake->status;
}
bool FakeNudge(const PortRoute&) { return g_fake->nudgeWorks; }
void FakeNote(std::string_view) {}
KeyCode FakeMessage(std::string_view text) {
  g_fake->shown.emplace_back(text);
  if (g_fake->keys.empty()) return kKeyEsc;
  const KeyCode k = g_fake->keys.front();
  g_fake->keys.erase(g_fake->keys.begin());
  return k;
}
uint8_t NoShift() { return 0; }
uint8_t LeftShift() { return kShiftLeft; }

class PrinterCheckTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    g_fake = &fake;
    PrinterCheckIo io;
    io.status = FakeStatus;
    io.nudge = FakeNudge;
    io.note = FakeNote;
    io.message = FakeMessage;
    io.shiftState = NoShift;
    SetPrinterCheckIo(io);
  }
  PortRoute queue{RouteKind::kQueue, "office", {}};
  FakePrinter fake;
};

TEST_F(PrinterCheckTest, ReadyPrintersAndThoseNeverChecked) {
  EXPECT_EQ(CheckPrinter(1, queue), kNoKey);
  EXPECT_EQ(fake.probes, 1);

  fake.status = kStatusNotReady;
  EXPECT_EQ(CheckPrinter(0, queue), kNoKey);  // PRN is never checked
  EXPECT_EQ(fake.probes, 1);

  SettingsInForce().ignorePrinterErrors = 'Y';
  EXPECT_EQ(CheckPrinter(1, queue), kNoKey);  // checking disabled
  EXPECT_EQ(fake.probes, 1);
  EXPECT_TRUE(fake.shown.empty());
}

TEST_F(PrinterCheckTest, ShiftSkipsTheCheck) {
  PrinterCheckIo io;
  io.status = FakeStatus;
  io.shiftState = LeftShift;
  SetPrinterCheckIo(io);
  fake.status = kStatusNotReady;
  EXPECT_EQ(CheckPrinter(1, queue).ch, kShiftLeft);
  EXPECT_EQ(fake.probes, 0);
}

TEST_F(PrinterCheckTest, BusyPrinterIsNudgedWithACarriageReturn) {
  fake.status = 0x10;  // selected but busy, no error
  fake.nudgeWorks = true;
  EXPECT_EQ(CheckPrinter(1, queue), kNoKey);
  fake.nudgeWorks = false;
  fake.keys = {kKeyEsc};
  EXPECT_EQ(CheckPrinter(1, queue), kKeyEsc);
  EXPECT_EQ(fake.shown, std::vector<std::string>{std::string(kMakePrinterReadyText)});
}

TEST_F(PrinterCheckTest, EscCancelsAndF10PrintsAnyway) {
  fake.status = kStatusNotReady;
  fake.keys = {LetterKey('X'), kKeyEsc};
  EXPECT_EQ(CheckPrinter(1, queue), kKeyEsc);
  EXPECT_EQ(fake.shown.size(), 2u);  // any other key tries again
  fake.keys = {FunctionKey(10)};
  EXPECT_EQ(CheckPrinter(1, queue), FunctionKey(10));
}

TEST_F(PrinterCheckTest, FifthFailureOffersToDisableCheckingForGood) {
  fake.status = kStatusNotReady;
  fake.keys = std::vector<KeyCode>(4, LetterKey('X'));
  reporter_.answers = {YesNo::kNo, YesNo::kYes};
  // Four messages, the question (N), two more messages (the count went back to 2), the
  // question again (Y): ready, and "Y" at offset 515 of SETTINGS.%.
  fake.keys.insert(fake.keys.end(), 2, LetterKey('X'));
  EXPECT_EQ(CheckPrinter(1, queue), kNoKey);
  EXPECT_EQ(fake.shown.size(), 6u);
  ASSERT_EQ(reporter_.questions.size(), 2u);
  EXPECT_EQ(reporter_.questions[0], kDisableCheckingText);
  EXPECT_EQ(SettingsInForce().ignorePrinterErrors, 'Y');
  const std::string file = Read("SETTINGS.%");
  ASSERT_EQ(file.size(), kSettingsSize);
  EXPECT_EQ(file[515], 'Y');
  EXPECT_EQ(file[2], '%');
}

TEST_F(PrinterCheckTest, DisablingKeepsTheRestOfAnExistingFile) {
  SettingsRecord stored = DefaultSettings();
  stored.pageLength = 72;
  stored.networkPath.Set("/support/");
  Write("settings.%", std::string(reinterpret_cast<const char*>(stored.Bytes()), kSettingsSize));
  ASSERT_TRUE(DisablePrinterChecking());
  const std::string file = Read("settings.%");  // the spelling found on disk is kept
  ASSERT_EQ(file.size(), kSettingsSize);
  std::string want(reinterpret_cast<const char*>(stored.Bytes()), kSettingsSize);
  want[515] = 'Y';
  EXPECT_EQ(file, want);
  EXPECT_FALSE(Exists("SETTINGS.%"));
}

TEST(RouteStatus, FilesAreReadyAndMissingPortsAreNot) {
  EXPECT_EQ(RouteStatus({RouteKind::kFile, "x.prn", {}}), kStatusReady);
  EXPECT_EQ(RouteStatus({RouteKind::kNowhere, "", {}}) & kStatusNotReady, kStatusNotReady);
  EXPECT_EQ(RouteStatus({RouteKind::kDevice, "/nonexistent/lp9", {}}) & kStatusNotReady, kStatusNotReady);
  // A character device without a printer status cannot tell, and is taken as ready.
  EXPECT_EQ(RouteStatus({RouteKind::kDevice, "/dev/null", {}}), kStatusReady);
}

}  // namespace
}  // namespace kvx
