#include "life/life_contingency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "life/life_expectancy.h"
#include "life/life_table_file.h"
#include "present_value/pod_value.h"

namespace kvx {
namespace {

// On the 360-day basis a year from one date to the same day and month is exactly one year,
// so the ages below fall on the table's entries.
Conventions Basis360() {
  ConventionSettings s;
  s.basis = 1;
  return DeriveConventions(s, 1);
}

// The person, born 1 January 1960, is 66 on Today (1 January 2026); the spouse, born
// 1 January 1970, is 56.
class ContingencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kvx_actuarial_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    Write("him.act", "Test table, survivors\n66 10000\n67 9000\n68 8000\n69 6000\n70 0\n");
    Write("HER.ACT", "56 10000 57 9500 58 9000 59 8000\n");
    in.personBirth = MakeDate(1960, 1, 1);
    in.spouseBirth = MakeDate(1970, 1, 1);
    in.today = MakeDate(2026, 1, 1);
    in.personTable = "HIM";
    in.spouseTable = "her";
    ResetCalcFlags();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ResetCalcFlags();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }
  bool Load(bool spouse) { return LoadContingency(lc, in, spouse, Basis360(), Dir()); }
  std::string Dir() const { return dir_.string() + "/"; }

  RecordingReporter reporter;
  ScopedReporter scope{&reporter};
  ActuarialValues in;
  LifeContingency lc;
  std::filesystem::path dir_;
};

TEST_F(ContingencyTest, EachLifeCodeWeighsItsChance) {
  ASSERT_TRUE(Load(true));
  // On 1 January 2028 the person is 68 (S1 = 0.8) and the spouse 58 (S2 = 0.9).
  struct Case { LifeCode code; double later, onToday; };
  const Case cases[] = {
      {LifeCode::kNotContingent, 1.0, 1.0},  {LifeCode::kLiving, 0.8, 1.0},
      {LifeCode::kDead, 0.2, 0.0},           {LifeCode::kSurvivesSpouse, 0.8 * 0.1, 0.0},
      {LifeCode::kSpouseSurvives, 0.2 * 0.9, 0.0}, {LifeCode::kEither, 1 - 0.2 * 0.1, 1.0},
      {LifeCode::kBoth, 0.8 * 0.9, 1.0},
  };
  for (const Case& c : cases) {
    const char letter = kLifeCodeLetters[static_cast<int>(c.code)];
    EXPECT_NEAR(Survival(lc, MakeDate(2028, 1, 1), c.code), c.later, 1e-12) << letter;
    // On Today and before it the person and the spouse are known to be alive.
    EXPECT_EQ(Survival(lc, in.today, c.code), c.onToday) << letter;
    EXPECT_EQ(Survival(lc, MakeDate(2001, 6, 1), c.code), c.onToday) << letter;
  }
}

TEST_F(ContingencyTest, SurvivalIsLinearInsideAnIntervalAndNilBeyondTheTable) {
  ASSERT_TRUE(Load(false));
  EXPECT_NEAR(Survival(lc, MakeDate(2028, 7, 1), LifeCode::kLiving), 0.7, 1e-12);  // 68.5
  EXPECT_EQ(Survival(lc, MakeDate(2030, 7, 1), LifeCode::kLiving), 0.0);           // 70.5
  EXPECT_EQ(Survival(lc, MakeDate(2040, 1, 1), LifeCode::kLiving), 0.0);
  EXPECT_EQ(Survival(lc, MakeDate(2040, 1, 1), LifeCode::kDead), 1.0);
  // Without a spouse table the spouse counts as gone.
  EXPECT_NEAR(Survival(lc, MakeDate(2028, 1, 1), LifeCode::kEither), 0.8, 1e-12);
  EXPECT_FALSE(lc.spouseLoaded);
}

TEST_F(ContingencyTest, LoadFailuresAreReportedOnce) {
  struct Case { const char* table; std::string message; };
  const Case cases[] = {
      {"NOPE", "Cannot locate file \"" + Dir() + "NOPE.ACT\"."},
      {"../HIM", "Cannot locate file \"" + Dir() + "../HIM.ACT\"."},
      {"A/B", "Cannot locate file \"" + Dir() + "A/B.ACT\"."},
  };
  for (const Case& c : cases) {
    reporter.messages.clear();
    ResetCalcFlags();
    in.personTable = c.table;
    EXPECT_FALSE(Load(false)) << c.table;
    EXPECT_EQ(reporter.messages, std::vector<std::string>{c.message}) << c.table;
    EXPECT_TRUE(CalcStopped());
  }
}

