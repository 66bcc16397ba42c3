#include "life/life_table_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kvx {
namespace {

LifeTableRead Read(const std::string& text, double age, LifeTable& t) {
  return ReadLifeTable(text, age, "/s/T.ACT", t);
}

TEST(LifeTableFormat, FirstValueFixesTheFormat) {
  struct Case { double value; LifeTableFormat format; };
  const Case cases[] = {
      {0.05, LifeTableFormat::kMortality},  {0.0999, LifeTableFormat::kMortality},
      {0.1, LifeTableFormat::kNone},        {0.5, LifeTableFormat::kNone},
      {40.0, LifeTableFormat::kNone},       {40.5, LifeTableFormat::kExpectancy},
      {99.9, LifeTableFormat::kExpectancy}, {100.0, LifeTableFormat::kNone},
      {1000.0, LifeTableFormat::kNone},     {100000.0, LifeTableFormat::kSurvivors},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatOfFirstValue(c.value), c.format) << c.value;
}

// One faulty table per row, each with the message the user sees.
TEST(LifeTableReader, RefusesBadTablesWithTheirMessage) {
  struct Case { const char* text; const char* message; };
  const Case cases[] = {
      {"just a heading\nand another\n", "Error reading actuarial file \"/s/T.ACT\"."},
      {"", "Error reading actuarial file \"/s/T.ACT\"."},
      {"0 0.5\n1 0.4\n", "Unknown actuarial table format."},
      {"0 abc\n1 0.01\n", "IO Error 106 reading actuarial table."},
      {"0\n0.01\n", "IO Error 106 reading actuarial table."},
      {"0 0.01 1 0.02 1 0.03\n", "Format error in actuarial table, age=1: entries found out of order."},
      {"0 0.01 2 0.02 1 0.03\n", "Format error in actuarial table, age=1: entries found out of order."},
      {"0 0.05 1 1.5\n", "Error in table format: 1 1.5"},
      {"0 0.05 1 -0.01\n", "Error in table format: 1 -0.01"},
      {"0 0.005 9 0.01 10 0.009\n", "Error in table format: 10 0.009"},
      {"0 100000 1 99000 2 99500\n", "Error in table format: 2 99500"},
      {"0 75 1 74.5 2 74.6\n", "Error in table format: 2 74.6"},
      {"0 75 1 73.5\n", "Error in table format: 1 73.5"},
      {"0 41 60 0\n", "Error in table format: 60 0"},
      {"0 0.01 250 0.02\n", "Error in table format: 250 0.02"},
      {"-1 0.01 1 0.02\n", "Error in table format: -1 0.01"},
      {"0 0.01 1 inf\n", "Error reading entry 2 in table."},
      {"0 0.01 1 1e999\n", "Error reading entry 2 in table."},
      {"0 100000 1 0\n", "Error: age is beyond life expectancy table."},
  };
  for (const Case& c : cases) {
    LifeTable t;
    const LifeTableRead r = Read(c.text, 0.5, t);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    EXPECT_EQ(t.count, 0) << c.text;
  }
}

TEST(LifeTableReader, RateFallingAtYoungAgesIsAccepted) {
  LifeTable t;
  EXPECT_TRUE(Read("0 0.05\n5 0.01\n8 0.001\n", 0.0, t).ok);
}

TEST(LifeTableReader, SkipsTheHeadingAndReadsAFreeStreamOfPairs) {
  // Heading lines start with anything but "-", "." or a digit; numbers then run across line
  // ends in any layout, a word among them is passed over, CR LF ends lines as LF does.
  const std::string text =
      "Our own table\r\n  indented heading\r\n\r\n"
      "0 0.05 1\r\n0.04   2 0.03\r\nnote 3\r\n0.02\x1A 4 0.9\r\n";
  LifeTable t;
  ASSERT_TRUE(Read(text, 0.0, t).ok);
  // Entries 0 and 1 (both age 0), ages 1..3, and the closing entry at 4 (the Ctrl-Z ends
  // the file before the age 4 pair).
  ASSERT_EQ(t.count, 6);
  EXPECT_EQ(t.format, LifeTableFormat::kMortality);
  const double want[] = {1, 1, 0.95, 0.95 * 0.96, 0.95 * 0.96 * 0.97, 0.95 * 0.96 * 0.97 * 0.98};
  for (int i = 0; i < t.count; ++i) EXPECT_NEAR(t.survival[i], want[i], 1e-12) << i;
  EXPECT_DOUBLE_EQ(t.age[5], 4.0);
}

// The three formats from a person aged 40.25 (0.75 of the year to age 41 still to run).
TEST(LifeTableReader, SurvivalFromTheCurrentAgeInEachFormat) {
  const double a0 = 40.25;
  {
    LifeTable t;  // q: S2 = 1 - q40 * 0.75; then S3 = S2 * (1 - q41)
    ASSERT_TRUE(Read("39 0.004 40 0.005 41 0.006 42 0.007\n", a0, t).ok);
    ASSERT_EQ(t.count, 5);
    EXPECT_DOUBLE_EQ(t.age[1], a0);
    EXPECT_NEAR(t.survival[2], 1 - 0.005 * 0.75, 1e-12);
    EXPECT_NEAR(t.survival[3], (1 - 0.005 * 0.75) * (1 - 0.006), 1e-12);
    // The closing entry at 43 uses the last rate.
    EXPECT_NEAR(t.survival[4], t.survival[3] * (1 - 0.007), 1e-12);
  }
  {
    LifeTable t;  // l: S2 = (l41/l40)^0.75, then S = l / L0 with L0 = l41 / S2
    ASSERT_TRUE(Read("40 90000 41 88000 42 85000\n", a0, t).ok);
    const double s2 = std::pow(88000.0 / 90000.0, 0.75);
    EXPECT_NEAR(t.survival[2], s2, 1e-12);
    EXPECT_NEAR(t.survival[3], 85000.0 / (88000.0 / s2), 1e-12);
    EXPECT_EQ(t.survival[4], 0.0);  // closing entry
  }
  {
    LifeTable t;  // e: q = (1 + e_cur - e_prev) / e_prev
    ASSERT_TRUE(Read("40 40.5 41 39.8 42 39.0\n", a0, t).ok);
    const double q41 = (1 + 39.8 - 40.5) / 40.5, q42 = (1 + 39.0 - 39.8) / 39.8;
    EXPECT_NEAR(t.survival[2], 1 - 0.75 * q41, 1e-12);
    EXPECT_NEAR(t.survival[3], (1 - 0.75 * q41) * (1 - q42), 1e-12);
  }
}

TEST(LifeTableReader, SurvivorsOneYearAwayRiseToTheFractionStillToRun) {
  LifeTable t;
  ASSERT_TRUE(Read("60 80000 61 78000\n", 60.6, t).ok);
  EXPECT_NEAR(t.survival[2], std::pow(78000.0 / 80000.0, 0.4), 1e-12);
}

TEST(LifeTableReader, EqualSurvivorCountsGiveEqualSurvival) {
  // Found by fuzzing: the second 800 came out one unit in the last place above the first,
  // a survival that rose.
  LifeTable t;
  ASSERT_TRUE(Read("0 10750\n64 800\n110 800\n", 6.0, t).ok);
  EXPECT_EQ(t.survival[3], t.survival[2]);
}

TEST(LifeTableReader, StopsWhenNobodyIsLeft) {
  // The zero ends the reading: the out-of-order pair after it is never looked at.
  LifeTable t;
  ASSERT_TRUE(Read("0 100000 1 50000 2 0 1 7\n", 0.0, t).ok);
  ASSERT_EQ(t.count, 5);
  EXPECT_EQ(t.survival[3], 0.0);
  EXPECT_EQ(t.survival[4], 0.0);
}

TEST(LifeTableReader, AnAgeBeyondTheTableIsRefused) {
  LifeTable t;
  EXPECT_EQ(Read("0 100000 1 90000 2 80000\n", 2.5, t).message, kBeyondTableMessage);
  // Nobody left at the start of the person's interval: 0, never 0/0.
  EXPECT_EQ(Read("0 100000 1 0 2 0\n", 1.5, t).message, kBeyondTableMessage);
}

std::string YearlyRates(int ages) {
  std::string s;
  for (int a = 0; a < ages; ++a) s += std::to_string(a) + " 0.0001\n";
  return s;
}

TEST(LifeTableReader, HoldsAtMost151Entries) {
  LifeTable t;
  // Entries 0 and 1, 148 ages read and the closing entry fill the 151 slots exactly.
  ASSERT_TRUE(Read(YearlyRates(149), 0.0, t).ok);
  EXPECT_EQ(t.count, kLifeTableSlots);
  // One more age above the person's would not fit; ages below it are not kept.
  EXPECT_EQ(Read(YearlyRates(150), 0.0, t).message, "Too many entries in actuarial table (at most 151).");
  EXPECT_TRUE(Read(YearlyRates(150), 1.0, t).ok);
}

}  // namespace
}  // namespace kvx
