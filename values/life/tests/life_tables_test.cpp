// The life tables shipped as MALE.ACT and FEMALE.ACT, read as the program reads them and
// checked against the public table they were built from.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "life/life_contingency.h"
#include "life/life_expectancy.h"
#include "life/life_table_file.h"

namespace kvx {
namespace {

struct SourceRow {
  long living = 0;
  double expectancy = 0.0;
};

// The source's survivors (lx) and remaining life expectancy (ex) by age, for one sex.
std::map<int, SourceRow> SourceTable(char sex) {
  std::map<int, SourceRow> rows;
  std::ifstream in(KVX_LIFE_TABLE_SOURCE);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream s(line);
    std::string f[5];
    for (auto& x : f) std::getline(s, x, ',');
    if (f[0].size() == 1 && f[0][0] == sex) rows[std::stoi(f[1])] = {std::stol(f[3]), std::stod(f[4])};
  }
  return rows;
}

class ShippedTables : public ::testing::Test {
 protected:
  ShippedTables() { ResetCalcFlags(); }
  RecordingReporter reporter;
  ScopedReporter scope{&reporter};
};

TEST_F(ShippedTables, LifeExpectancyAgreesWithTheSourcesOwnColumn) {
  // Deaths taken half-way through their year reproduce the source's complete expectancy to
  // its rounding (two decimals) and that of its whole survivor counts: at 65 the source
  // gives 20.45 years for women and 17.89 for men.
  struct Case { const char* table; char sex; int age; double published; };
  const Case cases[] = {
      {"FEMALE", 'F', 65, 20.45}, {"MALE", 'M', 65, 17.89}, {"FEMALE", 'F', 0, 80.96},
      {"MALE", 'M', 30, 47.65},   {"FEMALE", 'F', 80, 9.68}, {"MALE", 'M', 100, 2.12},
  };
  for (const Case& c : cases) {
    LifeTable t;
    ASSERT_TRUE(LoadLifeTable(KVX_SUPPORT_BUILD_DIR, c.table, c.age, t)) << c.table;
    EXPECT_EQ(SourceTable(c.sex).at(c.age).expectancy, c.published);
    EXPECT_NEAR(LifeExpectancyYears(t) - c.age, c.published, 0.01) << c.table << " " << c.age;
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ShippedTables, OneLifeAnnuityMatchesTheSurvivorsColumn) {
  // 1 a year on each birthday from 66 on, for a woman of 65 on Today, at a continuous 4%.
  // The 360-day basis puts each birthday exactly a whole number of years on.
  ConventionSettings settings;
  settings.basis = 1;
  ActuarialValues in;
  in.personBirth = MakeDate(1961, 3, 15);
  in.today = MakeDate(2026, 3, 15);
  in.personTable = "FEMALE";
  LifeContingency lc;
  ASSERT_TRUE(LoadContingency(lc, in, false, DeriveConventions(settings, 1), KVX_SUPPORT_BUILD_DIR));

  const double delta = 0.04;
  double ours = 0.0;
  for (int k = 1; k <= 60; ++k) {
    CalDate paid = in.today;
    paid.year = static_cast<uint8_t>(paid.year + k);
    ours += std::exp(-delta * k) * Survival(lc, paid, LifeCode::kLiving);
  }
  const auto source = SourceTable('F');
  double independent = 0.0;
  for (int k = 1; source.count(65 + k); ++k)
    independent += std::exp(-delta * k) * source.at(65 + k).living / double(source.at(65).living);
  EXPECT_NEAR(ours, independent, 1e-9);
  EXPECT_GT(ours, 12.0);  // about 13 years' worth: the check above is not 0 = 0
}

TEST_F(ShippedTables, SurvivalEndsWithTheSurvivors) {
  // The men's survivors reach 0 at 112: nobody is alive at 112 or after.
  LifeTable t;
  ASSERT_TRUE(LoadLifeTable(KVX_SUPPORT_BUILD_DIR, "male", 100.0, t));
  EXPECT_GT(SurvivalAtAge(t, 111.0), 0.0);
  EXPECT_EQ(SurvivalAtAge(t, 112.0), 0.0);
  EXPECT_EQ(SurvivalAtAge(t, 130.0), 0.0);
  // At 111.5 the rest of the year holds nobody: the table cannot carry the person.
  ResetCalcFlags();
  EXPECT_FALSE(LoadLifeTable(KVX_SUPPORT_BUILD_DIR, "MALE", 111.5, t));
  EXPECT_EQ(reporter.messages.back(), "Error: age is beyond life expectancy table.");
}

}  // namespace
}  // namespace kvx
