#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "shell/fatal_error.h"
#include "settings/version_text.h"

namespace kvx {
namespace {

TEST(VersionText, FromTheVersionWord) {
  EXPECT_EQ(VersionText(), "3.28-copr");
  EXPECT_EQ(VersionText(0x0305), "3.05-copr");
}

TEST(FatalError, RowsAndTheKeyThatPrints) {
  EXPECT_EQ(FatalErrorLine(204, 0x0001A2B3),
            "Kalvix is unable to continue.  (Error #204 at 1:A2B3)  Version 3.28-copr");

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

}  // namespace
}  // namespace kvx
