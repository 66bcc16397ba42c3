/*
 * Checks how the time between two dates becomes a fraction of a year, and how a number of years is
 * added back to a date, under the 360, 365 and 365/360 bases. Settings pass through
 * DeriveConventions, and the resulting conventions steer YearFraction, AddYears and
 * BasisDaySerial. The screen number matters too, since on the 365 basis it selects the divisor.
 * AddYears changes its date in place and reports an excessive span through the fixture's reporter
 * and the stop flag.
 */
#include "fincore/day_count.h"

#include <gtest/gtest.h>

#include "calc_fixture.h"
#include "fincore/dates.h"

namespace kvx {
namespace {

// On the 365 basis, screens 1, 2 and 5 divide actual days by 365.25. Screens 3, 4 and 6, like
// screen 0, divide the days in each calendar year by that year's own length.
constexpr int kPvl = 1, kChr = 2, kMtg = 3, kAmz = 4, kInv = 5, kRbt = 6;

// Settings other than the basis keep their defaults, so a row's outcome depends on basis and
// screen alone.
Conventions On(DayBasis basis, int screen) {
  ConventionSettings s;
  s.basis = static_cast<uint8_t>(basis);
  return DeriveConventions(s, screen);
}

using DayCountTest = CalcTest;

TEST_F(DayCountTest, YearFractionUnderEachBasis) {
  struct Row {
    CalDate later, earlier;
    DayBasis basis;
    int screen;
    double expected;
    const char* why;
  };
  const CalDate jul23 = MakeDate(2023, 7, 1), jul24 = MakeDate(2024, 7, 1);
  // On the 360 basis an end on the 31st drops to the 30th when the start day itself is 30 or 31. A
  // start late in February counts as the 30th but does not trigger that drop, so 28 February to 31
  // March is 30 + (31 - 30) = 31 days. On the 365 basis, 1 July 2023 to 1 July 2024 has 184 days
  // in 2023 and 182 in 2024, giving 184/365 + 182/366, or 366/365.25 on the continuous-time
  // screens.
  const Row rows[] = {
      {MakeDate(2023, 3, 31), MakeDate(2023, 2, 28), DayBasis::k360, 0, 31 / 360.0,
       "start on 28 February counts as the 30th"},
      {MakeDate(2024, 3, 31), MakeDate(2024, 2, 28), DayBasis::k360, 0, 31 / 360.0,
       "also on 28 February of a leap year"},
      {MakeDate(2024, 3, 31), MakeDate(2024, 2, 29), DayBasis::k360, 0, 31 / 360.0, "29th too"},
      {MakeDate(2023, 3, 31), MakeDate(2023, 1, 31), DayBasis::k360, 0, 60 / 360.0,
       "31st at both ends"},
      {MakeDate(2023, 3, 31), MakeDate(2023, 1, 30), DayBasis::k360, 0, 60 / 360.0,
       "31st at the end after a 30th"},
      {MakeDate(2023, 3, 30), MakeDate(2023, 1, 31), DayBasis::k360, 0, 60 / 360.0,
       "31st at the start only"},
      {MakeDate(2005, 10, 14), MakeDate(2004, 6, 3), DayBasis::k360, 0, 491 / 360.0,
       "published 30-day count"},
      {MakeDate(2009, 8, 10), MakeDate(2008, 12, 25), DayBasis::k360, 0, 225 / 360.0,
       "published 360-day count"},
      {MakeDate(2009, 8, 10), MakeDate(2008, 12, 25), DayBasis::k365_360, kAmz, 228 / 360.0,
       "published actual count, over 360"},
      {MakeDate(2005, 10, 14), MakeDate(2004, 6, 3), DayBasis::k365, kPvl, 498 / 365.25,
       "published actual count"},
      {jul24, jul23, DayBasis::k365, kAmz, 184 / 365.0 + 182 / 366.0, "each year its own length"},
      {jul24, jul23, DayBasis::k365, kMtg, 184 / 365.0 + 182 / 366.0, "loan screen"},
      {jul24, jul23, DayBasis::k365, kRbt, 184 / 365.0 + 182 / 366.0, "loan screen"},
      {jul24, jul23, DayBasis::k365, 0, 184 / 365.0 + 182 / 366.0, "no screen"},
      {jul24, jul23, DayBasis::k365, kPvl, 366 / 365.25, "continuous-time screen"},
      {jul24, jul23, DayBasis::k365, kChr, 366 / 365.25, "continuous-time screen"},
      {jul24, jul23, DayBasis::k365, kInv, 366 / 365.25, "continuous-time screen"},
      {MakeDate(2026, 6, 30), MakeDate(2022, 3, 15), DayBasis::k365, kAmz,
       292 / 365.0 + 3 + 180 / 365.0, "whole years between"},
      {MakeDate(2024, 12, 31), MakeDate(2024, 1, 1), DayBasis::k365, kAmz, 365 / 366.0,
       "same year"},
  };
  for (const Row& r : rows) {
    const Conventions c = On(r.basis, r.screen);
    EXPECT_NEAR(YearFraction(r.later, r.earlier, c), r.expected, 1e-14) << r.why;
    // Swapping the dates must only flip the sign, so the end-of-month rules have to follow
    // calendar order and not argument order.
    EXPECT_NEAR(YearFraction(r.earlier, r.later, c), -r.expected, 1e-14) << r.why << " reversed";
  }
}

TEST_F(DayCountTest, AddYearsOnTheThreeBases) {
  struct Row {
    CalDate from;
    double years;
    DayBasis basis;
    CalDate expected;
  };
  // On 360, whole months move the month and keep the day, clamped to the month's length, so 31
  // March plus a year stays on the 31st. With odd days left over, the 31st counts as the 30th: 30
  // + 15 = 45 becomes 15 February. The other bases add a rounded number of actual days, with
  // halves going to the even number.
  const Row rows[] = {
      {MakeDate(2020, 1, 15), 1.5, DayBasis::k360, MakeDate(2021, 7, 15)},
      {MakeDate(2020, 1, 15), -0.25, DayBasis::k360, MakeDate(2019, 10, 15)},
      {MakeDate(2020, 1, 31), 1.0 / 12, DayBasis::k360, MakeDate(2020, 2, 29)},  // clamped
      {MakeDate(2020, 1, 31), 0, DayBasis::k360, MakeDate(2020, 1, 31)},  // nothing added
      {MakeDate(2020, 3, 31), 1.0, DayBasis::k360, MakeDate(2021, 3, 31)},
      {MakeDate(2020, 1, 31), 15 / 360.0, DayBasis::k360, MakeDate(2020, 2, 15)},  // 31st = 30th
      {MakeDate(2020, 1, 20), 15 / 360.0, DayBasis::k360, MakeDate(2020, 2, 5)},  // day over 30
      {MakeDate(2020, 11, 20), 2 / 12.0, DayBasis::k360, MakeDate(2021, 1, 20)},
      {MakeDate(2020, 1, 1), 1.0, DayBasis::k365, MakeDate(2020, 12, 31)},  // 365.25 -> 365
      {MakeDate(2020, 1, 1), 2.0, DayBasis::k365, MakeDate(2021, 12, 31)},  // 730.5 -> 730
      {MakeDate(2020, 1, 1), 1.0, DayBasis::k365_360, MakeDate(2020, 12, 26)},
  };
  for (const Row& r : rows) {
    CalDate d = r.from;
    AddYears(d, r.years, On(r.basis, kAmz));
    EXPECT_EQ(d, r.expected) << int(r.from.month) << "/" << int(r.from.day) << " + " << r.years;
  }
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(DayCountTest, AddYearsOn360IsTheInverseOfYearFraction) {
  const Conventions c = On(DayBasis::k360, kAmz);
  for (int month = 1; month <= 12; ++month)
    for (int day : {1, 15, 28, 30, 31}) {
      // 121 is the year 2021 as an offset from 1900. In 30-day months the 31 shrinks to 30 and
      // repeats that case.
      const CalDate from = MakeDate(2021, month, std::min(day, DaysInMonth(month, 121)));
      if (month == 2) continue;  // a start late in February counts as the 30th
      // 7 and 30 share no factor, so these steps reach every possible remainder of days within a
      // 30-day month.
      for (int days = 0; days <= 800; days += 7) {
        CalDate to = from;
        AddYears(to, days / 360.0, c);
        // Clamping loses up to two days, so the fraction cannot give back the number that was
        // added.
        if (to.month == 2 && to.day >= 28) continue;  // clamped into February
        EXPECT_NEAR(YearFraction(to, from, c) * 360, days, 1e-9)
            << int(from.month) << "/" << int(from.day) << " + " << days;
      }
    }
}

TEST_F(DayCountTest, TimeTooLongIsReportedOncePerCalculation) {
  CalDate d = MakeDate(2000, 1, 1);
  AddYears(d, 128.5, On(DayBasis::k360, kAmz));
  AddYears(d, -200, On(DayBasis::k365, kAmz));
  // Both spans are refused and the date stays as it was. The two refusals leave a single message
  // between them.
  EXPECT_EQ(d, MakeDate(2000, 1, 1));
  EXPECT_EQ(reporter.messages, std::vector<std::string>{"Error - time period too long."});
  EXPECT_TRUE(CalcStopped());
}

TEST_F(DayCountTest, AddYearsPastTheLastYearGivesAnInvalidDate) {
  CalDate d = MakeDate(2150, 6, 1);
  // 2160 would be offset 260, past the 255 that stands for 2155.
  AddYears(d, 10, On(DayBasis::k360, kAmz));
  EXPECT_EQ(d.month, kMonthInvalid);
}

TEST_F(DayCountTest, BasisDaySerial) {
  const CalDate a = MakeDate(2023, 2, 28), b = MakeDate(2023, 3, 1);
  // On 360 the serial treats February as having 30 days, so the 28th to 1 March is 3 days.
  // YearFraction's rule that 28 February counts as the 30th does not apply here.
  EXPECT_EQ(BasisDaySerial(b, On(DayBasis::k360, 0)) - BasisDaySerial(a, On(DayBasis::k360, 0)), 3);
  EXPECT_EQ(BasisDaySerial(b, On(DayBasis::k365, 0)) - BasisDaySerial(a, On(DayBasis::k365, 0)), 1);
}

TEST(ConventionsTest, DaysPerYearFollowTheBasis) {
  ConventionSettings s;
  struct Row {
    uint8_t basis;
    DayBasis expected;
    double days;
  };
  // The unknown basis code 7 falls back to the 360 basis. The two day factors must stay
  // reciprocals of each other.
  for (const Row& r : {Row{0, DayBasis::k365, 365.25}, Row{1, DayBasis::k360, 360},
                       Row{2, DayBasis::k365_360, 360}, Row{7, DayBasis::k360, 360}}) {
    s.basis = r.basis;
    const Conventions c = DeriveConventions(s);
    EXPECT_EQ(c.basis, r.expected);
    EXPECT_EQ(c.daysPerYear, r.days);
    EXPECT_DOUBLE_EQ(c.yearsPerDay * c.daysPerYear, 1.0);
  }
  s.compounding = 130;
  EXPECT_TRUE(DeriveConventions(s).canadian);
  s.compounding = 64;
  EXPECT_TRUE(DeriveConventions(s).daily);
}

}  // namespace
}  // namespace kvx
