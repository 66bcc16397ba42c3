/*
 * Turns payment and compounding frequency codes into periods per year and display names, and typed
 * keys into codes. One table drives both the validity check and the names, so a row added there
 * serves both, while day-based periods and key handling are separate switches.
 */
#include "fincore/frequency.h"

#include <cctype>
#include <string_view>

namespace kvx {

namespace {

struct FrequencyRow {
  int code;
  std::string_view name;
};

constexpr FrequencyRow kFrequencies[] = {
    {1, "yearly"},     {2, "semi-annually"}, {3, "thrice-annually"},
    {4, "quarterly"},  {6, "bi-monthly"},    {12, "monthly"},
    {24, "twice-monthly"}, {26, "biweekly"}, {52, "weekly"},
};

}  // namespace

bool IsPaymentFrequency(int code) {
  for (const FrequencyRow& row : kFrequencies)
    if (row.code == code) return true;
  return false;
}

// The result can be fractional for codes 26 and 52: with 365 days per year, 26 gives 365 / 14,
// about 26.07. An unknown code gives 0, so a caller must check before dividing.
double PeriodsPerYear(int code, const Conventions& c) {
  if (IsCanadianCode(code)) return code & 127;
  switch (code) {
    case 26: return c.daysPerYear / 14;
    case 52: return c.daysPerYear / 7;
    case kDailyCompounding: return c.daysPerYear;
    default: return IsPaymentFrequency(code) ? code : 0;
  }
}

std::string FrequencyName(int code, NameStyle style) {
  for (const FrequencyRow& row : kFrequencies) {
    if (row.code != code) continue;
    std::string name(row.name);
    if (style == NameStyle::kCapital) name[0] = static_cast<char>(std::toupper(name[0]));
    if (style == NameStyle::kUpper)
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
  }
  return {};
}

uint8_t TypeFrequencyKey(uint8_t current, bool currentIsDefault, char previousKey, char key) {
  // A default does not count as typed: '2' over a default 1 gives 2, while '2' after a typed 1
  // gives 12.
  const uint8_t code = currentIsDefault ? 0 : current;
  const char previous = currentIsDefault ? 0 : previousKey;
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case '1': return 1;
    case '3': return 3;
    case '2': return code == 1 ? 12 : previous == '5' ? 52 : 2;
    case '5': return 52;
    case '4': return code == 2 ? 24 : 4;
    case '6': return code == 2 ? 26 : 6;
    case 'C': return kCanadianCompounding;
    case 'D': return kDailyCompounding;
    default: return current == 0 ? 1 : current;
  }
}

}  // namespace kvx
