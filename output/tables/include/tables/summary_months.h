// The summary choice of a table and the months after which its summaries print. One
// character holds both the mode and the period: blank = detail only; an upper-case letter
// = detail and summary; the same letter in lower case = summary only. Letters: A annual,
// Y yearly, S semi-annual, Q quarterly, M monthly.
#pragma once
#include <cstdint>
#include <string>

#include "fincore/caldate.h"

namespace kvx {

inline constexpr char kDetailOnly = ' ';

// Months 1..12 as bits 1..12.
using MonthSet = uint16_t;
inline constexpr MonthSet kAllMonths = 0x1FFE;
constexpr bool InMonthSet(MonthSet set, int month) { return month >= 1 && month <= 12 && (set >> month) & 1; }

enum class SummaryMode { kDetailOnly, kDetailAndSummary, kSummaryOnly };

SummaryMode ModeOf(char summary);
// The period letter in upper case; blank for detail only.
char PeriodOf(char summary);
// The period letter in the case of the mode (a detail-only choice takes detail and
// summary).
char WithPeriod(char summary, char period);

// The month brought into the range of its period: monthly 1; quarterly 1..3; semi-annual
// 1..6; annual and yearly as they are.
int NormaliseSummaryMonth(char summary, int month);

// The first summary month of a table whose first period falls in firstMonth.
int StartingSummaryMonth(int firstMonth, int perYear);

// A summary is never as fine as the payments: the period that a table of perYear
// payments can take instead of the one chosen (the case stays). One payment a year has
// no summary at all.
char AdjustPeriodToFrequency(char summary, int perYear);

MonthSet SummaryMonthSet(char summary, int month);

// A summary is due before a table line dated `date` when a month of the set lies between
// the previous line's month (included) and this one's (excluded); a whole year between
// them always holds one.
bool SummaryDue(MonthSet set, const CalDate& previous, const CalDate& date);

// The month field as the dialog shows it: "12", "3,6,9,12", "6,12", "ALL".
std::string SummaryMonthText(char summary, int month);

}  // namespace kvx
