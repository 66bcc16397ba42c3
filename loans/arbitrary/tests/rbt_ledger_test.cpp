// The arbitrary loan ledger on plain records: each interest method against ledgers worked
// by hand, and the properties every method keeps (the balance reconciles, a line given by
// its new balance is the same line as one given by its payment).
#include "arbitrary/rbt_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"

namespace kvx {
namespace {

constexpr double kCent = 0.005;

Conventions Basis360(uint8_t compounding = 12) {
  ConventionSettings s;
  s.basis = 1;
  s.compounding = compounding;
  return DeriveConventions(s, 6);
}

RbtOrigination Loan(int method, double amount = 10000, double rate = 0.12,
                    CalDate date = MakeDate(2024, 1, 1)) {
  RbtOrigination o;
  o.amount = amount;
  o.date = date;
  o.rate = rate;
  o.method = method;
  o.schedule = {12, MakeDate(2024, 2, 1)};
  return o;
}

RbtEntry Pay(CalDate date, double payment, double special = 0, double rate = 0.12) {
  return RbtEntry{date, rate, true, payment, 0, special};
}
RbtEntry ToBalance(CalDate date, double balance, double special = 0, double rate = 0.12) {
  return RbtEntry{date, rate, false, 0, balance, special};
}

// The payment lines of a ledger (skipped scheduled dates left out).
std::vector<RbtRow> Lines(const RbtLedger& l) {
  std::vector<RbtRow> out;
  for (const RbtRow& r : l.rows)
    if (r.line > 0) out.push_back(r);
  return out;
}

class RbtLedgerTest : public ::testing::Test {
 protected:
  RbtLedgerTest() { ResetCalcFlags(); }
  ~RbtLedgerTest() override { ResetCalcFlags(); }
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
};

struct Expected {
  double payment, interest, principal, balance, exempt;
};

void ExpectLines(const RbtLedger& ledger, const std::vector<Expected>& expected, const std::string& name) {
  const std::vector<RbtRow> rows = Lines(ledger);
  ASSERT_EQ(rows.size(), expected.size()) << name;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string where = name + " line " + std::to_string(i + 1);
    EXPECT_NEAR(rows[i].payment, expected[i].payment, kCent) << where;
    EXPECT_NEAR(rows[i].interest, expected[i].interest, kCent) << where;
    EXPECT_NEAR(rows[i].principal, expected[i].principal, kCent) << where;
    EXPECT_NEAR(rows[i].newBalance, expected[i].balance, kCent) << where;
    EXPECT_NEAR(rows[i].exempt, expected[i].exempt, kCent) << where;
  }
}

// 10,000 at 12 % from 1 January 2024 on the 360 basis, paying 50 on 1 February and 300 on
// 1 March; each month is 1/12 of a year, so a month's interest is 1 % of its base.
//  Pmt-to-pmt: 10,000 x 1 % = 100 > 50, the balance grows to 10,050; then 10,050 x 1 % =
//    100.50, principal 199.50, balance 9,850.50.
//  US rule: 100 as above, the 50 short goes to the exempt portion (balance 10,050, exempt
//    50); then (10,050 - 50) x 1 % = 100, principal 200 clears the exempt 50, balance 9,850.
//  Principal first: the 50 goes to principal (9,950 left), the 100 of interest is tallied
//    (balance 10,050, exempt 100); then 9,950 x 1 % = 99.50 is tallied (199.50), the 300
//    goes to principal (9,650 left), balance 9,650 + 199.50 = 9,849.50.
//  Periodic, schedule monthly from 1 February: both lines fall on the schedule, so nothing
//    stays exempt and it runs as the pmt-to-pmt ledger.
TEST_F(RbtLedgerTest, ShortPaymentUnderEachSimpleMethod) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 50), Pay(MakeDate(2024, 3, 1), 300)};
  struct Case {
    int method;
    std::vector<Expected> lines;
  };
  const Case cases[] = {
      {kMethodPaymentToPayment, {{50, 100, -50, 10050, 0}, {300, 100.50, 199.50, 9850.50, 0}}},
      {kMethodUsRule, {{50, 100, -50, 10050, 50}, {300, 100, 200, 9850, 0}}},
      {kMethodPrincipalFirst, {{50, 100, 50, 10050, 100}, {300, 99.50, 300, 9849.50, 199.50}}},
      {kMethodPeriodic, {{50, 100, -50, 10050, 0}, {300, 100.50, 199.50, 9850.50, 0}}},
  };
  for (const Case& c : cases)
    ExpectLines(ComputeLedger(Loan(c.method), entries, Basis360()), c.lines, "method " + std::to_string(c.method));
  EXPECT_TRUE(reporter_.messages.empty());
}

