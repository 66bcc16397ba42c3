/*
 * Checks the version text and the fatal error screen that shows it. The screen is tested first
 * with a counting print hook, then with the program's real output wiring, where the printed text
 * is read back from a file. Console, print hook and current directory are shared by the whole
 * process, so the tests put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/headless_console.h"
#include "shell/fatal_error.h"
#include "shell/output_wiring.h"
#include "worksheet/settings_in_force.h"
#include "settings/version_text.h"

namespace kvx {
namespace {

// The high byte is the major number and the low byte the minor, padded to two digits: 0x0305 gives
// 3.05.
TEST(VersionText, FromTheVersionWord) {
  EXPECT_EQ(VersionText(), "3.28-copr");
  EXPECT_EQ(VersionText(0x0305), "3.05-copr");
}

TEST(FatalError, RowsAndTheKeyThatPrints) {
  // The address is split into two 16-bit halves in hex, so 0x0001A2B3 reads 1:A2B3.
  EXPECT_EQ(FatalErrorLine(204, 0x0001A2B3),
            "Kalvix is unable to continue.  (Error #204 at 1:A2B3)  Version 3.28-copr");

  // Being static, it can be counted up by a lambda that captures nothing.
  static int printed = 0;
  SetPrintScreenHook([] { ++printed; });
  HeadlessConsole console;
  Console* old = InstallConsole(&console);
  console.PushChar('x');
  ShowFatalError(1, 0);
  console.PushKey(27, 1);
  ShowFatalError(1, 0);
  InstallConsole(old);
  SetPrintScreenHook(nullptr);
  EXPECT_EQ(printed, 1);  // Esc leaves without printing
  EXPECT_EQ(console.Buffer().RowText(24), std::string(80, ' '));  // cleared afterwards
}

// The program's own wiring gives the fatal screen its print key: the screen reaches the
// printer (here a port that collects what is printed in a file).
TEST(FatalError, AnyKeyButEscPrintsTheScreenOnThePrinter) {
  // A writable array, because mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/kvx-fatal-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = std::string(tmpl) + "/";
  std::ofstream(dir + "PORTS.%") << "PRN = file printed.txt\n";
  ResetSettingsInForce();
  SettingsInForce().networkPath.Set(dir);
  const std::filesystem::path here = std::filesystem::current_path();
  // The port file names printed.txt without a directory, so the current directory decides where
  // the output lands.
  std::filesystem::current_path(dir);
  WireOutput();
  HeadlessConsole console;
  Console* old = InstallConsole(&console);
  console.PushChar('x');
  ShowFatalError(217, 0x12345);
  InstallConsole(old);
  SetPrintScreenHook(nullptr);
  // Step out of the temporary directory before it is removed.
  std::filesystem::current_path(here);
  std::ifstream in(dir + "printed.txt");
  const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(printed.find("Kalvix is unable to continue.  (Error #217 at 1:2345)"), std::string::npos) << printed;
  std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace kvx
