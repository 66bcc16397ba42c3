// The present value calculation on problems built by hand: closed forms for single
// payments, level and growing streams, one value for an open stream whichever path
// values it, the solves, and the guards that keep NaN out of cells and dates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/recording_reporter.h"
#include "fincore/safe_math.h"
#include "present_value/present_value_messages.h"
#include "present_value/present_value_solve.h"

namespace kvx {
namespace {

constexpr CalDate kAsOf = MakeDate(2026, 1, 1);

Conventions Pvl(uint8_t basis = 1, uint8_t colaMonth = 99, bool exact = false) {
  ConventionSettings s;
  s.basis = basis;
  s.colaMonth = colaMonth;
  s.exactMethod = exact ? 1 : 0;
  return DeriveConventions(s, 1);
}

PvNumber Given(double v) { return PvNumber{v, CellState::kInput, false}; }
PvDate Given(const CalDate& d) { return PvDate{d, CellState::kInput, false}; }

PvSingle Single(const CalDate& d, double amount) {
  PvSingle s;
  s.line = 1;
  s.date = Given(d);
  s.amount = Given(amount);
  return s;
}

PvStream Stream(const CalDate& from, const CalDate& through, double amount, double colaYearly = 0,
                int perYear = 12) {
  PvStream s;
  s.line = 1;
  s.from = Given(from);
  s.through = Given(through);
  s.perYear = perYear;
  s.cola = std::log(1 + colaYearly);
  s.amount = Given(amount);
  return s;
}

PvProblem AtYield(double yield, const Conventions& c = Pvl()) {
  PvProblem p;
  p.conventions = c;
  PvValuation v;
  v.line = 1;
  v.asOf = Given(kAsOf);
  v.rate = PvNumber{std::log(1 + yield), static_cast<CellState>(4), false};
  p.valuations.push_back(v);
  return p;
}

class PresentValueSolve : public ::testing::Test {
 protected:
  void SetUp() override { ResetCalcFlags(); }
  bool Run(PvProblem& p) {
    ResetCalcFlags();
    return CalculatePresentValue(p, outcome_);
  }
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};
  PvOutcome outcome_;
};

// A payment after the as-of date is discounted, one before it compounded, by (1 + y)^-t
// with t the basis's year fraction; a value given back gives its amount.
TEST_F(PresentValueSolve, SinglePaymentsFollowTheYieldOverTheBasisYearFraction) {
  struct Case {
    const char* name;
    uint8_t basis;
    CalDate date;
  };
  const Case cases[] = {
      {"after, 360", 1, MakeDate(2029, 7, 1)},
      {"before, 360", 1, MakeDate(2021, 3, 31)},
      {"after, 365", 0, MakeDate(2030, 2, 14)},
      {"before, 365/360", 2, MakeDate(2024, 5, 5)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Conventions c = Pvl(k.basis);
    PvProblem p = AtYield(0.07, c);
    p.singles.push_back(Single(k.date, 10000));
    ASSERT_TRUE(Run(p));
    const double t = YearFraction(kAsOf, k.date, c);
    EXPECT_NEAR(p.singles[0].value.value, 10000 * std::pow(1.07, t), 1e-6);
    EXPECT_EQ(p.singles[0].value.state, CellState::kComputed);
    EXPECT_EQ(CompareDates(k.date, kAsOf) > 0, p.singles[0].value.value < 10000);

    PvProblem back = AtYield(0.07, c);
    PvSingle s = Single(k.date, 0);
    s.amount = PvNumber{};
    s.value = Given(p.singles[0].value.value);
    back.singles.push_back(s);
    ASSERT_TRUE(Run(back));
    EXPECT_NEAR(back.singles[0].amount.value, 10000, 1e-6);
  }
  EXPECT_TRUE(reporter_.messages.empty());
}

// Level and growing streams against the annuity formulas at the equivalent monthly rate:
// payments at the end of each month from the as-of date, P (1 - ((1+g)/(1+i))^N) / (i - g).
TEST_F(PresentValueSolve, StreamsMatchTheAnnuityClosedForms) {
  struct Case {
    const char* name;
    double cola;
    uint8_t colaMonth;
    bool exact;
  };
  const Case cases[] = {
      {"level", 0, 99, false},
      {"level, exact", 0, 99, true},
      {"continuous COLA", 0.03, 98, false},
      {"continuous COLA, exact", 0.03, 98, true},
  };
  const double y = 0.06;
  const int n = 120;
  const double i = std::pow(1 + y, 1.0 / 12) - 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PvProblem p = AtYield(y, Pvl(1, k.colaMonth, k.exact));
    p.streams.push_back(Stream(MakeDate(2026, 2, 1), MakeDate(2036, 1, 1), 250, k.cola));
    ASSERT_TRUE(Run(p));
    const double g = std::pow(1 + k.cola, 1.0 / 12) - 1;
    const double expected = k.cola == 0 ? 250 * (1 - std::pow(1 + i, -n)) / i
                                        : 250 * (1 - std::pow((1 + g) / (1 + i), n)) / (i - g);
    EXPECT_EQ(p.streams[0].count, n);
    EXPECT_NEAR(p.streams[0].value.value, expected, 1e-6);
  }
}

// 100 a month forever from one month after the as-of date, rising 3 % a year, at a 4 %
// yield. Each COLA setting has one value whichever path computes it (closed form,
// stepwise, exact, the variable-rate walk), and it is the geometric sum of its pattern.
TEST_F(PresentValueSolve, AnOpenStreamHasOneValueOnEveryPath) {
  const double v = std::pow(1.04, -1.0 / 12);  // one month's discount
  double a12 = 0, a11 = 0;                     // the first 12 (11) monthly discounts
  for (int k = 1; k <= 12; ++k) a12 += std::pow(v, k);
  for (int k = 1; k <= 11; ++k) a11 += std::pow(v, k);
  const double g = std::pow(1.03, 1.0 / 12) - 1, i = std::pow(1.04, 1.0 / 12) - 1;
  struct Case {
    const char* name;
    uint8_t colaMonth;
    double expected;
  };
  const Case cases[] = {
      {"Cnt: growing perpetuity", 98, 100 / (i - g)},
      {"Ann: level years rising on the anniversary", 99, 100 * a12 / (1 - 1.03 / 1.04)},
      // January: eleven payments before the first rise, then whole years.
      {"January", 1, 100 * a11 + 100 * 1.03 * std::pow(v, 11) * a12 / (1 - 1.03 / 1.04)},
  };
  for (const Case& k : cases) {
    for (int path = 0; path < 3; ++path) {
      SCOPED_TRACE(std::string(k.name) + (path == 0 ? " standard" : path == 1 ? " exact" : " rate table"));
      PvProblem p = AtYield(0.04, Pvl(1, k.colaMonth, path == 1));
      if (path == 2) {
        p.variableRate = true;
        p.rates.push_back(PvRatePeriod{1, PvDate{MakeDate(1900, 1, 1), CellState::kDefault, false},
                                       PvNumber{std::log(1.04), static_cast<CellState>(4), false}});
        p.valuations[0].rate = PvNumber{};
      }
      p.streams.push_back(Stream(MakeDate(2026, 2, 1), kOpenDate, 100, 0.03));
      ASSERT_TRUE(Run(p)) << (reporter_.messages.empty() ? "" : reporter_.messages.back());
      EXPECT_NEAR(p.streams[0].value.value, k.expected, 0.01);
    }
  }
}

// COLA equal to the rate: refused when the rate is typed as the same yield; a true rate of
// 3 % is a little above ln 1.03 and leaves a finite value.
TEST_F(PresentValueSolve, AnOpenStreamGrowingAsFastAsTheRateIsRefused) {
  PvProblem p = AtYield(0.03);
  p.streams.push_back(Stream(MakeDate(2026, 2, 1), kOpenDate, 100, 0.03));
  EXPECT_FALSE(Run(p));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kPvInfiniteMessage);
  EXPECT_FALSE(p.valuations[0].value.Known());

