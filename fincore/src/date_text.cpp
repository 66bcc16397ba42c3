#include "fincore/date_text.h"

#include <cstdio>

#include "fincore/dates.h"

namespace kvx {

namespace {

constexpr std::string_view kAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kNames[13] = {"December", "January",  "February", "March", "April",
                                         "May",      "June",     "July",     "August",
                                         "September", "October", "November", "December"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One field of the cell form. field := blank* digit{0,2} ... : characters are taken one at
// a time; digits are collected (the first two count); the field ends after a non-digit
// once two characters were taken, after three characters, or at the end of the text; the
// blanks that follow are skipped.
struct Field {
  int value = -1;           // -1: no digit
  bool endsOnSeparator = false;
};

Field ReadField(std::string_view text, size_t& pos) {
  Field f;
  int digits = 0, taken = 0;
  char last = 0;
  while (pos < text.size()) {
    last = text[pos++];
    ++taken;
    if (IsDigit(last)) {
      if (digits < 2) f.value = (digits == 0 ? 0 : f.value * 10) + (last - '0'), ++digits;
    } else if (taken >= 2) {
      break;
    }
    if (taken >= 3) break;
  }
  f.endsOnSeparator = taken > 0 && !IsDigit(last);
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return f;
}

}  // namespace

std::string DateText(const CalDate& date, char separator) {
  if (IsOpenDate(date)) return std::string(kOpenDateText);
  if (!ValidMonth(date)) return std::string(8, ' ');
  // "%2d/%2d/%02d", written by hand: tables show a date on every row.
  const auto twoDigits = [](char* at, int n, char pad) {
    at[0] = n >= 10 ? static_cast<char>('0' + n / 10) : pad;
    at[1] = static_cast<char>('0' + n % 10);
  };
  char buf[8];
  twoDigits(buf, date.month, ' ');
  buf[2] = separator;
  twoDigits(buf + 3, date.day % 100, ' ');
  buf[5] = separator;
  twoDigits(buf + 6, date.year % 100, '0');
  return std::string(buf, sizeof buf);
}

bool ParseDate(std::string_view text, CalDate& date, int centuryYear) {
  text = text.substr(0, 8);
  if (text.find("...") != std::string_view::npos) {
    date = kOpenDate;
    return true;
  }
  auto fail = [&date] {
    date.month = kMonthInvalid;
    return false;
  };
  if (text.size() <= 5) return fail();
  size_t pos = 0;
  const Field month = ReadField(text, pos);
  const Field day = ReadField(text, pos);
  const Field year = ReadField(text, pos);
  if (month.value < 0 || day.value < 0 || year.value < 0) return fail();
  if (!month.endsOnSeparator || !day.endsOnSeparator) return fail();
  if (month.value < 1 || month.value > 12) return fail();
  const int yearByte = year.value < centuryYear ? year.value + 100 : year.value;
  if (day.value < 1 || day.value > DaysInMonth(month.value, yearByte)) return fail();
  date = MakeDate(1900 + yearByte, month.value, day.value);
  return true;
}

std::string_view MonthAbbreviation(int month) {
  return month >= 1 && month <= 12 ? kAbbreviations[month - 1] : std::string_view();
}

std::string_view MonthName(int month) {
  return month >= 0 && month <= 12 ? kNames[month] : std::string_view();
}

std::string LongDateText(const CalDate& date) {
  if (!ValidMonth(date)) return std::string(12, ' ');
  char buf[24];
  std::snprintf(buf, sizeof buf, "%s %2d, %4d", kAbbreviations[date.month - 1].data(),
                date.day % 100, 1900 + date.year);
  return buf;
}

}  // namespace kvx