// The US rule is the actuarial (pmt-to-pmt) ledger while every payment covers the interest:
// 150 a month against 100, 99.50 and 98.99 of interest (9,899.50 x 1 % = 98.995, and the
// accumulated value 9,998.495 rounds to 9,998.49), balances 9,950, 9,899.50, 9,848.49.
TEST_F(RbtLedgerTest, UsRuleIsActuarialWhilePaymentsCoverTheInterest) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 150), Pay(MakeDate(2024, 3, 1), 150),
                                      Pay(MakeDate(2024, 4, 1), 150)};
  const std::vector<Expected> expected{
      {150, 100, 50, 9950, 0}, {150, 99.50, 50.50, 9899.50, 0}, {150, 98.99, 51.01, 9848.49, 0}};
  ExpectLines(ComputeLedger(Loan(kMethodPaymentToPayment), entries, Basis360()), expected, "actuarial");
  ExpectLines(ComputeLedger(Loan(kMethodUsRule), entries, Basis360()), expected, "US rule");
}

// Principal first, after the short ledger above (balance 9,849.50 = principal 9,650 and
// tally 199.50):
//  1 April, 9,700: interest 9,650 x 1 % = 96.50 joins the tally (296); 9,650 clears the
//    principal and the other 50 goes to the tally: balance 246, all of it tallied interest.
//  1 May, 100: no principal left, so no interest; the payment goes to the tally (146).
//  1 June, 200: 146 clears the tally and the 54 beyond it is a credit on the principal.
TEST_F(RbtLedgerTest, PrincipalFirstOnceThePrincipalIsPaid) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 50),   Pay(MakeDate(2024, 3, 1), 300),
                                      Pay(MakeDate(2024, 4, 1), 9700), Pay(MakeDate(2024, 5, 1), 100),
                                      Pay(MakeDate(2024, 6, 1), 200)};
  ExpectLines(ComputeLedger(Loan(kMethodPrincipalFirst), entries, Basis360()),
              {{50, 100, 50, 10050, 100},
               {300, 99.50, 300, 9849.50, 199.50},
               {9700, 96.50, 9650, 246, 246},
               {100, 0, 0, 146, 146},
               {200, 0, 54, -54, 0}},
              "principal first");
}

// A new balance of 0 gets the payoff: under principal first that is the principal and the
// tallied interest (9,650 + 199.50 + 96.50 = 9,946 on 1 April); under the US rule the
// balance and the month's interest on its interest-bearing part.
TEST_F(RbtLedgerTest, ZeroNewBalanceGetsThePayoff) {
  struct Case {
    int method;
    double payoff, principal;
  };
  // US rule: balance 9,850 on 1 March, interest 98.50, payoff 9,948.50. Pmt-to-pmt:
  // 9,850.50 x 1 % = 98.505, rounded to the cent a hair toward zero: payoff 9,949.
  const Case cases[] = {{kMethodPrincipalFirst, 9946, 9650}, {kMethodUsRule, 9948.50, 9850},
                        {kMethodPaymentToPayment, 9949, 9850.50}};
  for (const Case& c : cases) {
    const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 50), Pay(MakeDate(2024, 3, 1), 300),
                                        ToBalance(MakeDate(2024, 4, 1), 0)};
    const std::vector<RbtRow> rows = Lines(ComputeLedger(Loan(c.method), entries, Basis360()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[2].payment, c.payoff, kCent) << c.method;
    EXPECT_NEAR(rows[2].principal, c.principal, kCent) << c.method;
    EXPECT_NEAR(rows[2].exempt, 0, kCent) << c.method;
    EXPECT_NEAR(rows[2].newBalance, 0, 1e-9) << c.method;
  }
}

