// A loan typed and calculated in the whole program on the headless console, then the
// amortization screen written as a spreadsheet, read back by ssconvert: the file holds the
// values the screen shows, the computed payment among them.
#include <gtest/gtest.h>

#include "external_tool.h"
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "files/file_places.h"
#include "wk1/wk1_records.h"
#include "wk1/wk1_screen_layout.h"
#include "shell/session.h"


namespace kvx {
namespace {

constexpr uint8_t kAltA = 30, kAltX = 45;

// Writes the amortization screen to a spreadsheet the moment the program waits for the
// first of the exit keys, that is with the calculation done and shown.
class WritingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    if (!written && PendingEvents() == 3) {  // the exit keys are left: the loan is solved
      shownRow6 = ScreenLines()[5];
      written = WriteScreenWk1(path, kAMZ);
    }
    return HeadlessConsole::ReadEvent();
  }
  std::string path;
  std::string shownRow6;
  bool written = false;
};


TEST(Wk1Screen, CalculatedLoanReadBackBySsconvert) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  char tmpl[] = "/tmp/kvx-wk1-screen-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  WritingConsole console;
  Console* old = InstallConsole(&console);
  console.path = dir + "LOAN.WK1";
  // 10,000 at 12 % over 24 monthly payments from 1 January 2026.
  console.PushExtended(kAltA);
  console.PushText("10000\t1/1/26\t12\t2/1/26\t24");
  console.PushChar('c');
  console.PushExtended(kAltX);
  console.PushChar('Y');
  console.PushChar('N');  // " Save screen (Y/N) ? "
  const int rc = RunSession({"COLOR", "=" + std::string(KVX_SUPPORT_BUILD_DIR) + "/"});
  InstallConsole(old);
  std::filesystem::current_path(here);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(console.written);
  EXPECT_NE(console.shownRow6.find("470.73"), std::string::npos) << console.shownRow6;

  std::ifstream in(dir + "LOAN.WK1", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Wk1Walk walk = WalkWk1(bytes);
  EXPECT_TRUE(walk.ok) << walk.fault;

  ASSERT_EQ(RunTool({"ssconvert", "--import-type=Gnumeric_lotus:lotus", "--export-type=Gnumeric_stf:stf_csv",
                 dir + "LOAN.WK1", "fd://1"},
                dir + "loan.csv"),
            0);
  std::ifstream csv(dir + "loan.csv");
  std::string line;
  for (int n = 0; n <= 2 && std::getline(csv, line); ++n) {
  }
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') fields.emplace_back();
    else if (c != '"' && c != '\r') fields.back() += c;
  }
  ASSERT_GE(fields.size(), 8u) << line;
  // Amount, loan date, rate, first payment, periods, and the computed last payment date and
  // payment (kept unrounded, shown with two decimals as on the screen).
  const std::vector<std::string> dates = {fields[1], fields[3], fields[5]};
  EXPECT_EQ(dates, (std::vector<std::string>{"2026/01/01", "2026/02/01", "2028/01/01"})) << line;
  EXPECT_DOUBLE_EQ(std::strtod(fields[0].c_str(), nullptr), 10000) << line;
  EXPECT_DOUBLE_EQ(std::strtod(fields[2].c_str(), nullptr), 0.12) << line;
  EXPECT_EQ(fields[4], "24") << line;
  EXPECT_EQ(fields[6], "12") << line;
  EXPECT_NEAR(std::strtod(fields[7].c_str(), nullptr), 470.73, 0.005) << line;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kvx
