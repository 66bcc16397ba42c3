// Frequency codes: payments or compounding periods per year. 1, 2, 3, 4, 6, 12 (the monthly
// family), 24 (twice a month), 26 (every 14 days), 52 (every 7 days); for compounding also
// 64 (daily) and 128 or more (Canadian: semi-annual, the code with its top bit removed;
// typed as 130).
#pragma once
#include <cstdint>
#include <string>

#include "fincore/conventions.h"

namespace kvx {

inline constexpr uint8_t kDailyCompounding = 64;
inline constexpr uint8_t kCanadianCompounding = 130;

inline bool IsCanadianCode(int code) { return code >= 128; }

// Periods per year of a code; 26 and 52 and daily follow the days per year. 0 for a code
// that is none of the above.
double PeriodsPerYear(int code, const Conventions& conventions);

// True for the codes a payments-per-year cell may hold (1, 2, 3, 4, 6, 12, 24, 26, 52).
bool IsPaymentFrequency(int code);

enum class NameStyle : uint8_t { kPlain, kCapital, kUpper };
// "yearly", "semi-annually", ... "weekly" in the style asked; empty for the compounding-only
// codes and unknown ones.
std::string FrequencyName(int code, NameStyle style = NameStyle::kPlain);

// One key typed into a frequency cell, read against the code it holds and the key before:
// 1 then 2 gives 12, 5 then 2 gives 52, 2 then 4 gives 24, 2 then 6 gives 26; C gives 130,
// D gives 64. A code that is only a default is typed over: the digits then read as if the
// cell were empty. Any other key leaves the code (an empty code becomes 1).
uint8_t TypeFrequencyKey(uint8_t current, bool currentIsDefault, char previousKey, char key);

}  // namespace kvx