// The first month of 10,000 at 12 % on the 360 basis (t = 1/12) read as each method reads
// the rate:
//  continuous: 10,000 e^0.01 = 10,100.5017 -> interest 100.50;
//  periodic to continuous at monthly compounding: exactly 1 % -> 100.00; at Canadian
//    compounding (semi-annual) 10,000 x 1.06^(1/6) = 10,097.5879 -> 97.59;
//  daily (360 periods a year on this basis): 10,000 (1 + 0.12/360)^30 = 10,100.4848 -> 100.48.
TEST_F(RbtLedgerTest, ContinuousMethodsReadTheRateTheirOwnWay) {
  struct Case {
    int method;
    uint8_t compounding;
    double interest;
  };
  const Case cases[] = {{kMethodContinuous, 12, 100.50},
                        {kMethodPeriodicToContinuous, 12, 100.00},
                        {kMethodPeriodicToContinuous, 130, 97.59},
                        {kMethodDaily, 12, 100.48},
                        {kMethodDaily, 130, 100.48}};
  for (const Case& c : cases) {
    const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 0)};
    const std::vector<RbtRow> rows = Lines(ComputeLedger(Loan(c.method), entries, Basis360(c.compounding)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].interest, c.interest, 1e-9) << c.method << " at " << int(c.compounding);
    EXPECT_NEAR(rows[0].newBalance, 10000 + c.interest, 1e-9);
  }
}

// Skipped payments, monthly from 1 February, the first payment on 1 April: 1 February and
// 1 March passed without one, so their interest is capitalised there: 100 on 10,000, 101 on
// 10,100, then 102.01 on 10,201. The line shows all 303.01, its principal 500 - 303.01, and
// keeps 201 as the interest of the skipped rows. Pmt-to-pmt charges 300 over the quarter.
TEST_F(RbtLedgerTest, SkippedScheduledDatesCapitaliseInterest) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 4, 1), 500)};
  const RbtLedger skip = ComputeLedger(Loan(kMethodSkipPayment), entries, Basis360());
  ASSERT_EQ(skip.rows.size(), 3u);
  const CalDate skippedDates[] = {MakeDate(2024, 2, 1), MakeDate(2024, 3, 1)};
  const double skippedInterest[] = {100, 101};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(skip.rows[i].line, 0);
    EXPECT_EQ(skip.rows[i].date, skippedDates[i]);
    EXPECT_EQ(skip.rows[i].payment, 0);
    EXPECT_NEAR(skip.rows[i].interest, skippedInterest[i], 1e-9);
  }
  ExpectLines(skip, {{500, 303.01, 196.99, 9803.01, 0}}, "skip");
  EXPECT_NEAR(skip.rows[2].skippedInterest, 201, 1e-9);
  ExpectLines(ComputeLedger(Loan(kMethodPaymentToPayment), entries, Basis360()), {{500, 300, 200, 9800, 0}},
              "pmt-to-pmt");
}

// A schedule that starts after the loan has no scheduled dates before its first one: a
// loan of 1 January with the schedule from 1 April and a payment on 15 April skips only
// 1 April (3 months of interest, 300, capitalised there; then 10,300 x 12 % x 14/360).
TEST_F(RbtLedgerTest, NoSkippedDatesBeforeTheSchedule) {
  RbtOrigination loan = Loan(kMethodSkipPayment);
  loan.schedule.first = MakeDate(2024, 4, 1);
  const RbtLedger l = ComputeLedger(loan, std::vector<RbtEntry>{Pay(MakeDate(2024, 4, 15), 0)}, Basis360());
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(l.rows[0].date, MakeDate(2024, 4, 1));
  EXPECT_NEAR(l.rows[0].interest, 300, 1e-9);
  EXPECT_NEAR(l.rows[1].interest, 300 + 48.07, 1e-9);  // 10,300 x 0.12 x 14/360 = 48.0667
}

// Periodic, monthly from 1 February (so 1 January is on the schedule too):
//  16 Jan, 1,000: interest 10,000 x 12 % x 15/360 = 50, balance 9,050, and the 50 stays
//    exempt until the next scheduled date;
//  1 Feb, 100: (9,050 - 50) x 12 % x 15/360 = 45 on the schedule, nothing exempt;
//  20 Feb, 100: 8,995 x 12 % x 19/360 = 56.97, exempt;
//  25 Feb, 100: (8,951.97 - 56.97) x 12 % x 5/360 = 14.825 -> 14.82, exempt 56.97 + 14.82.
TEST_F(RbtLedgerTest, PeriodicKeepsInterestSinceTheScheduledDateExempt) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 1, 16), 1000), Pay(MakeDate(2024, 2, 1), 100),
                                      Pay(MakeDate(2024, 2, 20), 100), Pay(MakeDate(2024, 2, 25), 100)};
  const RbtLedger byPayment = ComputeLedger(Loan(kMethodPeriodic), entries, Basis360());
  ExpectLines(byPayment,
              {{1000, 50, 950, 9050, 50},
               {100, 45, 55, 8995, 0},
               {100, 56.97, 43.03, 8951.97, 56.97},
               {100, 14.82, 85.18, 8866.79, 71.79}},
              "periodic");
  // The same ledger given by its new balances is the same ledger, exempt portions included.
  std::vector<RbtEntry> byBalance;
  for (const RbtRow& r : Lines(byPayment)) byBalance.push_back(ToBalance(r.date, r.newBalance));
  ExpectLines(ComputeLedger(Loan(kMethodPeriodic), byBalance, Basis360()),
              {{1000, 50, 950, 9050, 50},
               {100, 45, 55, 8995, 0},
               {100, 56.97, 43.03, 8951.97, 56.97},
               {100, 14.82, 85.18, 8866.79, 71.79}},
              "periodic by balance");
}

