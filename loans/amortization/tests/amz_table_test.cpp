// The amortization table's lines against published schedules and the conventions' own
// arithmetic: the cent-rounded level loan summarised by year, the rule of 78, the final
// payment, the settlement row, a rate change's note, and the layouts of the text and the
// spreadsheet rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amz_test_loans.h"
#include "fincore/calc_flags.h"
#include "fincore/date_text.h"
#include "amortization/amz_solve.h"
#include "amortization/amz_table_rows.h"
#include "amortization/amz_table_text.h"
#include "amortization/amz_table_wk1.h"
#include "text/number_format.h"

namespace kvx {
namespace {

// 50,000 over 25 years at 13.25 % with the typed payment 573.35: every period's interest
// rounded to cents. First payment January, so year 2 is payments 13 to 24.
AmzLoan ReferenceLoan() {
  AmzLoan loan = MakeLoan(LoanSettings{}, 50000, 13.25, 12, 300, MakeDate(2027, 1, 1));
  loan.payment = 573.35;
  loan.rounding = true;
  return loan;
}

std::vector<AmzTableLine> Lines(const AmzTable& t, AmzTableLineKind kind) {
  std::vector<AmzTableLine> out;
  for (const AmzTableLine& l : t.lines)
    if (l.kind == kind) out.push_back(l);
  return out;
}

AmzTable Build(AmzLoan loan, AmzTableChoice choice = {}) {
  ResetCalcFlags();
  AmzTable t;
  EXPECT_TRUE(BuildAmzTable(loan, choice, t));
  return t;
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(AmzTableRows, ReferenceScheduleYearTwoSubtotal) {
  // Published: payment 1 interest 552.08 / principal 21.27, payment 2 551.85 / 21.50;
  // year 2 interest 6,570.72, principal 309.48, balance after 24 payments 49,419.21.
  const AmzTable t = Build(ReferenceLoan(), AmzTableChoice{'Y', SummaryMonthSet('Y', 12)});
  const std::vector<AmzTableLine> rows = Lines(t, AmzTableLineKind::kRow);
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(rows[0].row.number, 1);  // no settlement row for a level loan without points
  EXPECT_NEAR(rows[0].row.interest, 552.08, 1e-9);
  EXPECT_NEAR(rows[0].row.principal, 21.27, 1e-9);
  EXPECT_NEAR(rows[1].row.interest, 551.85, 1e-9);
  EXPECT_NEAR(rows[1].row.principal, 21.50, 1e-9);

  const std::vector<AmzTableLine> subtotals = Lines(t, AmzTableLineKind::kSubtotal);
  ASSERT_EQ(subtotals.size(), 25u);
  const AmzTableRow& year2 = subtotals[1].row;
  EXPECT_NEAR(year2.interest, 6570.72, 0.005);
  EXPECT_NEAR(year2.principal, 309.48, 0.005);
  EXPECT_NEAR(year2.balance, 49419.21, 0.005);
  EXPECT_NEAR(year2.paid, 12 * 573.35, 0.005);
  EXPECT_EQ(year2.number, 24);

  // The subtotal follows the December row, after a line of dashes.
  const std::vector<std::string> text = AmzTableLineText(subtotals[1], false, true);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], std::string(80, '-'));
  EXPECT_EQ(text[1].substr(0, 11), "  Subtotal:");
  EXPECT_NE(text[1].find("6,570.72"), std::string::npos) << text[1];
  EXPECT_NE(text[1].find("309.48"), std::string::npos) << text[1];
  EXPECT_NE(text[1].find("49,419.21"), std::string::npos) << text[1];

