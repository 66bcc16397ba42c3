// Global merge through the keys: three saved present value worksheets take a payment typed
// on the screen, each in its place by date, and the worksheet on the screen is found as it
// was; the examples' safety copy lying among the worksheets is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";
// A control letter is sent as its place in the alphabet: G is 7 and Z is 26, or 0x1a.
constexpr const char* kCtrlG = "\x07";
constexpr const char* kCtrlZ = "\x1a";

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ASSERT_TRUE needs a function returning void, and when it fails it leaves only this helper, not
// the test that called it.
void SaveAs(TerminalSession& t, const char* name, bool first) {
  t.Send(kF2);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Name"); })) << t.RowText(25);
  t.Settle();
  if (!first) t.Send(kDel);  // the field offers the last name
  t.Send(name);
  t.Send("\r");
  t.Settle();
}

TEST(GlobalMergeTerminal, APaymentMergedIntoEverySavedWorksheetByDate) {
  TempWorkDir dir;
  const std::string example = dir.Path() + "/B4XMPL.PVL";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Bytes reads it back.
  std::ofstream(example, std::ios::binary) << "an example's worksheet kept aside";
  const std::vector<char> exampleBytes = Bytes(example);
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltP, "PRESENT VALUE SCREEN", &error)) << error;
  // The two dates leave a gap at 1/1/27, so a payment merged by date has to land between them and
  // not at the end.
  t.Send("1/1/26\r1000\r1/1/28\r1000\r");
  // The screen pads what was typed, 1/1/28 becoming " 1/ 1/28", so seeing the padded form means
  // the entry was taken.
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, " 1/ 1/28"); })) << t.RowText(7);
  SaveAs(t, "A", true);
  SaveAs(t, "B", false);
  SaveAs(t, "C", false);
  ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/C.PVL"));

  t.Send(kCtrlZ);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Screen cleared"); })) << t.RowText(25);
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] { return !AnyRowShows(t, "Screen cleared"); })) << t.RowText(25);
  t.Settle();
  t.Send("1/1/27\r500\r");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, " 1/ 1/27"); })) << t.RowText(6);
  t.Settle();

  t.Send(kCtrlG);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Global Options"); }));
  t.Settle();
  EXPECT_TRUE(AnyRowShows(t, "Merge data from here into multiple files."));
  t.Send("m");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Enter file name mask (\"*\" means all): "); }))
      << t.RowText(25);
  t.Settle();
  // The field already offers "*", so the bare Enter below chooses all files.
  EXPECT_NE(t.RowText(25).find("Enter file name mask (\"*\" means all): *"), std::string::npos) << t.RowText(25);
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "All files successfully merged."); }, 10000))
      << t.RowText(25);
  t.Send("\r");
  t.Settle();
  // The screen still holds the one payment of 500.
  EXPECT_EQ(Cells(t, 6, 2, 9), " 1/ 1/27");
  EXPECT_NE(t.RowText(6).find("500.00"), std::string::npos) << t.RowText(6);
  // Columns 2 to 9 are eight characters, the width of a padded date. A blank second row shows that
  // no payment from the merged files stayed on the screen.
  EXPECT_EQ(Cells(t, 7, 2, 9), "        ");
  // Both spellings are checked because file names on Linux are case sensitive.
  for (const char* name : {"B4GLOBAL.PVL", "b4global.pvl"})
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/" + name)) << name;
  EXPECT_EQ(Bytes(example), exampleBytes);

  t.Send(kF3);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Worksheets saved for this screen"); }));
  t.Settle();
  t.Send("A\r");
  // A was saved with two payments, in rows 6 and 7. Its 1/1/28 payment can stand in row 8 only
  // once the merged one has pushed it down, so this wait also proves that A was changed on disk.
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 8, 2, 9) == " 1/ 1/28"; })) << t.RowText(8);
  t.Settle();
  const char* dates[] = {" 1/ 1/26", " 1/ 1/27", " 1/ 1/28"};
  const char* amounts[] = {"1,000.00", "500.00", "1,000.00"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Cells(t, 6 + i, 2, 9), dates[i]);
    EXPECT_NE(t.RowText(6 + i).find(amounts[i]), std::string::npos) << t.RowText(6 + i);
  }
}

}  // namespace
}  // namespace kvx
