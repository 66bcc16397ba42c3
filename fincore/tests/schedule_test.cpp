/*
 * Checks the payment schedule functions, which move from one payment date to another by months, by
 * half months or by 7 or 14 days. StepDate moves one period in place, AddPeriods jumps several
 * periods from a start date, SnapToSchedule pulls a date onto the schedule of a first payment, and
 * CountPayments snaps the last date and counts up to it. The caller passes the anchor day to
 * StepDate because a date clamped by a short month no longer shows it. Dates that cannot be
 * reached come back with an invalid month.
 */
#include "fincore/schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "fincore/date_text.h"
#include "fincore/dates.h"

namespace kvx {
namespace {

CalDate D(int y, int m, int d) { return MakeDate(y, m, d); }

std::vector<CalDate> Steps(CalDate from, int frequency, int count, bool backward = false) {
  std::vector<CalDate> out;
  // The anchor is taken once, before stepping. If it followed the moving date, 31 January would
  // become 28 February and then stay on the 28th.
  const int anchor = from.day;
  for (int i = 0; i < count; ++i) {
    StepDate(from, frequency, anchor, backward);
    out.push_back(from);
  }
  return out;
}

TEST(ScheduleTest, StepDateKeepsTheAnchorDay) {
  struct Row {
    const char* what;
    CalDate from;
    int frequency;
    bool backward;
    std::vector<CalDate> expected;
  };
  // Twice a month, the partner day lies 15 days from the anchor: the 15th pairs with the 30th, and
  // the 1st with the 16th. February has no 30th, so that step lands on the 28th, and the next
  // still finds 15 March through the anchor.
  const Row rows[] = {
      {"monthly from the 31st", D(2023, 1, 31), 12, false,
       {D(2023, 2, 28), D(2023, 3, 31), D(2023, 4, 30), D(2023, 5, 31)}},
      {"monthly in a leap year", D(2024, 1, 31), 12, false, {D(2024, 2, 29), D(2024, 3, 31)}},
      {"quarterly across the year", D(2023, 11, 30), 4, false, {D(2024, 2, 29), D(2024, 5, 30)}},
      {"yearly back", D(2024, 2, 29), 1, true, {D(2023, 2, 28), D(2022, 2, 28)}},
      {"semi-monthly from the 1st", D(2023, 1, 1), 24, false,
       {D(2023, 1, 16), D(2023, 2, 1), D(2023, 2, 16), D(2023, 3, 1)}},
      {"semi-monthly from the 15th", D(2023, 1, 15), 24, false,
       {D(2023, 1, 30), D(2023, 2, 15), D(2023, 2, 28), D(2023, 3, 15), D(2023, 3, 30)}},
      {"semi-monthly back across the year", D(2023, 1, 10), 24, true,
       {D(2022, 12, 25), D(2022, 12, 10)}},
      {"biweekly", D(2023, 12, 25), 26, false, {D(2024, 1, 8), D(2024, 1, 22)}},
      {"weekly back", D(2024, 3, 4), 52, true, {D(2024, 2, 26), D(2024, 2, 19)}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Steps(r.from, r.frequency, static_cast<int>(r.expected.size()), r.backward),
              r.expected)
        << r.what;
}

TEST(ScheduleTest, AddPeriods) {
  struct Row {
    CalDate start;
    int frequency, n;
    CalDate expected;
  };
  // The day is clamped once, in the target month. 31 January plus 2 months is therefore 31 March,
  // although a single month would land on 28 February. For frequency 24 from 15 January, 3 periods
  // are 30 January, 15 February and 28 February.
  const Row rows[] = {
      {D(2023, 3, 15), 12, -1, D(2023, 2, 15)},
      {D(2023, 3, 15), 26, -1, D(2023, 3, 1)},  // 14 days back
      {D(2023, 3, 15), 52, 2, D(2023, 3, 29)},
      {D(2023, 1, 31), 12, 1, D(2023, 2, 28)},
      {D(2023, 1, 31), 12, 2, D(2023, 3, 31)},
      {D(2023, 1, 31), 12, 13, D(2024, 2, 29)},
      {D(2024, 2, 29), 1, 1, D(2025, 2, 28)},  // whole years clamp
      {D(2023, 3, 15), 12, -13, D(2022, 2, 15)},
      {D(2023, 3, 15), 4, -5, D(2021, 12, 15)},
      {D(2023, 1, 15), 24, 3, D(2023, 2, 28)},
      {D(2023, 1, 15), 24, -1, D(2022, 12, 30)},
      {D(2023, 1, 15), 24, 48, D(2025, 1, 15)},
  };
  for (const Row& r : rows) {
    CalDate out;
    AddPeriods(r.start, out, r.frequency, r.n);
    EXPECT_EQ(out, r.expected) << DateText(r.start) << " freq " << r.frequency << " n " << r.n
                               << " gave " << DateText(out);
  }
}

TEST(ScheduleTest, AddPeriodsAndStepDateAgree) {
  // n periods at once land where n single steps land, for every frequency.
  for (int frequency : {1, 2, 3, 4, 6, 12, 24, 26, 52}) {
    for (CalDate start : {D(2023, 1, 31), D(2023, 1, 15), D(2024, 2, 29), D(2023, 8, 1)}) {
      // Twice a month from the 31st the steps run 16th, 1st, 16th ... and do not come back
      // to the 31st after a year, while whole years keep it.
      if (frequency == 24 && start.day == 31) continue;
      CalDate stepped = start;
      // Sixty yearly periods from 2024 end in 2084, well inside the range that ends in 2155.
      for (int n = 1; n <= 60; ++n) {
        StepDate(stepped, frequency, start.day, false);
        // The direct date is worked out afresh from start, while stepped carries its clamping
        // along, so agreement shows that clamping does not build up.
        CalDate direct;
        AddPeriods(start, direct, frequency, n);
        ASSERT_EQ(direct, stepped) << "freq " << frequency << " from " << DateText(start)
                                   << " n " << n;
      }
    }
  }
}

TEST(ScheduleTest, MonthEndsAndScheduleDays) {
  EXPECT_TRUE(IsMonthEnd(D(2023, 4, 30), 12));
  EXPECT_TRUE(IsMonthEnd(D(2024, 2, 29), 12));
  EXPECT_FALSE(IsMonthEnd(D(2023, 2, 15), 12));
  // At two payments a month, 15 February also counts as an end, though at one a month it does not.
  EXPECT_TRUE(IsMonthEnd(D(2023, 2, 15), 24));
  // Two month ends match even when their day numbers differ. 30 January is not a month end, so it
  // does not match 31 March.
  EXPECT_TRUE(SameScheduleDay(D(2023, 1, 31), D(2023, 4, 30), 12));
  EXPECT_TRUE(SameScheduleDay(D(2023, 5, 12), D(2023, 6, 12), 12));
  EXPECT_FALSE(SameScheduleDay(D(2023, 1, 30), D(2023, 3, 31), 12));
}

TEST(ScheduleTest, SnapToScheduleModes) {
  struct Row {
    CalDate first, target;
    int frequency;
    SnapMode mode;
    CalDate expected;
  };
  using M = SnapMode;
  const CalDate f = D(2023, 1, 15);
  // The modes differ in whether a target already on the schedule may stay, and in which direction
  // a target between payments moves. Quarterly from 15 January the dates include 15 April and 15
  // July, so 1 June goes to one or the other. A first date of 30 April counts as a month end and
  // yields 31 January, unlike StepDate, which holds to the 30th when that is its anchor. The
  // schedule also runs back before the first date: weekly from 16 January reaches 9 January.
  const Row rows[] = {
      // on a payment date
      {f, D(2023, 5, 15), 12, M::kBefore, D(2023, 4, 15)},
      {f, D(2023, 5, 15), 12, M::kOnOrBefore, D(2023, 5, 15)},
      {f, D(2023, 5, 15), 12, M::kAfter, D(2023, 6, 15)},
      {f, D(2023, 5, 15), 12, M::kOnOrAfter, D(2023, 5, 15)},
      // between payment dates
      {f, D(2023, 5, 20), 12, M::kBefore, D(2023, 5, 15)},
      {f, D(2023, 5, 10), 12, M::kOnOrBefore, D(2023, 4, 15)},
      {f, D(2023, 5, 10), 12, M::kAfter, D(2023, 5, 15)},
      {f, D(2023, 12, 20), 12, M::kOnOrAfter, D(2024, 1, 15)},
      // quarterly, target outside a payment month
      {f, D(2023, 6, 1), 4, M::kOnOrBefore, D(2023, 4, 15)},
      {f, D(2023, 6, 1), 4, M::kOnOrAfter, D(2023, 7, 15)},
      // a first date at a month end makes every snapped date a month end
      {D(2023, 4, 30), D(2023, 6, 10), 12, M::kOnOrAfter, D(2023, 6, 30)},
      {D(2023, 4, 30), D(2024, 2, 29), 12, M::kOnOrBefore, D(2024, 2, 29)},
      {D(2023, 4, 30), D(2024, 2, 29), 12, M::kBefore, D(2024, 1, 31)},
      {D(2023, 4, 30), D(2023, 8, 31), 12, M::kAfter, D(2023, 9, 30)},
      // day-stepped schedules
      {D(2023, 1, 2), D(2023, 1, 20), 52, M::kOnOrBefore, D(2023, 1, 16)},
      {D(2023, 1, 2), D(2023, 1, 16), 52, M::kBefore, D(2023, 1, 9)},
      {D(2023, 1, 2), D(2023, 1, 16), 52, M::kAfter, D(2023, 1, 23)},
      {D(2023, 1, 2), D(2023, 1, 17), 26, M::kOnOrAfter, D(2023, 1, 30)},
      {D(2023, 1, 16), D(2023, 1, 10), 52, M::kOnOrBefore, D(2023, 1, 9)},  // before the first
      // twice a month
      {f, D(2023, 3, 20), 24, M::kOnOrBefore, D(2023, 3, 15)},
      {f, D(2023, 3, 20), 24, M::kOnOrAfter, D(2023, 3, 30)},
      {f, D(2023, 2, 28), 24, M::kOnOrBefore, D(2023, 2, 28)},
      {f, D(2023, 2, 28), 24, M::kBefore, D(2023, 2, 15)},
  };
  for (const Row& r : rows) {
    // SnapToSchedule overwrites its target, so a copy is used and the row stays intact for the
    // failure text.
    CalDate t = r.target;
    SnapToSchedule(r.first, t, r.frequency, r.mode);
    EXPECT_EQ(t, r.expected) << DateText(r.first) << " -> " << DateText(r.target) << " freq "
                             << r.frequency << " mode " << int(r.mode) << " gave "
                             << DateText(t);
  }
}

TEST(ScheduleTest, CountPayments) {
  struct Row {
    CalDate first, last;
    int frequency;
    SnapMode mode;
    int count;
    CalDate snapped;
  };
  // Both ends count, so equal dates give 1. From 15 January to 14 July the last payment is 15
  // June, which makes 6. When the last date precedes the first, the count is the number of periods
  // plus one: 15 June back to 15 February is -4, giving -3.
  const Row rows[] = {
      {D(2023, 1, 15), D(2023, 7, 14), 12, SnapMode::kOnOrBefore, 6, D(2023, 6, 15)},
      {D(2023, 1, 15), D(2053, 1, 15), 12, SnapMode::kBefore, 360, D(2052, 12, 15)},
      {D(2023, 1, 15), D(2023, 1, 15), 4, SnapMode::kOnOrBefore, 1, D(2023, 1, 15)},
      {D(2023, 1, 2), D(2023, 12, 31), 52, SnapMode::kOnOrBefore, 52, D(2023, 12, 25)},
      {D(2023, 1, 2), D(2023, 12, 31), 26, SnapMode::kOnOrBefore, 26, D(2023, 12, 18)},
      {D(2023, 1, 15), D(2023, 12, 31), 24, SnapMode::kOnOrBefore, 24, D(2023, 12, 30)},
      {D(2023, 1, 1), D(2023, 12, 31), 24, SnapMode::kOnOrBefore, 24, D(2023, 12, 16)},
      {D(2023, 6, 15), D(2023, 3, 1), 12, SnapMode::kOnOrBefore, -3, D(2023, 2, 15)},
  };
  for (const Row& r : rows) {
    CalDate last = r.last;
    // The snapped date comes back through last, so the row's own value is copied first.
    EXPECT_EQ(CountPayments(r.first, last, r.frequency, r.mode), r.count)
        << DateText(r.first) << " to " << DateText(r.last) << " freq " << r.frequency;
    EXPECT_EQ(last, r.snapped) << DateText(last);
  }
  // An open end has no last payment to snap to, so the date keeps its value and a fixed count is
  // returned.
  CalDate open = kOpenDate;
  EXPECT_EQ(CountPayments(D(2023, 1, 1), open, 12, SnapMode::kOnOrBefore), kOpenEndedCount);
  EXPECT_EQ(open, kOpenDate);
}

TEST(ScheduleTest, BadInputsGiveInvalidDatesNotLoops) {
  CalDate bad{1, kMonthInvalid, 100};
  CalDate t = bad;
  // An invalid target has no place in the calendar, so stepping towards it might never end. It
  // must come back still invalid.
  SnapToSchedule(D(2023, 1, 1), t, 24, SnapMode::kAfter);
  EXPECT_EQ(t.month, kMonthInvalid);
  CalDate last = D(2023, 5, 1);
  // Frequency 0 has no period length, so the count is 0 and the last date, though valid on entry,
  // is marked invalid.
  EXPECT_EQ(CountPayments(D(2023, 1, 1), last, 0, SnapMode::kOnOrBefore), 0);
  EXPECT_EQ(last.month, kMonthInvalid);
  CalDate out;
  AddPeriods(D(2150, 1, 1), out, 1, 10);  // past 2155
  EXPECT_EQ(out.month, kMonthInvalid);
  CalDate d = D(2155, 12, 15);
  // One month after December 2155 would be January 2156, a year the date cannot hold.
  StepDate(d, 12, 15, false);
  EXPECT_EQ(d.month, kMonthInvalid);
}

}  // namespace
}  // namespace kvx