  // The last payment takes what the typed payment leaves over; the table ends paid off.
  EXPECT_EQ(rows.back().row.balance, 0);
  EXPECT_NEAR(t.TotalPayments(), t.amount + t.totalInterest, 1e-9);
}

TEST(AmzTableRows, SummaryOnlyGivesOneLinePerPeriod) {
  const AmzTable t = Build(ReferenceLoan(), AmzTableChoice{'y', SummaryMonthSet('y', 12)});
  EXPECT_TRUE(Lines(t, AmzTableLineKind::kRow).empty());
  const std::vector<AmzTableLine> periods = Lines(t, AmzTableLineKind::kSummaryRow);
  ASSERT_EQ(periods.size(), 25u);
  EXPECT_NEAR(periods[1].row.interest, 6570.72, 0.005);
  EXPECT_NEAR(periods[1].row.principal, 309.48, 0.005);
  EXPECT_NEAR(periods[1].row.balance, 49419.21, 0.005);
  EXPECT_EQ(periods.back().row.balance, 0);
}

TEST(AmzTableRows, QuarterlySummaryEndsAfterEachQuarterMonth) {
  // A loan of 7 payments from January: March and June close quarters, and the July row
  // carries its summary-only remainder to the end.
  AmzLoan loan = MakeLoan(LoanSettings{}, 7000, 6, 12, 7, MakeDate(2027, 1, 1));
  ASSERT_TRUE(SolvePayment(loan));
  const AmzTable detail = Build(loan, AmzTableChoice{'Q', SummaryMonthSet('Q', 3)});
  std::vector<int> after;
  for (std::size_t k = 1; k < detail.lines.size(); ++k)
    if (detail.lines[k].kind == AmzTableLineKind::kSubtotal) after.push_back(detail.lines[k - 1].row.number);
  EXPECT_EQ(after, (std::vector<int>{3, 6}));
  const AmzTable summary = Build(loan, AmzTableChoice{'q', SummaryMonthSet('q', 3)});
  ASSERT_EQ(Lines(summary, AmzTableLineKind::kSummaryRow).size(), 3u);
  EXPECT_EQ(summary.lines.back().row.number, 7);
}

TEST(AmzTableRows, RuleOf78InterestFallsByOneShareEachRow) {
  LoanSettings s;
  s.rule78 = true;
  AmzLoan loan = MakeLoan(s, 12000, 12, 12, 12, MakeDate(2027, 1, 1));
  ASSERT_TRUE(SolvePayment(loan));
  const AmzTable t = Build(loan);
  EXPECT_TRUE(t.rule78);
  const std::vector<AmzTableLine> rows = Lines(t, AmzTableLineKind::kRow);
  ASSERT_EQ(rows.size(), 12u);
  // The finance charge in 78 shares: payment k earns (13 - k) of them.
  const double share = (12 * loan.payment - 12000) / 78;
  for (std::size_t k = 1; k < rows.size(); ++k)
    EXPECT_NEAR(rows[k - 1].row.interest - rows[k].row.interest, share, 1e-9) << "row " << k + 1;
  EXPECT_NEAR(t.totalInterest, 12 * loan.payment - 12000, 1e-6);
  EXPECT_NEAR(rows.back().row.balance, 0, 1e-9);
  const std::vector<std::string> heading = AmzTableHeading(t);
  ASSERT_EQ(heading.size(), 4u);
  EXPECT_NE(heading[0].find(" Rule of 78 Amortization "), std::string::npos);
  for (const std::string& line : heading) EXPECT_EQ(line.size(), 80u);
}

TEST(AmzTableRows, FinalPaymentLineOnlyWhenTheLastPaymentDiffers) {
  struct Case {
    double payment;
    bool typed;
    bool shown;
  };
  // 10,000 at 8 % over 10 months: 1,037.03 published; a payment typed a few cents short
  // leaves the last one larger, the exact payment leaves it as the others.
  const Case cases[] = {{0, false, false}, {1037.00, true, true}};
  for (const Case& c : cases) {
    AmzLoan loan = MakeLoan(LoanSettings{}, 10000, 8, 12, 10, MakeDate(2027, 1, 1));
    if (c.typed) {
      loan.payment = c.payment;
      loan.rounding = true;
    } else {
      ASSERT_TRUE(SolvePayment(loan));
    }
    const AmzTable t = Build(loan);
    const std::vector<std::string> end = AmzTableEndText(t, true);
    EXPECT_EQ(Contains(end, std::string(kFinalPaymentLabel)), c.shown) << c.payment;
    if (c.shown) {
      EXPECT_GT(t.finalPayment, 1037.00 + 0.005);
      EXPECT_EQ(end.back(), std::string(kFinalPaymentLabel) + FormatCurrency(t.finalPayment, 12, true));
    }
  }
}

TEST(AmzTableRows, SettlementRowCarriesPrepaidInterestAndPoints) {
  // A loan of 15 March with the first payment on 1 May: half a month of interest is
  // prepaid at settlement, and 2 points are charged there too.
  AmzLoan loan = MakeLoan(LoanSettings{}, 50000, 12, 12, 24, MakeDate(2027, 5, 1), MakeDate(2027, 3, 15));
  loan.points = 0.02;
  DeriveAmzWorkingValues(loan);
  ASSERT_TRUE(SolvePayment(loan));
  const AmzTable t = Build(loan);
  ASSERT_FALSE(t.lines.empty());
  const AmzTableRow& zero = t.lines.front().row;
  EXPECT_EQ(zero.number, 0);
  EXPECT_EQ(zero.date, MakeDate(2027, 3, 15));
  EXPECT_NEAR(zero.interest, PrepaidInterest(loan) + 1000, 1e-9);
  EXPECT_GT(PrepaidInterest(loan), 0);
  EXPECT_EQ(zero.principal, 0);
  EXPECT_EQ(zero.balance, 50000);
  EXPECT_NEAR(t.lines[1].row.interestToDate, zero.interest + t.lines[1].row.interest, 1e-9);
  EXPECT_EQ(AmzTableLineText(t.lines.front(), false, true)[0].substr(0, 6), "   0  ");
}

TEST(AmzTableRows, RateChangeNoteFollowsItsRowWithTheNewPayment) {
  // Published: 50,000 at 11.5 % over 360 months pays 495.15; with that payment, at 11.75 %
  // from payment 37 on the payment becomes 504.35.
  AmzLoan loan = MakeLoan(LoanSettings{}, 50000, 11.5, 12, 360, MakeDate(2027, 1, 1));
  ASSERT_TRUE(SolvePayment(loan));
  EXPECT_NEAR(loan.payment, 495.15, 0.005);
  loan.payment = 495.15;
  loan.extended = true;
  AmzRateChange change;
  change.line = 1;
  change.date = AmzPaymentDate(loan, 36);
  change.rate = RateEntry(RateColumn::kAmzRate, 0.1175, 12, loan.conv);
  change.rateGiven = true;
  loan.options.changes.push_back(change);
  const AmzTable t = Build(loan);
  std::size_t at = 0;
  while (at < t.lines.size() && t.lines[at].kind != AmzTableLineKind::kNote) ++at;
  ASSERT_LT(at, t.lines.size());
  EXPECT_EQ(t.lines[at - 1].row.number, 36);
  EXPECT_NEAR(t.lines[at].note.payment, 504.35, 0.005);
  EXPECT_EQ(AmzNoteText(t.lines[at].note, true),
            "\xC4\xC4\xC4\xC4>  On " + DateText(change.date) + ", re-computed at 11.7500%:  Payment fixed at   504.35");
  EXPECT_EQ(AmzNoteText(t.lines[at].note, true, false).substr(0, 5), "---->");
  EXPECT_FALSE(t.FinalDiffers());  // the extended layout names no final payment
  // Extended rows fill the 80 columns under their heading.
  EXPECT_EQ(AmzTableLineText(t.lines[0], true, true)[0].size(), 80u);
}

TEST(AmzTableText, TotalsTakeShortLabelsPastHundredMillion) {
  struct Case {
    double amount, interest;
    std::string label;
  };
  const Case cases[] = {{50000, 12000, "Total payments: "}, {90000000, 20000000, "Total pmts:"}};
  for (const Case& c : cases) {
    AmzTable t;
    t.amount = c.amount;
    t.totalInterest = c.interest;
    const std::vector<std::string> end = AmzTableEndText(t, true);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0], std::string(80, '-'));
    EXPECT_EQ(end[1].substr(0, c.label.size()), c.label);
    EXPECT_EQ(end[1].size(), 80u) << end[1];
  }
}