  reporter_.messages.clear();
  PvProblem trueRate = AtYield(0.03);
  trueRate.valuations[0].rate.value = 0.03;
  trueRate.streams.push_back(Stream(MakeDate(2026, 2, 1), kOpenDate, 100, 0.03));
  EXPECT_TRUE(Run(trueRate));
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_GT(trueRate.valuations[0].value.value, 100000);
}

TEST_F(PresentValueSolve, ThroughIsShortenedToTheLastPaymentOnTheSchedule) {
  PvProblem p = AtYield(0.05);
  p.streams.push_back(Stream(MakeDate(2026, 1, 15), MakeDate(2026, 6, 30), 100));
  ASSERT_TRUE(Run(p));
  EXPECT_EQ(p.streams[0].through.date, MakeDate(2026, 6, 15));
  EXPECT_TRUE(p.streams[0].through.changed);
  EXPECT_EQ(p.streams[0].count, 6);
}

// Lines that cannot be classified: each gives its one message and stops.
TEST_F(PresentValueSolve, OverGivenAndDoubleUnknownLinesAreRefused) {
  PvProblem all = AtYield(0.05);
  PvSingle s = Single(MakeDate(2027, 1, 1), 100);
  s.value = Given(95);
  all.singles.push_back(s);
  EXPECT_FALSE(Run(all));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "To compute present value, enter DATE and AMOUNT but not VALUE in line 1");

  reporter_.messages.clear();
  PvProblem two = AtYield(0.05);
  two.valuations[0].value = Given(1000);
  for (int line = 1; line <= 2; ++line) {
    PvSingle d;
    d.line = line;
    d.date = Given(MakeDate(2027, line, 1));
    two.singles.push_back(d);
  }
  EXPECT_FALSE(Run(two));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kPvOneTwoUnknownsLine);
}

