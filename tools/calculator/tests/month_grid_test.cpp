/*
 * Checks the date arithmetic behind the calendar window: how a month is laid out in six weeks of
 * seven days, where a day falls in that grid, and how moves and day numbers behave at the ends of
 * 1900 to 2099. The expected values are real calendar dates, chosen for leap years, month ends and
 * months that start or end on a week's edge.
 */
#include "calculator/month_grid.h"

#include <gtest/gtest.h>

#include "fincore/dates.h"

namespace kvx {
namespace {

TEST(MonthGrid, WeeksStartOnSundayWithTheMonthsAround) {
  // February 2026 starts on a Sunday and ends on a Saturday: no January days, then a full
  // week of March.
  const MonthGrid feb = BuildMonthGrid(MakeDate(2026, 2, 10));
  EXPECT_EQ(feb.weeks[0][0].day, 1);
  EXPECT_TRUE(feb.weeks[0][0].inMonth);
  EXPECT_EQ(feb.weeks[3][6].day, 28);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(feb.weeks[4][static_cast<size_t>(k)].day, k + 1);
    EXPECT_FALSE(feb.weeks[4][static_cast<size_t>(k)].inMonth);
    // Day 0 marks a cell with nothing to show, which the drawing code skips.
    EXPECT_EQ(feb.weeks[5][static_cast<size_t>(k)].day, 0);
  }
  // January 2026 begins with 28 to 31 December.
  const MonthGrid jan = BuildMonthGrid(MakeDate(2026, 1, 5));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(jan.weeks[0][static_cast<size_t>(k)].day, 28 + k);
    EXPECT_FALSE(jan.weeks[0][static_cast<size_t>(k)].inMonth);
  }
  EXPECT_EQ(jan.weeks[0][4].day, 1);
  // 1 January 2026 is a Thursday, so four December days come first and the 31st is cell 4 + 30 =
  // 34, which is week 4, weekday 6.
  EXPECT_EQ(jan.weeks[4][6].day, 31);
  EXPECT_EQ(jan.weeks[5][0].day, 1);  // a Saturday 31st: a full week of February
  EXPECT_EQ(jan.weeks[5][6].day, 7);
  // March 2024 (leap February before it) starts on a Friday with 25 to 29 February.
  const MonthGrid mar = BuildMonthGrid(MakeDate(2024, 3, 1));
  EXPECT_EQ(mar.weeks[0][0].day, 25);
  EXPECT_EQ(mar.weeks[0][4].day, 29);
  EXPECT_EQ(mar.weeks[0][5].day, 1);
}

TEST(MonthGrid, PlaceAndTitleOfTheShownDay) {
  EXPECT_EQ(Weekday(MakeDate(1900, 1, 1)), 1);  // a Monday
  // Weeks and weekdays count from 0. December 2024 starts on a Sunday, so the 25th is cell 24: 24
  // / 7 is week 3, with 3 left over for Wednesday.
  const GridPlace christmas = PlaceOfDay(MakeDate(2024, 12, 25));
  EXPECT_EQ(christmas.week, 3);  // the fourth week row
  EXPECT_EQ(christmas.weekday, 3);
  EXPECT_EQ(MonthTitle(MakeDate(2024, 12, 25)), "December, 2024");
  EXPECT_EQ(MonthTitle(MakeDate(2026, 1, 5)), "January, 2026");
}

TEST(MonthGrid, MovesByDayWeekMonthAndYear) {
  struct Case {
    const char* what;
    CalDate from;
    // Chooses between MoveByMonths and MoveByDays, and so the unit of step.
    bool months;
    int step;
    bool moved;
    CalDate to;
  } cases[] = {
      {"PgDn from 31 January in a leap year", MakeDate(2024, 1, 31), true, 1, true, MakeDate(2024, 2, 29)},
      {"PgDn from 31 January otherwise", MakeDate(2025, 1, 31), true, 1, true, MakeDate(2025, 2, 28)},
      {"PgUp from January", MakeDate(2026, 1, 15), true, -1, true, MakeDate(2025, 12, 15)},
      {"End from 29 February", MakeDate(2024, 2, 29), true, 12, true, MakeDate(2025, 2, 28)},
      {"Right on 31 December", MakeDate(2025, 12, 31), false, 1, true, MakeDate(2026, 1, 1)},
      {"Right on 10 March", MakeDate(2026, 3, 10), false, 1, true, MakeDate(2026, 3, 11)},
      {"Up across a month", MakeDate(2026, 3, 3), false, -7, true, MakeDate(2026, 2, 24)},
      {"Down across a leap February", MakeDate(2024, 2, 26), false, 7, true, MakeDate(2024, 3, 4)},
      {"Left on 1 January 1900", MakeDate(1900, 1, 1), false, -1, false, MakeDate(1900, 1, 1)},
      {"Up in the first week of 1900", MakeDate(1900, 1, 5), false, -7, false, MakeDate(1900, 1, 5)},
      {"Right on 31 December 2099", MakeDate(2099, 12, 31), false, 1, false, MakeDate(2099, 12, 31)},
      {"PgUp on 15 January 1900", MakeDate(1900, 1, 15), true, -1, false, MakeDate(1900, 1, 15)},
      {"PgDn on 15 December 2099", MakeDate(2099, 12, 15), true, 1, false, MakeDate(2099, 12, 15)},
      {"Home in 1900", MakeDate(1900, 6, 5), true, -12, false, MakeDate(1900, 6, 5)},
      {"End in 2099", MakeDate(2099, 6, 5), true, 12, false, MakeDate(2099, 6, 5)},
  };
  for (const Case& c : cases) {
    // Works on a copy, so the second check also proves that a refused move leaves the date alone.
    // The first check must run before it, as it makes the move.
    CalDate d = c.from;
    EXPECT_EQ(c.months ? MoveByMonths(d, c.step) : MoveByDays(d, c.step), c.moved) << c.what;
    EXPECT_EQ(d, c.to) << c.what;
  }
}

TEST(MonthGrid, DayNumbersThroughTheEndOf2099) {
  CalDate d;
  // Day 1 is 1 January 1900, and 200 years of 365 days with 49 leap days make this day 73,049.
  ASSERT_TRUE(CalendarDateOf(Julian(MakeDate(2099, 12, 31)), d));
  EXPECT_EQ(d, MakeDate(2099, 12, 31));
  // Holds only if 1900 is no leap year: 69,762 days pass before 2091, and 27 August is its day
  // 239.
  ASSERT_TRUE(CalendarDateOf(70001, d));
  EXPECT_EQ(d, MakeDate(2091, 8, 27));
  ASSERT_TRUE(CalendarDateOf(Julian(MakeDate(2024, 2, 29)), d));
  EXPECT_EQ(d, MakeDate(2024, 2, 29));
  // The days just outside the range, 0 and 73,050, must both be refused.
  EXPECT_FALSE(CalendarDateOf(0, d));
  EXPECT_FALSE(CalendarDateOf(Julian(MakeDate(2099, 12, 31)) + 1, d));
}

}  // namespace
}  // namespace kvx
