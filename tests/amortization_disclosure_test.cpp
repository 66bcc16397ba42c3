// The truth-in-lending report through the real program under a pseudo-terminal: a loan
// solved on AMZ with points, Ctrl-A, the options dialog with closing costs and an extra
// cost each payment, the report window, and the screen as it was afterwards; then the same
// report to a word-processor file. The loan: 10,000 at 12 %, 12 monthly payments, lent 15
// January 2026, first payment 1 March 2026, the first 16 days' interest (53.33) prepaid at
// settlement. Its figures were worked independently (each payment discounted from its
// 30/360 date at the monthly rate, found by bisection): with 2 points, 100 of closing costs
// and 5 a payment, APR 18.4044, finance charge 1,075.18, amount financed 9,646.67, total
// 10,721.85; with 2 points alone the APR is 15.5818.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kCtrlA = "\x01";
constexpr const char* kF10 = "\x1b[21~";
constexpr const char* kValuesLine =
    "*18.4044         *  1,075.18         *  9,646.67       * 10,721.85         *";

// The solved loan, the cursor left on the Pts cell.
void SolvedLoan(TerminalSession& t) {
  t.Send("10000\t1/15/26\t12\t3/1/26\t12\t\t\t\t2");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "15.5818")) << t.RowText(6);
  EXPECT_EQ(Cells(t, 6, 74, 80), "15.5818");
  t.Settle();
}

// The costs and the extra cost typed into the dialog, the destination left as it stands.
void DialogWithCosts(TerminalSession& t) {
  t.Send(kCtrlA);
  ASSERT_TRUE(WaitForScreenText(t, "Options for APR Report"));
  ASSERT_TRUE(WaitForScreenText(t, "Points:         2.0000")) << t.RowText(9);  // the value in 12 cells
  t.Send(kDown);
  t.Send("100");
  t.Send(kDown);
  t.Send("5\r");
  t.Settle();
}

TEST(AmortizationDisclosureTerminal, ReportWindowThenTheScreenAsItWas) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  SolvedLoan(t);
  const std::string row6 = t.RowText(6);
  const std::size_t payment = row6.find("888.49");
  ASSERT_NE(payment, std::string::npos) << row6;
  const int paymentCol = static_cast<int>(payment) + 1;
  const TerminalCell computed = t.Cell(6, paymentCol);

  DialogWithCosts(t);
  t.Send("\r");  // Enter on "Output sent to", the last field for the screen, accepts
  ASSERT_TRUE(WaitForScreenText(t, "Truth in Lending Report of APR"));
  EXPECT_TRUE(WaitForScreenText(t, kValuesLine));
  EXPECT_TRUE(WaitForScreenText(t, "Number of regular payments: 12"));
  EXPECT_TRUE(WaitForScreenText(t, "Amount of regular payments: :    893.49"));
  EXPECT_TRUE(WaitForScreenText(t, "When payments are due: monthly beginning  3/ 1/26"));
  // The prompt replaces the patience line in a frame of its own.
  EXPECT_TRUE(t.WaitUntil([&] { return t.RowText(25).substr(0, 22) == "  Any key to return..."; })) << t.RowText(25);

  t.Send(" ");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(6).find("888.49") != std::string::npos; })) << t.RowText(6);
  t.Settle();
  // The payment is still computed (the extra cost did not harden it), the points are the
  // dialog's and the APR is the screen's own.
  EXPECT_EQ(Cells(t, 6, paymentCol, paymentCol + 5), "888.49");
  const TerminalCell after = t.Cell(6, paymentCol);
  EXPECT_EQ(after.fg, computed.fg);
  EXPECT_EQ(after.bg, computed.bg);
  EXPECT_EQ(after.reverse, computed.reverse);
  EXPECT_NE(t.RowText(6).find("2.000"), std::string::npos) << t.RowText(6);
  EXPECT_EQ(Cells(t, 6, 74, 80), "15.5818");
}

TEST(AmortizationDisclosureTerminal, ReportToAWordProcessorFile) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  SolvedLoan(t);
  DialogWithCosts(t);
  t.Send("  ");  // SCREEN -> PRINTER -> WORD PROC FILE
  ASSERT_TRUE(WaitForScreenText(t, "WORD PROC FILE"));
  t.Send(kDown);
  t.Send("APR\r");
  ASSERT_TRUE(WaitForScreenText(t, "Truth in Lending Report of APR"));
  const std::string path = dir.Path() + "/APR";  // the word-processor directory: where it runs
  const std::string sent = "  APR Disclosure sent to file \"" + path + "\".  Any key to return...";
  // The whole line: the terminal may be read while the message is still on its way.
  EXPECT_TRUE(t.WaitUntil([&] { return t.RowText(25).substr(0, sent.size()) == sent; })) << t.RowText(25);
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find(std::string(kValuesLine) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Amount of regular payments: :    893.49"), std::string::npos);
  EXPECT_NE(text.find("* ANNUAL         * FINANCE CHARGE    * AMOUNT FINANCED * TOTAL OF PAYMENTS *"), std::string::npos);
  t.Send(" ");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));

  // A file named again is written anew, not added to.
  const auto size = std::filesystem::file_size(path);
  DialogWithCosts(t);
  t.Send(kF10);
  ASSERT_TRUE(WaitForScreenText(t, "APR Disclosure sent to file"));
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

}  // namespace
}  // namespace kvx