// For every method, a ledger given by payments and the same ledger given by the new
// balances it produced agree line for line; and every ledger reconciles: amount + interest
// - (payments - charges) is the last balance. Rates change along the way, charges are paid.
TEST_F(RbtLedgerTest, EveryMethodReconcilesAndReadsBothWays) {
  const std::vector<RbtEntry> entries{
      Pay(MakeDate(2024, 1, 20), 40, 0, 0.12), Pay(MakeDate(2024, 3, 1), 700, 15, 0.09),
      Pay(MakeDate(2024, 3, 1), 100, 0, 0.09), Pay(MakeDate(2024, 7, 13), 20, 5, 0.10),
      Pay(MakeDate(2025, 1, 1), 3000, 0, 0.10)};
  for (int method = 0; method < 8; ++method) {
    const RbtLedger byPayment = ComputeLedger(Loan(method), entries, Basis360());
    const std::vector<RbtRow> rows = Lines(byPayment);
    ASSERT_EQ(rows.size(), entries.size()) << method;
    EXPECT_FALSE(byPayment.allChargesZero);
    double interest = 0, paid = 0;
    for (const RbtRow& r : byPayment.rows) {
      interest += r.line > 0 ? r.interest - r.skippedInterest : r.interest;
      paid += r.payment - r.special;
    }
    EXPECT_NEAR(10000 + interest - paid, rows.back().newBalance, 1e-6) << method;

    std::vector<RbtEntry> byBalance;
    for (size_t i = 0; i < rows.size(); ++i)
      byBalance.push_back(ToBalance(entries[i].date, rows[i].newBalance, entries[i].special, entries[i].rate));
    const std::vector<RbtRow> again = Lines(ComputeLedger(Loan(method), byBalance, Basis360()));
    ASSERT_EQ(again.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NEAR(again[i].payment, rows[i].payment, 1e-6) << method << " line " << i + 1;
      EXPECT_NEAR(again[i].interest, rows[i].interest, 1e-6) << method << " line " << i + 1;
      EXPECT_NEAR(again[i].principal, rows[i].principal, 1e-6) << method << " line " << i + 1;
      EXPECT_NEAR(again[i].exempt, rows[i].exempt, 1e-6) << method << " line " << i + 1;
    }
  }
}

// A special charge is paid out of the payment: 200 with 20 of charges against 100 of
// interest leaves 80 of principal.
TEST_F(RbtLedgerTest, SpecialChargesComeOutOfThePayment) {
  const RbtLedger l = ComputeLedger(Loan(kMethodPaymentToPayment),
                                    std::vector<RbtEntry>{Pay(MakeDate(2024, 2, 1), 200, 20)}, Basis360());
  ExpectLines(l, {{200, 100, 80, 9920, 0}}, "charges");
  EXPECT_FALSE(l.allChargesZero);
  EXPECT_TRUE(ComputeLedger(Loan(kMethodPaymentToPayment),
                            std::vector<RbtEntry>{Pay(MakeDate(2024, 2, 1), 200)}, Basis360())
                  .allChargesZero);
}

// A continuous rate whose growth overflows stops the ledger at that line with the overflow
// message: the lines before it stand, none after it is computed.
TEST_F(RbtLedgerTest, OverflowStopsTheLedger) {
  const std::vector<RbtEntry> entries{Pay(MakeDate(2024, 2, 1), 0, 0, 0.99), Pay(MakeDate(2124, 2, 1), 0),
                                      Pay(MakeDate(2125, 2, 1), 0)};
  const RbtLedger l = ComputeLedger(Loan(kMethodContinuous), entries, Basis360());
  EXPECT_EQ(l.lines, 1);
  EXPECT_TRUE(NumericFailed());
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Overflow error: answer too large for this computer's numeric format.");
}

}  // namespace
}  // namespace kvx
