/*
 * Checks the conversions between nominal rates, continuous rates and the forms in which rate
 * columns are stored and shown. ToContinuous and ToNominal are inverses for a given code and
 * basis. RateEntry turns a typed rate into its stored form and RateDisplay turns it back, with the
 * column, the line's payments per year and the conventions choosing the path. Failed conversions
 * return 0, add a message to the fixture's reporter and raise flags, so tests of valid input also
 * check that no message appeared.
 */
#include "fincore/rates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc_fixture.h"
#include "fincore/frequency.h"

namespace kvx {
namespace {

constexpr int kAllCodes[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 64, 130};
// The codes of kAllCodes without 64 and 130, for which the compounding form is expected to leave a
// rate untouched.
constexpr int kLineCodes[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
// The tiny rates matter because computing ln(1 + x) directly loses most of the digits of x when x
// is near 0.
constexpr double kRates[] = {-0.05, 0, 1e-7, 0.0001, 0.03, 0.08, 0.125, 0.5, 0.99};

Conventions Make(uint8_t basis, uint8_t compounding, int screen = 0) {
  ConventionSettings s;
  s.basis = basis;
  s.compounding = compounding;
  return DeriveConventions(s, screen);
}

// Level payment of an annuity in arrears, used only to check the rates against published
// payments.
double LevelPayment(double amount, double periodRate, int n) {
  // periodRate must not be 0, as the numerator and the divisor would both be 0.
  return amount * periodRate / (1 - std::pow(1 + periodRate, -n));
}

using RatesTest = CalcTest;

TEST_F(RatesTest, NominalAndContinuousRoundTripForEveryCodeAndBasis) {
  for (uint8_t basis : {0, 1, 2})
    for (int code : kAllCodes)
      for (double j : kRates) {
        const Conventions c = Make(basis, 12);
        const double back = ToNominal(ToContinuous(j, code, c), code, c);
        // The allowance is about two rounding steps relative to the rate, with a floor of 4e-19
        // for rates below 0.001. At 1e-7, a plain log(1 + x) would miss it by a wide margin.
        EXPECT_NEAR(back, j, 4e-16 * std::max(1e-3, std::fabs(j)) + 1e-300)
            << "basis " << int(basis) << " code " << code << " j " << j;
        const double delta = j;  // the same numbers as continuous rates
        EXPECT_NEAR(ToContinuous(ToNominal(delta, code, c), code, c), delta,
                    4e-16 * std::max(1e-3, std::fabs(delta)) + 1e-300);
      }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(RatesTest, KnownEquivalents) {
  const Conventions c = Make(1, 12);
  EXPECT_NEAR(ToNominal(std::log(1.05), 1, c), 0.05, 1e-16);
  // 12 % compounded monthly is 12.6825 % effective.
  EXPECT_NEAR(ToNominal(ToContinuous(0.12, 12, c), 1, c), std::pow(1.01, 12) - 1, 1e-15);
  // Canadian: the monthly rate of j compounded semi-annually is (1 + j/2)^(1/6) - 1.
  const Conventions canadian = Make(1, 130);
  for (double j : {0.09, 0.0925, 0.12}) {
    // Two half-year periods give 2 ln(1 + j/2) as the continuous rate, and a twelfth of that is
    // one month. For j = 0.09 the monthly rate is 1.045^(1/6) - 1, about 0.7363 %.
    const double monthly = ToNominal(ToContinuous(j, 130, canadian), 12, canadian) / 12;
    EXPECT_NEAR(monthly, std::pow(1 + j / 2, 1.0 / 6) - 1, 1e-16) << j;
  }
}

TEST_F(RatesTest, CanadianMortgagesMatchPublishedPayments) {
  // HP support note on Canadian mortgages; HP 10bII+ user's guide.
  struct Row {
    double amount, rate;
    int n;
    double payment;
  };
  const Conventions c = Make(1, 130);
  for (const Row& r : {Row{30000, 0.09, 360, 237.85}, Row{130000, 0.12, 360, 1308.30}}) {
    // The stored rate is nominal for the line's 12 payments a year, so dividing by 12 gives the
    // rate per payment directly.
    const double stored = RateEntry(RateColumn::kAmzRate, r.rate, 12, c);
    EXPECT_NEAR(RoundToCents(LevelPayment(r.amount, stored / 12, r.n)), r.payment, 1e-9)
        << r.amount;
    EXPECT_NEAR(RateDisplay(RateColumn::kAmzRate, stored, 12, c), r.rate, 1e-15);
  }
  // 56,000 at 9.25 % paying 440 a month takes 437 payments once rounded up (the note
  // quotes 436.5 before rounding; the exact count is 436.34).
  const double i = RateEntry(RateColumn::kAmzRate, 0.0925, 12, c) / 12;
  // This is the LevelPayment formula solved for the number of payments.
  EXPECT_EQ(std::ceil(-std::log(1 - 56000 * i / 440) / std::log(1 + i)), 437);
}

TEST_F(RatesTest, EveryRateColumnShowsBackWhatWasTyped) {
  // kAmzApr is left out because its entry and display are not inverses: entry keeps the number,
  // while display converts it to the compounding form.
  const RateColumn columns[] = {RateColumn::kTrue,     RateColumn::kLoan,    RateColumn::kYield,
                                RateColumn::kGrowth,   RateColumn::kMortgage, RateColumn::kAmzRate,
                                RateColumn::kPlain};
  for (RateColumn column : columns)
    for (uint8_t basis : {0, 1, 2})
      for (int compounding : kAllCodes)
        for (int perYear : {0, 12, 26})
          for (double x : {-0.04, 0.0, 0.08, 0.25}) {
            const Conventions c = Make(basis, static_cast<uint8_t>(compounding));
            // The amortization columns always have the line's payments per year.
            const int p = (column == RateColumn::kAmzRate && perYear == 0) ? 12 : perYear;
            const double stored = RateEntry(column, x, p, c);
            EXPECT_NEAR(RateDisplay(column, stored, p, c), x, 1e-15)
                << "column " << int(column) << " basis " << int(basis) << " comp "
                << compounding << " perYear " << p << " x " << x;
          }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(RatesTest, StoredFormsOfTheRateColumns) {
  const Conventions plain = Make(1, 12);
  const Conventions uplift = Make(2, 12);
  // The uplift on the 365/360 basis uses 365, not the 365.25 of the 365 basis. It applies to the
  // Loan and amortization rates below, while Growth and Mortgage give plain results under the same
  // conventions.
  const double k = 365.0 / 360.0;
  // A Loan rate typed as 8 % on 365/360 is stored as the continuous form of 8.111... %.
  EXPECT_NEAR(RateEntry(RateColumn::kLoan, 0.08, 0, uplift), 12 * std::log1p(0.08 * k / 12), 1e-16);
  EXPECT_NEAR(RateEntry(RateColumn::kLoan, 0.08, 0, plain), 12 * std::log1p(0.08 / 12), 1e-16);
  EXPECT_EQ(RateEntry(RateColumn::kTrue, 0.08, 0, plain), 0.08);
  EXPECT_NEAR(RateEntry(RateColumn::kYield, 0.05, 0, plain), std::log(1.05), 1e-16);
  EXPECT_NEAR(RateEntry(RateColumn::kGrowth, 0.03, 0, uplift), std::log(1.03), 1e-16);
  EXPECT_NEAR(RateEntry(RateColumn::kMortgage, 0.06, 0, uplift), 12 * std::log1p(0.005), 1e-16);
  EXPECT_NEAR(RateEntry(RateColumn::kAmzRate, 0.08, 12, uplift), 0.08 * k, 1e-16);
  EXPECT_EQ(RateEntry(RateColumn::kAmzRate, 0.08, 12, plain), 0.08);
  // A chronological line's own payments per year apply unless compounding is daily.
  EXPECT_NEAR(RateEntry(RateColumn::kLoan, 0.08, 4, plain), 4 * std::log1p(0.02), 1e-16);
  // Daily compounding overrides the line's 4 payments and gives 360 periods on this basis.
  EXPECT_NEAR(RateEntry(RateColumn::kLoan, 0.08, 4, Make(1, 64)), 360 * std::log1p(0.08 / 360),
              1e-15);
  // The APR is stored as computed and shown in the compounding form.
  EXPECT_EQ(RateEntry(RateColumn::kAmzApr, 0.07, 12, Make(1, 64)), 0.07);
  EXPECT_EQ(RateDisplay(RateColumn::kAmzApr, 0.07, 12, plain), 0.07);
  EXPECT_EQ(RateEntry(RateColumn::kPlain, 0.02, 0, uplift), 0.02);
}

TEST_F(RatesTest, CompoundingFormIsTheIdentityBelowDaily) {
  for (int code : kLineCodes) {
    const Conventions c = Make(0, static_cast<uint8_t>(code));
    // Exact equality is intended: a trip through the continuous rate and back could disturb the
    // last digit.
    EXPECT_EQ(ToCompoundingForm(0.0725, 12, c), 0.0725);
    EXPECT_EQ(FromCompoundingForm(0.0725, 12, c), 0.0725);
  }
  const Conventions daily = Make(0, 64);
  // The 8 % monthly rate becomes its continuous form and then a nominal rate over 365.25 daily
  // periods, about 7.974 %.
  const double x = ToCompoundingForm(0.08, 12, daily);
  EXPECT_NEAR(x, 365.25 * std::expm1(12 * std::log1p(0.08 / 12) / 365.25), 1e-16);
  EXPECT_NEAR(FromCompoundingForm(x, 12, daily), 0.08, 1e-16);
}

TEST_F(RatesTest, ConversionGuardsStopTheCalculationAndGiveZero) {
  const Conventions c = Make(1, 12);
  EXPECT_EQ(ToNominal(100, 1, c), 0);  // e^100
  EXPECT_EQ(reporter.messages.back(),
            "Overflow error: answer too large for this computer's numeric format.");
  // With one period a year the logarithm is taken of 1 - 2 = -1, which has no real value.
  EXPECT_EQ(ToContinuous(-2, 1, c), 0);  // ln(-1)
  EXPECT_EQ(ToNominal(0.05, 0, c), 0);   // a code without periods
  EXPECT_EQ(reporter.messages.back(), "Error: The data you have specified contain an inconsistency.");
  // Three failures give three messages, so a stopped calculation does not silence later ones.
  EXPECT_EQ(reporter.messages.size(), 3u);
  EXPECT_TRUE(NumericFailed() && CalcStopped());
}

TEST(RoundToCentsTest, CutsTowardZeroAfterAHairUnderHalfACent) {
  struct Row {
    double in, out;
  };
  // Amounts are rounded by size and then given their sign: -1.006 is 100.6 cents, which becomes
  // 101 and then -1.01. At 4e15 the cents exceed the whole numbers a double can hold one by one,
  // and the amount must come back unchanged.
  const Row rows[] = {
      {1.004, 1.00},  {1.005, 1.00},  {1.0051, 1.01}, {-1.006, -1.01}, {-1.004, -1.00},
      {0, 0},         {237.845, 237.84},
      // beyond what 32-bit cents hold (21,474,836.47)
      {21474836.48, 21474836.48}, {21474836.4951, 21474836.50}, {123456789.126, 123456789.13},
      {-98765432.104, -98765432.10}, {4e15, 4e15},
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(RoundToCents(r.in), r.out) << r.in;
  const double v = RoundToCents(2.345);  // either neighbour, by how 2.345 is held
  EXPECT_TRUE(v == 2.34 || v == 2.35);
}

}  // namespace
}  // namespace kvx
