/*
 * Checks which date texts ParseIsoDate accepts, then that the date, Julian and text forms of today
 * agree with a date pinned through the environment.
 */
#include "fincore/today.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fincore/dates.h"

namespace kvx {
namespace {

TEST(TodayTest, ReadsOnlyWholeDatesInRange) {
  struct Row {
    const char* text;
    bool ok;
  };
  const Row rows[] = {
      {"2026-01-05", true}, {"1900-01-01", true}, {"2155-12-31", true}, {"2024-02-29", true},
      {"2023-02-29", false}, {"1899-12-31", false}, {"2156-01-01", false}, {"2026-13-01", false},
      {"2026-01-05x", false}, {"20260105", false}, {"", false},
  };
  for (const Row& r : rows) {
    CalDate d;
    EXPECT_EQ(ParseIsoDate(r.text, d), r.ok) << r.text;
  }
}

TEST(TodayTest, PinnedDateAndItsTexts) {
  const char* pinned = std::getenv("KALVIX_TODAY");
  // Null is tested first because a std::string cannot be built from it; the skip leaves the test.
  if (pinned == nullptr || std::string(pinned) != "2026-01-05")
    GTEST_SKIP() << "run with KALVIX_TODAY=2026-01-05 (ctest sets it)";
  EXPECT_EQ(Today(), MakeDate(2026, 1, 5));
  EXPECT_EQ(TodayJulian(), Julian(MakeDate(2026, 1, 5)));
  // A one-digit day is padded to two places, hence the double space.
  EXPECT_EQ(TodayText(), "Jan  5, 2026");
}

}  // namespace
}  // namespace kvx