TEST(AmzTableWk1, RowsSubtotalsAndTotalsInTheirCells) {
  const AmzTable t = Build(ReferenceLoan(), AmzTableChoice{'Y', SummaryMonthSet('Y', 12)});
  Wk1Sheet sheet;
  int row = WriteAmzWk1Heading(sheet, 10, false);
  EXPECT_EQ(row, 12);
  for (const AmzTableLine& line : t.lines) row = WriteAmzWk1Line(sheet, row, line, false);
  row = WriteAmzWk1End(sheet, row, t);
  AppendWk1Eof(sheet.bytes);
  std::vector<uint8_t> file;
  AppendWk1Bof(file);
  AppendWk1Range(file, 0, 0, 15, 4095);
  file.insert(file.end(), sheet.bytes.begin(), sheet.bytes.end());
  const Wk1Walk walk = WalkWk1(file);
  ASSERT_TRUE(walk.ok) << walk.fault;
  const auto at = [&](int column, int r) -> const Wk1Record* {
    for (const Wk1Record& rec : walk.records)
      if ((rec.opcode == kWk1OpNumber || rec.opcode == kWk1OpLabel) && rec.column == column && rec.row == r)
        return &rec;
    return nullptr;
  };
  // Row 12 is payment 1: its date serial, balance, principal, interest, interest to date.
  ASSERT_NE(at(0, 12), nullptr);
  EXPECT_EQ(at(0, 12)->value, Wk1DateSerial(MakeDate(2027, 1, 1)));
  EXPECT_NEAR(at(3, 12)->value, 552.08, 1e-9);
  // Year 2: 12 rows of year 1, its dash row and subtotal, then 12 rows: dashes at 38.
  ASSERT_NE(at(0, 38), nullptr);
  EXPECT_EQ(at(0, 38)->text, "-");
  ASSERT_NE(at(0, 39), nullptr);
  EXPECT_EQ(at(0, 39)->text, "Subtot:");
  EXPECT_NEAR(at(1, 39)->value, 49419.21, 0.005);
  EXPECT_NEAR(at(2, 39)->value, 309.48, 0.005);
  EXPECT_NEAR(at(3, 39)->value, 6570.72, 0.005);
  ASSERT_NE(at(0, row - 3), nullptr);
  EXPECT_EQ(at(0, row - 3)->text, "Total:");
  EXPECT_EQ(at(0, row - 1)->text, "Interest:");
  EXPECT_NEAR(at(1, row - 1)->value, t.totalInterest, 1e-9);
}

}  // namespace
}  // namespace kvx