// Each unknown of a valuation line, found back from a total computed first.
TEST_F(PresentValueSolve, RateAsOfDateAndTwoUnknownsLineAreSolved) {
  PvProblem base = AtYield(0.08);
  base.singles.push_back(Single(MakeDate(2028, 1, 1), 5000));
  base.streams.push_back(Stream(MakeDate(2026, 2, 1), MakeDate(2030, 1, 1), 200, 0.02));
  ASSERT_TRUE(Run(base));
  const double total = base.valuations[0].value.value;
  const double delta = base.valuations[0].rate.value;

  PvProblem rate = base;
  rate.valuations[0].value = Given(total);
  rate.valuations[0].rate = PvNumber{};
  for (PvSingle& x : rate.singles) x.value = PvNumber{};
  for (PvStream& x : rate.streams) x.value = PvNumber{};
  ASSERT_TRUE(Run(rate));
  EXPECT_NEAR(rate.valuations[0].rate.value, delta, 1e-9);
  EXPECT_EQ(rate.valuations[0].rate.state, CellState::kComputed);

  PvProblem asOf = rate;
  asOf.valuations[0].rate = PvNumber{delta, static_cast<CellState>(2), false};
  asOf.valuations[0].asOf = PvDate{};
  ASSERT_TRUE(Run(asOf));
  EXPECT_LE(std::abs(Julian(asOf.valuations[0].asOf.date) - Julian(kAsOf)), 1);

  // The single payment's amount as the line with two unknowns.
  PvProblem two = rate;
  two.valuations[0].rate = asOf.valuations[0].rate;
  two.singles[0].amount = PvNumber{};
  ASSERT_TRUE(Run(two));
  EXPECT_EQ(outcome_.twoUnknownsBlock, 1);
  EXPECT_NEAR(two.singles[0].amount.value, 5000, 1e-6);
  EXPECT_EQ(two.singles[0].amount.state, CellState::kComputed);

  // The stream's Through date as the one unknown beside its amount.
  PvProblem date = rate;
  date.valuations[0].rate = asOf.valuations[0].rate;
  date.streams[0].through = PvDate{};
  ASSERT_TRUE(Run(date)) << (reporter_.messages.empty() ? "" : reporter_.messages[0]);
  EXPECT_EQ(date.streams[0].through.date, MakeDate(2030, 1, 1));
  EXPECT_TRUE(reporter_.messages.empty()) << (reporter_.messages.empty() ? "" : reporter_.messages[0]);
}

