/*
 * Checks that cell text and dates convert both ways and that rejected text marks the date invalid.
 * Tables cover chosen edge cases, and a day-by-day sweep then shows that ParseDate undoes DateText
 * for dates in the hundred years that start at the century-dividing year.
 */
#include "fincore/date_text.h"

#include <gtest/gtest.h>

#include "fincore/dates.h"

namespace kvx {
namespace {

TEST(DateTextTest, ParsesTheCellForm) {
  struct Row {
    const char* text;
    int century;
    bool ok;
    CalDate date;
  };
  // A two-digit year below the dividing year gets 100 added: with 50, 49 becomes 149 and so 2049,
  // while 50 stays 1950. The year field keeps only its first two digits, so 2026 reads as 20 and
  // gives 2020.
  const Row rows[] = {
      {"1/5/26", 50, true, MakeDate(2026, 1, 5)},
      {" 1/ 5/26", 50, true, MakeDate(2026, 1, 5)},  // the display form
      {"01-05-26", 50, true, MakeDate(2026, 1, 5)},
      {"1/5/2026", 50, true, MakeDate(2020, 1, 5)},  // cut to 8 characters: year 20
      {"12/31/49", 50, true, MakeDate(2049, 12, 31)},
      {"1/1/50", 50, true, MakeDate(1950, 1, 1)},
      {"2/29/00", 50, true, MakeDate(2000, 2, 29)},
      {"2/29/00", 0, false, {}},  // 1900 is a common year
      {"2/29/23", 50, false, {}},
      {"15/1/26", 50, false, {}},  // month 15
      {"0/1/26", 50, false, {}},
      {"1/32/26", 50, false, {}},
      {"1/0/26", 50, false, {}},
      {"1/5", 50, false, {}},    // too short
      {"1/5/2", 50, false, {}},  // five characters are too short
      {"123/4/56", 50, false, {}},  // the month field does not end on a separator
      {"1/5/    ", 50, false, {}},  // empty year
      {"abcdefgh", 50, false, {}},
  };
  for (const Row& r : rows) {
    // Starting from a valid date proves that a failed parse itself writes kMonthInvalid.
    CalDate d = MakeDate(2001, 2, 3);
    EXPECT_EQ(ParseDate(r.text, d, r.century), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(d, r.date) << r.text;
    } else {
      EXPECT_EQ(d.month, kMonthInvalid) << r.text;
    }
  }
}

TEST(DateTextTest, AnyTextWithThreePointsIsTheOpenDate) {
  // "..." is shorter than the six characters a date needs, yet passes because the points are
  // looked for before the length is checked.
  for (const char* text : {".....", "...", " ...  ", "  ....  "}) {
    CalDate d;
    EXPECT_TRUE(ParseDate(text, d, 50)) << text;
    EXPECT_EQ(d, kOpenDate);
  }
}

TEST(DateTextTest, DisplayForm) {
  struct Row {
    CalDate date;
    char separator;
    const char* text;
  };
  const Row rows[] = {
      {MakeDate(2026, 1, 5), '/', " 1/ 5/26"}, {MakeDate(1999, 12, 31), '-', "12-31-99"},
      {MakeDate(2000, 10, 10), '/', "10/10/00"}, {kOpenDate, '/', "  ....  "},
      {kEmptyDate, '/', "        "},
  };
  for (const Row& r : rows) EXPECT_EQ(DateText(r.date, r.separator), r.text);
}

TEST(DateTextTest, EveryDisplayedDateParsesBack) {
  // Each century-dividing year maps its own hundred years onto two digits.
  for (int century : {0, 50, 99}) {
    const int first = Julian(MakeDate(1900 + century, 1, 1));
    const int last = Julian(MakeDate(1999 + century, 12, 31));
    for (int n = first; n <= last && n <= kLastJulian; ++n) {
      CalDate d, back;
      FromJulian(n, d);
      // ASSERT ends the sweep at the first bad day, where EXPECT could print thousands of
      // failures.
      ASSERT_TRUE(ParseDate(DateText(d, '/'), back, century)) << n;
      ASSERT_EQ(back, d) << DateText(d, '/');
    }
  }
}

TEST(DateTextTest, MonthNamesAndTheLongForm) {
  EXPECT_EQ(MonthAbbreviation(1), "Jan");
  EXPECT_EQ(MonthAbbreviation(12), "Dec");
  EXPECT_EQ(MonthAbbreviation(13), "");
  EXPECT_EQ(MonthName(0), "December");  // the month before January
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(LongDateText(MakeDate(2004, 1, 5)), "Jan  5, 2004");
  EXPECT_EQ(LongDateText(MakeDate(1999, 11, 30)), "Nov 30, 1999");
  // The day is padded to two places, so the width stays 12, the same as the blanks given for an
  // invalid month.
  EXPECT_EQ(LongDateText(MakeDate(2004, 1, 5)).size(), 12u);
}

}  // namespace
}  // namespace kvx