TEST_F(ContingencyTest, PodValueTakesDeathsInTheMiddleOfEachYear) {
  ASSERT_TRUE(Load(false));
  const double d = 0.05;
  // Deaths per year from 66: 0.1, 0.1, 0.2, 0.6, each discounted from the middle of its year.
  const double whole = 0.1 * std::exp(-d * 0.5) + 0.1 * std::exp(-d * 1.5) +
                       0.2 * std::exp(-d * 2.5) + 0.6 * std::exp(-d * 3.5);
  EXPECT_NEAR(PodValueOfOne(lc, in.today, kEmptyDate, d), whole, 1e-12);
  // Valued a year later, everything is worth e^d more.
  EXPECT_NEAR(PodValueOfOne(lc, MakeDate(2027, 1, 1), kEmptyDate, d), whole * std::exp(d), 1e-12);
  // Only if death comes before 1 July 2028 (age 68.5): half of the third year's deaths,
  // discounted from the limit.
  const double limited = 0.1 * std::exp(-d * 0.5) + 0.1 * std::exp(-d * 1.5) + 0.5 * 0.2 * std::exp(-d * 2.5);
  EXPECT_NEAR(PodValueOfOne(lc, in.today, MakeDate(2028, 7, 1), d), limited, 1e-12);
  EXPECT_EQ(PodValueOfOne(lc, in.today, MakeDate(2025, 1, 1), d), 0.0);

  in.podAmount = 0.0;
  EXPECT_EQ(PodValue(lc, in, in.today, d), 0.0);
  in.podAmount = 50000.0;
  EXPECT_NEAR(PodValue(lc, in, in.today, d), 50000.0 * whole, 1e-6);
}

TEST_F(ContingencyTest, PodValueWithTheCallersDiscount) {
  ASSERT_TRUE(Load(false));
  // A flat continuous 5% expressed as a value-of-one function agrees with the fixed rate.
  struct Flat { const LifeContingency* lc; double d; };
  const Flat flat{&lc, 0.05};
  const auto valueAt = [](const CalDate& date, const void* ctx) {
    const Flat& f = *static_cast<const Flat*>(ctx);
    return std::exp(-f.d * AgeOn(*f.lc, date, f.lc->today));
  };
  EXPECT_NEAR(PodValueOfOne(lc, kEmptyDate, valueAt, &flat), PodValueOfOne(lc, in.today, kEmptyDate, 0.05),
              1e-9);
}

TEST_F(ContingencyTest, SolvingThePodAmount) {
  double amount = 0.0;
  ASSERT_TRUE(SolvePodAmount(1000.0, 400.0, 0.5, amount));
  EXPECT_DOUBLE_EQ(amount, 1200.0);
  EXPECT_FALSE(SolvePodAmount(1000.0, 400.0, 0.0, amount));
  EXPECT_EQ(reporter.messages.size(), 1u);
  EXPECT_TRUE(NumericFailed());
}

TEST_F(ContingencyTest, LifeExpectancyForOneAndForTwo) {
  ASSERT_TRUE(Load(false));
  // 66 years lived, then 0.9 + 0.8 + 0.6 more, and half a year for the year of death.
  EXPECT_NEAR(LifeExpectancyYears(lc.person), 68.8, 1e-12);
  // 68 years, 9 months and 18 days on the 360-day basis.
  EXPECT_EQ(LifeExpectancyDate(lc), MakeDate(2028, 10, 19));

  ASSERT_TRUE(Load(true));
  // Either alive 1, 2, 3, 4 years on: 1-(0.1)(0.05), 1-(0.2)(0.1), 1-(0.4)(0.2), then the
  // spouse alone, 0.8 at 59 and 0 beyond her table's closing age 60.
  const double joint = 0.5 + (1 - 0.1 * 0.05) + (1 - 0.2 * 0.1) + (1 - 0.4 * 0.2) + 0.0;
  EXPECT_NEAR(JointExpectancyYears(lc), joint, 1e-12);

  // A spouse whose table closes at once leaves the person's own expectancy.
  Write("GONE.ACT", "56 10000 56.0001 1 57 0\n");
  in.spouseTable = "GONE";
  ASSERT_TRUE(Load(true));
  EXPECT_NEAR(JointExpectancyYears(lc) + 66.0, LifeExpectancyYears(lc.person), 1e-12);
}

TEST_F(ContingencyTest, EndDateIsTheLaterClosingAge) {
  ASSERT_TRUE(Load(false));
  EXPECT_EQ(ActuarialEndDate(lc), MakeDate(2031, 1, 1));  // closing entry at 71
  ASSERT_TRUE(Load(true));
  EXPECT_EQ(ActuarialEndDate(lc), MakeDate(2031, 1, 1));  // hers closes at 60, in 2030
}

}  // namespace
}  // namespace kvx
