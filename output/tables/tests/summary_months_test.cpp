/*
 * Table-driven tests of the rules that place summaries in a payment table: which months a summary
 * letter and a month select, how a period is coarsened to suit the payment frequency, which month
 * a table starts from, and when a summary falls due between two dates. Months builds the expected
 * sets, so the cases can list plain month numbers.
 */
#include "tables/summary_months.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

// Month m is bit m, so bit 0 stays unused and December is bit 12.
MonthSet Months(std::initializer_list<int> months) {
  MonthSet set = 0;
  for (int m : months) set = static_cast<MonthSet>(set | (1u << m));
  return set;
}

TEST(SummaryMonths, SetsAfterNormalisation) {
  struct Case {
    char summary;
    int month;
    MonthSet set;
    const char* text;
  };
  // The month only fixes the phase: 8 with a quarterly letter gives 2, 5, 8, 11. Monthly ignores
  // it, and kDetailOnly selects no month.
  const Case cases[] = {
      {'A', 12, Months({12}), "12"},
      {'y', 7, Months({7}), "7"},
      {'Q', 12, Months({3, 6, 9, 12}), "3,6,9,12"},
      {'q', 8, Months({2, 5, 8, 11}), "2,5,8,11"},
      {'S', 12, Months({6, 12}), "6,12"},
      {'S', 9, Months({3, 9}), "3,9"},
      {'M', 5, kAllMonths, "ALL"},
      {kDetailOnly, 12, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SummaryMonthSet(c.summary, c.month), c.set) << c.summary << c.month;
    EXPECT_EQ(SummaryMonthText(c.summary, c.month), c.text) << c.summary << c.month;
  }
}

TEST(SummaryMonths, PeriodNeverFinerThanThePayments) {
  struct Case {
    char summary;
    int perYear;
    char want;
  };
  // The answer keeps the case of the letter given, as in 'm' to 's'. Annual comes back as 'Y' even
  // though 'A' is accepted as well, and with one payment a year no summary is left.
  const Case cases[] = {
      {'Q', 4, 'S'}, {'m', 4, 's'}, {'M', 12, 'Q'}, {'M', 3, 'Q'}, {'M', 6, 'Q'},
      {'A', 2, 'Y'}, {'q', 2, 'y'}, {'Q', 12, 'Q'}, {'M', 26, 'M'}, {'A', 1, kDetailOnly},
      {kDetailOnly, 12, kDetailOnly},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdjustPeriodToFrequency(c.summary, c.perYear), c.want) << c.summary << " " << c.perYear;
}

TEST(SummaryMonths, StartingMonthFollowsTheFirstPeriod) {
  EXPECT_EQ(StartingSummaryMonth(5, 12), 12);  // monthly: the year's end
  EXPECT_EQ(StartingSummaryMonth(2, 4), 10);   // 12 - (2 mod 3)
  EXPECT_EQ(StartingSummaryMonth(3, 4), 12);
  EXPECT_EQ(StartingSummaryMonth(4, 2), 8);    // 12 - (4 mod 6)
  // December and March lie in the same quarterly cycle; the normalised month is the earliest of
  // it.
  EXPECT_EQ(NormaliseSummaryMonth('Q', StartingSummaryMonth(5, 12)), 3);
}

TEST(SummaryMonths, SummaryDueWhenAMonthOfTheSetWasLeftBehind) {
  struct Case {
    char summary;
    int month;
    CalDate previous, date;
    bool due;
  };
  // Reaching a month of the set is not enough, the later date has to lie beyond it. The empty set
  // of kDetailOnly is never due, even across four years.
  const Case cases[] = {
      {'Q', 12, MakeDate(2024, 3, 1), MakeDate(2024, 3, 31), false},  // same month
      {'Q', 12, MakeDate(2024, 3, 1), MakeDate(2024, 4, 1), true},    // March is left
      {'Q', 12, MakeDate(2024, 4, 1), MakeDate(2024, 6, 30), false},  // June not yet left
      {'Q', 12, MakeDate(2024, 11, 15), MakeDate(2025, 2, 1), true},  // December, across the year
      {'A', 6, MakeDate(2024, 7, 1), MakeDate(2025, 6, 1), false},
      {'A', 6, MakeDate(2024, 7, 1), MakeDate(2025, 7, 1), true},     // a whole year
      {kDetailOnly, 12, MakeDate(2020, 1, 1), MakeDate(2024, 1, 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SummaryDue(SummaryMonthSet(c.summary, c.month), c.previous, c.date), c.due)
        << c.summary << c.month << " " << int(c.previous.month) << "/" << int(c.previous.year) << " -> "
        << int(c.date.month) << "/" << int(c.date.year);
}

}  // namespace
}  // namespace kvx
