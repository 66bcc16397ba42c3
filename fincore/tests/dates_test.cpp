/*
 * Checks day numbering, in which 1 January 1900 is day 1, and the calendar helpers built on it.
 * FromJulian and AddDays write their result into the caller's date and signal failure by setting
 * its month to kMonthInvalid, so the tests inspect that month. A date stores its year as an offset
 * from 1900. The fixture's reporter collects notices, which lets tests prove both that a bad month
 * is announced and that ordinary work stays silent.
 */
#include "fincore/dates.h"

#include <gtest/gtest.h>

#include "calc_fixture.h"

namespace kvx {
namespace {

using DatesTest = CalcTest;

TEST_F(DatesTest, JulianOfKnownDays) {
  struct Row {
    int y, m, d;
    int32_t julian;
  };
  // 1900 has no 29 February, so it ends on day 365. Day 36525 is 100 years of 365 days, plus the
  // 24 leap days from 1904 to 1996, plus 1 because counting starts at 1.
  const Row rows[] = {
      {1900, 1, 1, 1},     {1900, 12, 31, 365},   {1901, 1, 1, 366},
      {1904, 2, 29, 1520}, {2000, 1, 1, 36525},   {2000, 2, 29, 36584},
      {2000, 3, 1, 36585}, {2091, 8, 26, 70000},  // the last day that converts back
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Julian(MakeDate(r.y, r.m, r.d)), r.julian) << r.y << "-" << r.m << "-" << r.d;
    CalDate back;
    FromJulian(r.julian, back);
    EXPECT_EQ(back, MakeDate(r.y, r.m, r.d)) << r.julian;
  }
  EXPECT_TRUE(reporter.notices.empty());
}

TEST_F(DatesTest, EveryDayNumberRoundTripsAndDaysAreConsecutive) {
  CalDate previous = MakeDate(1900, 1, 1);
  for (int32_t n = 1; n <= kLastJulian; ++n) {
    CalDate d;
    FromJulian(n, d);
    ASSERT_TRUE(ValidMonth(d)) << n;
    ASSERT_GE(d.day, 1) << n;
    ASSERT_LE(d.day, DaysInMonth(d)) << n;
    ASSERT_EQ(Julian(d), n);
    // On day 1 previous and d are the same date, so the strict order holds only from day 2.
    if (n > 1) {
      ASSERT_EQ(CompareDates(previous, d), -1) << n;
    }
    previous = d;
  }
}

TEST_F(DatesTest, DayNumbersOutsideTheRangeMarkTheDateInvalid) {
  for (int32_t n : {-5, 0, kLastJulian + 1, 1000000}) {
    CalDate d = MakeDate(2020, 6, 15);
    FromJulian(n, d);
    EXPECT_EQ(d.month, kMonthInvalid) << n;
    EXPECT_EQ(d.day, 15) << "other bytes stay";
    EXPECT_EQ(d.year, 120);
  }
}

TEST_F(DatesTest, BadMonthShowsTheNoticeAndGivesMinus88) {
  // None of these is a month from 1 to 12. The notices are cleared for each value because exactly
  // one is expected per call.
  for (int month : {0, 13, 157, 168}) {
    reporter.notices.clear();
    const CalDate d{1, static_cast<uint8_t>(month), 100};
    EXPECT_EQ(Julian(d), kBadJulian);
    ASSERT_EQ(reporter.notices.size(), 1u);
    EXPECT_EQ(reporter.notices[0], "Bad date passed to Julian function: m=" + std::to_string(month));
  }
}

TEST_F(DatesTest, LeapYearsAndMonthLengths) {
  struct Row {
    int year;
    bool leap;
  };
  // Apart from 1900, the years follow the plain rule of four, so 2100 counts as leap. 2155 is
  // offset 255.
  for (const Row& r : {Row{1900, false}, Row{1904, true}, Row{2000, true}, Row{2023, false},
                       Row{2024, true}, Row{2100, true}, Row{2155, false}})
    EXPECT_EQ(IsLeapYear(r.year - 1900), r.leap) << r.year;
  EXPECT_EQ(DaysInMonth(MakeDate(2100, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(MakeDate(1900, 2, 1)), 28);
  EXPECT_EQ(DaysInMonth(MakeDate(2023, 4, 1)), 30);
  EXPECT_EQ(DaysInMonth(CalDate{1, kMonthInvalid, 0}), 30);
  CalDate d = MakeDate(2023, 2, 31);
  ClampDay(d);
  EXPECT_EQ(d, MakeDate(2023, 2, 28));
}

TEST_F(DatesTest, CompareDatesSortsInvalidDatesLast) {
  const CalDate a = MakeDate(2020, 5, 1), b = MakeDate(2020, 5, 2);
  const CalDate bad{1, kMonthInvalid, 0}, empty = kEmptyDate;
  struct Row {
    CalDate x, y;
    int expected;
  };
  // An invalid month ranks after real dates whatever its other fields hold, and the empty date
  // ties with it.
  const Row rows[] = {
      {a, b, -1}, {b, a, 1}, {a, a, 0}, {MakeDate(2019, 12, 31), a, -1},
      {a, bad, -1}, {bad, a, 1}, {bad, empty, 0}, {kOpenDate, a, 1},
  };
  for (const Row& r : rows) EXPECT_EQ(CompareDates(r.x, r.y), r.expected);
}

TEST_F(DatesTest, AddDaysCrossesYearsAndLeavesTheRangeAsInvalid) {
  CalDate d = MakeDate(1999, 12, 31);
  // 31 December 1999 is day 36524, and 60 more gives 36584, which is 29 February 2000. Taking
  // 36584 off again gives day 0, one below the first valid day.
  AddDays(d, 60);
  EXPECT_EQ(d, MakeDate(2000, 2, 29));
  AddDays(d, -36584);
  EXPECT_EQ(d.month, kMonthInvalid);
  // An invalid date stays invalid rather than turning -88 into a date.
  CalDate bad{10, kMonthInvalid, 100};
  // Without a check of the month first, -88 + 200 would give 112, a valid day number.
  AddDays(bad, 200);
  EXPECT_EQ(bad.month, kMonthInvalid);
  EXPECT_TRUE(reporter.notices.empty());
}

}  // namespace
}  // namespace kvx
