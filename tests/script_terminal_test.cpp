// Calculation scripts through the real program under a pseudo-terminal: the list of
// scripts on Shift-F1, a faulty script refused with its log, and the user's worksheet
// exactly as it was afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;
namespace fs = std::filesystem;

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A support directory holding the shipped files and the scripts given.
class ScriptSupportDir {
 public:
  ScriptSupportDir() {
    const char* bin = std::getenv("KVX_BINARY_DIR");
    fs::copy(fs::path(bin != nullptr ? bin : ".") / "share" / "kalvix", support_.Path(),
             fs::copy_options::recursive);
  }
  void Add(const std::string& name, const std::string& text) {
    std::ofstream(fs::path(support_.Path()) / name, std::ios::binary) << text;
  }
  const std::string& Path() const { return support_.Path(); }

 private:
  TempWorkDir support_;
};

// Selects a list item by the number it starts with (the list searches by what is typed)
// and chooses it.
void ChooseItem(TerminalSession& t, std::string_view title) {
  for (int r = 1; r <= 25; ++r) {
    const std::string row = t.RowText(r);
    const size_t at = row.find(title);
    if (at == std::string::npos) continue;
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(row[start - 1]))) --start;
    t.Send(row.substr(start, at - start));
    t.Settle();
    t.Send("\r");
    return;
  }
  ADD_FAILURE() << "no item " << title;
}

TEST(ScriptTerminal, AFaultyScriptIsRefusedAndTheWorksheetStaysAsItWas) {
  ScriptSupportDir support;
  support.Add("BAD.KVX", "; A script with mistakes\r\nCALC A\r\nFOR I = 1 TO N\r\nEND\r\n");
  TempWorkDir work;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, work.Path(), "2026-01-05", &error,
                          {ProgramPath(), "COLOR", "=" + support.Path()}))
      << error;
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  t.Send("10000\t");
  t.Settle();
  t.Send(kShiftF1);
  ASSERT_TRUE(WaitForScreenText(t, "Computations for Q & A style input")) << t.RowText(3);
  t.Settle();
  ASSERT_TRUE(AnyRowShows(t, "- A script with mistakes")) << [&] {
    std::string all;
    for (const std::string& row : t.ScreenText()) all += row + "\n";
    return all;
  }();
  ChooseItem(t, "- A script with mistakes");
  ASSERT_TRUE(t.WaitForText(25, "Errors found in file \"BAD.KVX\".  See list in KVXERROR.LOG.")) << t.RowText(25);
  t.Send(" ");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION")) << t.RowText(1);
  t.Settle();
  int col = 0;
  for (int r = 5; r <= 8 && col == 0; ++r) {
    const std::string row = t.RowText(r);
    if (const size_t at = row.find("10,000.00"); at != std::string::npos) col = static_cast<int>(at) + 1;
  }
  ASSERT_NE(col, 0) << t.RowText(6);
  const TerminalCell cell = t.Cell(6, col);
  // The Input look, bright white on blue (blue is colour 4 in the terminal's order).
  EXPECT_EQ(cell.bg, 4);
  EXPECT_EQ(cell.fg, 15);
  EXPECT_FALSE(cell.reverse);
  EXPECT_NE(FileText(fs::path(t.ConfigHome()) / "kalvix" / "KVXERROR.LOG").find("Bad \"FOR\" statement in KVX: \"FOR I = 1 TO N\".\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(t.ConfigHome()) / "kalvix" / "B4SCRPT.AMZ"));
}

// The monthly payment sample over a loan the user had calculated: the questions, the
// answer, and the user's loan back with its computed payment.
TEST(ScriptTerminal, MonthlyPaymentScriptAnswersAndLeavesTheUsersLoan) {
  TempWorkDir work;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, work.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("10000\t1/5/26\t12\t\t12");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(6).find("888.49") != std::string::npos; })) << t.RowText(6);
  t.Settle();
  const int paymentCol = static_cast<int>(t.RowText(6).find("888.49")) + 1;
  t.Send(kShiftF1);
  ASSERT_TRUE(WaitForScreenText(t, "- Monthly payment of a loan")) << t.RowText(13);
  t.Settle();
  ChooseItem(t, "- Monthly payment of a loan");
  ASSERT_TRUE(t.WaitForText(1, "Amount borrowed: ")) << t.RowText(1);
  t.Send("243400\r5.25\r348\r");
  ASSERT_TRUE(t.WaitForText(6, "Another loan (Y/N)? ")) << t.RowText(6);
  EXPECT_EQ(t.RowText(4).substr(0, 25), "Monthly payment: 1,363.29");
  EXPECT_EQ(t.RowText(6).substr(0, 20), "Another loan (Y/N)? ");
  t.Send("N");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  t.Settle();
  EXPECT_NE(t.RowText(6).find("10,000.00"), std::string::npos) << t.RowText(6);
  EXPECT_EQ(Cells(t, 6, paymentCol, paymentCol + 5), "888.49");
  const TerminalCell payment = t.Cell(6, paymentCol);
  EXPECT_EQ(payment.fg, 0);  // the Computed look, black on light grey
  EXPECT_EQ(payment.bg, 7);
  EXPECT_FALSE(fs::exists(fs::path(t.ConfigHome()) / "kalvix" / "B4SCRPT.AMZ"));
}

// The several-terms form from the start screen: the terms typed a row at a time, one C for
// all of them, F10 out, and the amortization screen as empty as it was.
TEST(ScriptTerminal, LoanPaymentsFormCalculatesEachTermOnItsRow) {
  TempWorkDir work;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, work.Path(), "2026-01-05", &error)) << error;
  t.Send(kShiftF1);
  ASSERT_TRUE(WaitForScreenText(t, "- Loan payments for several terms"));
  t.Settle();
  ChooseItem(t, "- Loan payments for several terms");
  ASSERT_TRUE(t.WaitForText(25, " Fill in the blanks.  Press letter <C> to calculate.  <F10> when done."))
      << t.RowText(25);
  t.Send("243400\t5.25\t348");
  t.Send(kDown);
  t.Send("360");
  t.Send(kDown);
  t.Send("240c");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 8, 13, 24) == "    1,640.14"; })) << t.RowText(8);
  t.Settle();
  EXPECT_EQ(Cells(t, 6, 13, 24), "    1,363.29");
  EXPECT_EQ(Cells(t, 7, 13, 24), "    1,344.06");
  EXPECT_EQ(Cells(t, 9, 13, 24), "            ");
  EXPECT_EQ(Cells(t, 6, 2, 4), "348");
  EXPECT_EQ(Cells(t, 7, 2, 4), "360");
  EXPECT_EQ(Cells(t, 8, 2, 4), "240");
  for (int row = 6; row <= 9; ++row) {
    const TerminalCell out = t.Cell(row, 20);  // the output look, black on cyan
    EXPECT_EQ(out.fg, 0) << row;
    EXPECT_EQ(out.bg, 6) << row;
  }
  t.Send(kF10);
  ASSERT_TRUE(WaitForScreenText(t, "Kalvix Main Menu")) << t.RowText(3);
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  t.Settle();
  // Nothing but the payments-per-year default a new loan line shows.
  std::string line = Cells(t, 6, 1, 80);
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  EXPECT_EQ(line, "12");
  EXPECT_FALSE(fs::exists(fs::path(work.Path()) / "B4SCRPT.AMZ"));
}

}  // namespace
}  // namespace kvx
