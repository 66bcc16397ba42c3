/*
 * Works with a one-letter summary setting whose letter gives the period and whose case gives the
 * mode: Q stands for details with quarterly summaries, q for the summaries alone. The functions
 * read or change that letter, reduce a chosen month to the first of its cycle, and turn both into
 * a set of months. SummaryDue then tests such a set against two dates.
 */
#include "tables/summary_months.h"

#include <cctype>

namespace kvx {

SummaryMode ModeOf(char summary) {
  if (summary == kDetailOnly || summary == 0) return SummaryMode::kDetailOnly;
  return std::isupper(static_cast<unsigned char>(summary)) ? SummaryMode::kDetailAndSummary
                                                           : SummaryMode::kSummaryOnly;
}

char PeriodOf(char summary) {
  if (ModeOf(summary) == SummaryMode::kDetailOnly) return kDetailOnly;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(summary)));
}

char WithPeriod(char summary, char period) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(period)));
  return ModeOf(summary) == SummaryMode::kSummaryOnly ? static_cast<char>(std::tolower(static_cast<unsigned char>(upper)))
                                                      : upper;
}

// Months one period apart name the same cycle, so the first stands for all: with Q, month 8 gives
// 7 % 3 + 1 = 2, for 2, 5, 8 and 11. This bound keeps m + 9 within 12 in the functions below.
int NormaliseSummaryMonth(char summary, int month) {
  if (month < 1 || month > 12) month = 12;
  switch (PeriodOf(summary)) {
    case 'M': return 1;
    case 'Q': return (month - 1) % 3 + 1;
    case 'S': return (month - 1) % 6 + 1;
    default: return month;
  }
}

int StartingSummaryMonth(int firstMonth, int perYear) {
  if (perYear <= 0 || perYear >= 12 || firstMonth < 1 || firstMonth > 12) return 12;
  // With 4 payments a year and first month 2 the spacing is 3, which gives 12 - 2 % 3 = 10.
  return 12 - firstMonth % (12 / perYear);
}

char AdjustPeriodToFrequency(char summary, int perYear) {
  if (perYear == 1) return kDetailOnly;
  const char period = PeriodOf(summary);
  if (period == kDetailOnly) return summary;
  if (perYear == 2) return WithPeriod(summary, 'Y');
  // Must come before the next test, which 4 would also pass, turning M into Q instead of S.
  if (perYear == 4 && (period == 'M' || period == 'Q')) return WithPeriod(summary, 'S');
  if (perYear <= 12 && period == 'M') return WithPeriod(summary, 'Q');
  return summary;
}

MonthSet SummaryMonthSet(char summary, int month) {
  const int m = NormaliseSummaryMonth(summary, month);
  auto bit = [](int mo) { return static_cast<MonthSet>(1u << mo); };
  switch (PeriodOf(summary)) {
    case 'A':
    case 'Y': return bit(m);
    case 'Q': return static_cast<MonthSet>(bit(m) | bit(m + 3) | bit(m + 6) | bit(m + 9));
    case 'S': return static_cast<MonthSet>(bit(m) | bit(m + 6));
    case 'M': return kAllMonths;
    default: return 0;
  }
}

std::string SummaryMonthText(char summary, int month) {
  const int m = NormaliseSummaryMonth(summary, month);
  switch (PeriodOf(summary)) {
    case 'Q':
      return std::to_string(m) + "," + std::to_string(m + 3) + "," + std::to_string(m + 6) + "," +
             std::to_string(m + 9);
    case 'S': return std::to_string(m) + "," + std::to_string(m + 6);
    case 'M': return "ALL";
    case kDetailOnly: return "";
    default: return std::to_string(m);
  }
}

bool SummaryDue(MonthSet set, const CalDate& previous, const CalDate& date) {
  if (set == 0) return false;
  int m = previous.month;
  const int months = (date.year - previous.year) * 12 + (date.month - m);
  if (months >= 12) return true;
  // The month of `previous` counts and that of `date` does not: with March in the set, going from
  // March to April is due, while two dates within March are not.
  for (int k = 0; k < months; ++k) {
    if (InMonthSet(set, m)) return true;
    if (++m > 12) m = 1;
  }
  return false;
}

}  // namespace kvx
