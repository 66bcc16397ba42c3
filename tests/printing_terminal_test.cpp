// The real program under a pseudo-terminal with a private print scheduler: the user prints
// the amortization screen with P and saves it with O as a word-processor file, and both
// hold the screen's text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cups_fixture.h"
#include "kalvix_session.h"

namespace kvx {
namespace {

TEST(PrintingTerminal, AmortizationScreenPrintedAndSaved) {
  if (std::string why = PrivateCupsScheduler::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  PrivateCupsScheduler cups;
  std::string error;
  ASSERT_TRUE(cups.Start("office", &error)) << error;

  TempWorkDir dir;
  TerminalSession t;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error)) << error;
  t.Send("\x1b" "a");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Send("243400\t3/15/26\t5.25\t4/15/26\t348");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  t.Settle();

  t.Send("p");
  t.Settle(100, 3000);
  if (AnyRowShows(t, "This command is not available yet.")) GTEST_SKIP() << "the print commands are not wired in";
  const std::string printed = cups.WaitForJobOutput();
  EXPECT_NE(printed.find("AMORTIZATION SCREEN"), std::string::npos) << printed;
  EXPECT_NE(printed.find("243,400.00"), std::string::npos);
  EXPECT_NE(printed.find("1,363.29"), std::string::npos);
  EXPECT_EQ(printed.find('\r'), std::string::npos);  // plain text: LF line ends
  EXPECT_EQ(cups.LastJobFormat(), "text/plain");
  EXPECT_EQ(printed.back(), '\f');  // ejected after the screen

  t.Send("o");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Copy screen to file [F]"); })) << t.RowText(25);
  t.Send("f");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Lotus [L] or Word Processor [W]"); }));
  t.Send("w");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Name to use for saved file:"); }));
  t.Send("amzcopy.txt\r");
  t.Settle(100, 3000);
  std::ifstream in(dir.Path() + "/AMZCOPY.TXT", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(saved.find("AMORTIZATION SCREEN"), std::string::npos) << saved;
  EXPECT_NE(saved.find("1,363.29"), std::string::npos);
  EXPECT_EQ(saved.find('\f'), std::string::npos);  // a file has no pages
  EXPECT_EQ(saved.find('\xC4'), std::string::npos);  // box lines as look-alikes
}

// A printer with no codes for the computed-cell markers prints each as the blank it stands
// on: the printed screen keeps every column.
TEST(PrintingTerminal, APrintedScreenKeepsItsColumns) {
  TempWorkDir dir;
  std::ofstream(dir.Path() + "/PORTS.%") << "PRN = file printed.txt\n";
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error)) << error;
  t.Send("\x1b" "a");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Send("200000\t1/1/26\t6.5\t\t360");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,264.14")) << t.RowText(6);
  t.Settle();
  const std::string shown = t.RowText(6);
  t.Send("p");
  std::string printed;
  ASSERT_TRUE(t.WaitUntil([&] {
    std::ifstream in(dir.Path() + "/printed.txt", std::ios::binary);
    printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return printed.find("1,264.14") != std::string::npos;
  })) << printed;
  const size_t at = printed.find("200,000.00");
  ASSERT_NE(at, std::string::npos) << printed;
  const size_t lineStart = printed.rfind('\n', at) + 1;
  std::string line = printed.substr(lineStart, printed.find('\n', at) - lineStart);
  std::string screenLine = shown;
  for (std::string* s : {&line, &screenLine})
    while (!s->empty() && s->back() == ' ') s->pop_back();
  EXPECT_EQ(line, screenLine);
  EXPECT_NE(line.find("360  1/ 1/56 12"), std::string::npos) << line;
}

}  // namespace
}  // namespace kvx
