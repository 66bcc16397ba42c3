#include "worksheet/date_typing.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx {
namespace {

// Types a run of keys into an empty date cell: digits, '-' and '/' and 'B' for Backspace.
DateTyping TypeKeys(const std::string& keys) {
  DateTyping t{std::string(kDateCellWidth, ' '), 0, '/'};
  for (char k : keys) {
    if (k == '-' || k == '/') {
      TypeDateSeparator(t, k);
    } else if (k == 'B') {
      DateBackspace(t);
    } else {
      TypeDateDigit(t, k);
    }
  }
  return t;
}

struct Case {
  const char* keys;
  const char* text;
  int pos;  // 0-based cursor after the keys
};

TEST(DateTyping, AidsFillInWhatOnlyOneDigitCanMean) {
  const Case cases[] = {
      {"7495", " 7/ 4/95", 8},  // one-digit month, one-digit day
      {"15", " 1/ 5   ", 5},    // January, one-digit day: the cursor waits on the separator
      {"156", " 1/ 5/6 ", 7},   // place 6 writes the separator and the digit
      {"13", " 1/3    ", 4},    // January, a day in the thirties
      {"12", "12/     ", 3},    // December
      {"1231", "12/31/  ", 6},
      {"123126", "12/31/26", 8},
      {"0105", "01/05/  ", 6},
      {"124", "12/ 4/  ", 6},   // a day digit above 3 is a one-digit day
      {"1/", " 1/     ", 3},    // the separator ends a one-digit month
      {"1/5/", " 1/ 5/  ", 6},  // ... and a one-digit day
      {"12-", "12-     ", 3},   // a new separator is written ...
      {"12-3-", "12- 3-  ", 6},
      {"1231B", "12/3 /  ", 4},  // Backspace steps over the separator and blanks
      {"1231BB", "12/  /  ", 3},
  };
  for (const Case& c : cases) {
    DateTyping t = TypeKeys(c.keys);
    EXPECT_EQ(t.text, c.text) << c.keys;
    EXPECT_EQ(t.pos, c.pos) << c.keys;
  }
}

TEST(DateTyping, NewSeparatorReplacesTheShownOnes) {
  DateTyping t = TypeKeys("12311");
  EXPECT_EQ(t.text, "12/31/1 ");
  t.pos = 5;  // back on the second separator place
  TypeDateSeparator(t, '-');
  EXPECT_EQ(t.text, "12-31-1 ");
  EXPECT_EQ(t.separator, '-');
  EXPECT_EQ(t.pos, 6);
  TypeDateDigit(t, '2');
  TypeDateDigit(t, '6');
  EXPECT_EQ(t.text, "12-31-26");
}

TEST(DateTyping, SeparatorAfterABlankSkipsToTheNextField) {
  DateTyping t = TypeKeys("7");  // " 7/", cursor on place 4
  t.pos = 4;                     // place 5 with a blank before it
  TypeDateSeparator(t, '/');
  EXPECT_EQ(t.pos, 6);
  EXPECT_EQ(t.text, " 7/     ");
}

}  // namespace
}  // namespace kvx
