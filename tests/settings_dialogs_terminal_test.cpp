// The settings dialogs through the real program: a convention changed in the computational
// dialog takes effect on the next calculation, is saved in SETTINGS.%, and Esc puts a
// change back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

constexpr const char* kAlt1 = "\x1b" "1";
constexpr const char* kF10 = "\x1b[21~";

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SettingsDialogsTerminal, BasisChangedSavedAndPutBack) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", xterm::kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("10000\t1/15/26\t12\t3/1/26\t12\t\t\t\t2");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "888.49")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Cells(t, 6, 74, 80), "15.5818") << t.RowText(6);

  t.Send(kAlt1);
  ASSERT_TRUE(WaitForScreenText(t, "Computational Settings")) << t.RowText(2);
  for (int i = 0; i < 4; ++i) t.Send(xterm::kDown);
  t.Settle();
  EXPECT_NE(t.RowText(8).find("Basis days per year"), std::string::npos) << t.RowText(8);
  EXPECT_EQ(Cells(t, 8, 58, 60), "360");
  t.Send(" ");
  t.Settle();
  EXPECT_EQ(Cells(t, 8, 58, 60), "365");
  t.Send(kF10);
  ASSERT_TRUE(t.WaitForText(25, "  Settings:  365 Arr PrePd 1950 12perYr")) << t.RowText(25);
  t.Send("c");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 6, 74, 80) == "15.6753"; })) << t.RowText(6);
  t.Settle(200);

  t.Send(kAlt1);
  ASSERT_TRUE(WaitForScreenText(t, "Computational Settings"));
  for (int i = 0; i < 4; ++i) t.Send(xterm::kDown);
  t.Send(" ");
  t.Settle();
  EXPECT_EQ(Cells(t, 8, 58, 60), "5/0");
  t.Send(xterm::kEsc);
  ASSERT_TRUE(t.WaitForText(25, "Press <F10> to save changes, <Esc> to return SETTINGS to the way they were.")) << t.RowText(25);
  t.Send(xterm::kEsc);
  ASSERT_TRUE(t.WaitForText(25, "  Settings:  365 Arr")) << t.RowText(25);

  t.Send(xterm::kAltX);
  t.Settle(200);
  if (!t.WaitUntil([&] { return !t.Running(); }, 500)) {
    // The exit question, if any, answered yes.
    t.Send("y");
    t.Settle(200);
  }
  int status = 0;
  t.WaitExit(&status, 3000);
  // A folder without a SETTINGS.% of its own leaves the settings to the config folder.
  const std::string saved = FileBytes(t.ConfigHome() + "/kalvix/SETTINGS.%");
  ASSERT_EQ(saved.size(), 798u);
  EXPECT_EQ(saved[35], 0);  // basis 365
}

}  // namespace
}  // namespace kvx