// Where the data make a division impossible the calculation says so and leaves the cell
// empty; nothing that is not a number reaches a cell or a date.
TEST_F(PresentValueSolve, ImpossibleDivisionsGiveAMessageNotNaN) {
  PvProblem noRate = AtYield(0);
  PvSingle s;
  s.line = 1;
  s.amount = Given(100);
  s.value = Given(90);
  noRate.singles.push_back(s);
  EXPECT_FALSE(Run(noRate));
  EXPECT_EQ(reporter_.messages.size(), 1u);
  EXPECT_FALSE(noRate.singles[0].date.Known());

  reporter_.messages.clear();
  PvProblem asOf = AtYield(0);
  asOf.valuations[0].asOf = PvDate{};
  asOf.valuations[0].value = Given(1000);
  asOf.singles.push_back(Single(MakeDate(2027, 1, 1), 900));
  EXPECT_FALSE(Run(asOf));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Cannot compute date - interest rate too small (line 1).");

  // A stream wholly beyond the life span has a factor of 0: its value cannot give an amount.
  reporter_.messages.clear();
  LifeContingency lc;
  lc.conventions = Pvl();
  lc.personBirth = MakeDate(1950, 1, 1);
  lc.today = kAsOf;
  lc.person.count = 4;
  lc.person.age = {0, 76, 80, 81};
  lc.person.survival = {1, 1, 0.5, 0};
  PvProblem dead = AtYield(0.05);
  dead.life = &lc;
  PvStream beyond = Stream(MakeDate(2040, 1, 1), MakeDate(2045, 1, 1), 0);
  beyond.amount = PvNumber{};
  beyond.value = Given(1000);
  dead.streams.push_back(beyond);
  EXPECT_FALSE(Run(dead));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kInconsistencyMessage);
  EXPECT_FALSE(dead.streams[0].amount.Known());
}

// Through the rate list: compound multiplies by e^(rate x time) piece by piece; simple
// interest adds rate x time for a payment before the as-of date and divides by 1 + the sum
// for one after it.
TEST_F(PresentValueSolve, TheRateListValuesPieceByPiece) {
  for (bool simple : {false, true}) {
    SCOPED_TRACE(simple ? "simple" : "compound");
    PvProblem p;
    p.conventions = Pvl();
    p.variableRate = true;
    p.simpleInterest = simple;
    p.rates.push_back(PvRatePeriod{1, PvDate{MakeDate(1900, 1, 1), CellState::kDefault, false}, Given(0.05)});
    p.rates.push_back(PvRatePeriod{2, Given(MakeDate(2025, 1, 1)), Given(0.10)});
    PvValuation total;
    total.line = 1;
    total.asOf = Given(MakeDate(2026, 1, 1));
    p.valuations.push_back(total);
    p.singles.push_back(Single(MakeDate(2024, 1, 1), 1000));  // one year at 5 %, one at 10 %
    PvSingle later = Single(MakeDate(2027, 1, 1), 1000);       // a year at 10 %
    later.line = 2;
    p.singles.push_back(later);
    ASSERT_TRUE(Run(p));
    const double before = simple ? 1000 * (1 + 0.05 + 0.10) : 1000 * std::exp(0.15);
    const double after = simple ? 1000 / 1.10 : 1000 * std::exp(-0.10);
    EXPECT_NEAR(p.singles[0].value.value, before, 1e-9);
    EXPECT_NEAR(p.singles[1].value.value, after, 1e-9);
    EXPECT_NEAR(p.valuations[0].value.value, before + after, 1e-9);
  }
}

// Weighted by one life: a payment the person lives to see, at the table's survival; "D"
// weighs the complement, and both add up to the unweighted value.
TEST_F(PresentValueSolve, LifeCodesWeighPaymentsBySurvival) {
  LifeContingency lc;
  lc.conventions = Pvl();
  lc.personBirth = MakeDate(1956, 1, 1);
  lc.today = kAsOf;
  lc.person.count = 4;
  lc.person.age = {0, 70, 80, 90};
  lc.person.survival = {1, 1, 0.6, 0};
  double values[2] = {};
  for (LifeCode code : {LifeCode::kLiving, LifeCode::kDead}) {
    PvProblem p = AtYield(0.05);
    p.life = &lc;
    PvSingle s = Single(MakeDate(2031, 1, 1), 1000);  // age 75: survival 0.8
    s.life = code;
    p.singles.push_back(s);
    ASSERT_TRUE(Run(p));
    values[code == LifeCode::kDead] = p.singles[0].value.value;
  }
  const double plain = 1000 * std::pow(1.05, -5);
  EXPECT_NEAR(values[0], 0.8 * plain, 1e-9);
  EXPECT_NEAR(values[0] + values[1], plain, 1e-9);
}

}  // namespace
}  // namespace kvx
