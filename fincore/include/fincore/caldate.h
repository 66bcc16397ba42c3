// A calendar date as the whole system keeps it: three bytes, day, month and the year minus
// 1900 (1900..2155). A month byte with its top bit set means "no date": 168 empty or
// unknown, 157 invalid. Year byte 249 is the open end of a series ("  ....  ").
#pragma once
#include <cstdint>

namespace kvx {

struct CalDate {
  uint8_t day = 1;
  uint8_t month = 168;
  uint8_t year = 0;
  friend bool operator==(const CalDate&, const CalDate&) = default;
};

inline constexpr uint8_t kMonthEmpty = 168;
inline constexpr uint8_t kMonthInvalid = 157;
inline constexpr uint8_t kOpenYear = 249;
inline constexpr CalDate kOpenDate{1, 12, kOpenYear};
inline constexpr CalDate kEmptyDate{1, kMonthEmpty, 0};

inline constexpr CalDate MakeDate(int year, int month, int day) {
  return CalDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month),
                 static_cast<uint8_t>(year - 1900)};
}

}  // namespace kvx
