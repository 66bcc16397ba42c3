/*
 * Checks the payment frequency codes: how many periods a year each stands for, how it is named,
 * and how keystrokes build one up. Period counts depend on the basis for the codes measured in
 * days, which is why they take derived conventions. Key entry keeps no state of its own, so the
 * caller carries the code, the default flag and the previous key from one call to the next.
 */
#include "fincore/frequency.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

Conventions OnBasis(uint8_t basis) {
  ConventionSettings s;
  s.basis = basis;
  return DeriveConventions(s);
}

TEST(FrequencyTest, PeriodsPerYear) {
  struct Row {
    int code;
    uint8_t basis;
    double periods;
  };
  // Codes 26, 52 and 64 divide the basis year by 14, 7 and 1 days, so 26 on a 360-day year gives
  // 25.71 periods and not 26. Code 130 compounds twice a year. Codes with no meaning give 0, which
  // callers must not divide by.
  const Row rows[] = {
      {1, 0, 1},   {2, 1, 2},   {3, 0, 3},   {4, 2, 4},    {6, 1, 6},   {12, 0, 12},
      {24, 1, 24}, {26, 0, 365.25 / 14}, {26, 1, 360.0 / 14}, {52, 0, 365.25 / 7},
      {52, 2, 360.0 / 7}, {64, 0, 365.25}, {64, 1, 360}, {130, 0, 2}, {128, 1, 0},
      {0, 1, 0},   {5, 1, 0},   {63, 1, 0},
  };
  for (const Row& r : rows)
    EXPECT_DOUBLE_EQ(PeriodsPerYear(r.code, OnBasis(r.basis)), r.periods) << r.code;
}

TEST(FrequencyTest, NamesInThreeStyles) {
  EXPECT_EQ(FrequencyName(2), "semi-annually");
  EXPECT_EQ(FrequencyName(3), "thrice-annually");
  EXPECT_EQ(FrequencyName(24, NameStyle::kCapital), "Twice-monthly");
  EXPECT_EQ(FrequencyName(26, NameStyle::kUpper), "BIWEEKLY");
  // Codes 64 and 130 have period counts but no name, so the text is empty.
  EXPECT_EQ(FrequencyName(64), "");
  EXPECT_EQ(FrequencyName(130), "");
}

TEST(FrequencyTest, TypingKeys) {
  struct Row {
    const char* keys;
    uint8_t start;
    bool startIsDefault;
    uint8_t result;
  };
  // For "122", 1 then 2 make 12, and the next 2 starts over as 2. A 5 becomes 52 at once, and a
  // following 2 leaves it there. An unusable key keeps the current code, or gives 1 when there is
  // none.
  const Row rows[] = {
      {"12", 0, false, 12}, {"52", 0, false, 52}, {"24", 0, false, 24}, {"26", 0, false, 26},
      {"6", 0, false, 6},   {"2", 0, false, 2},   {"1", 0, false, 1},   {"3", 12, false, 3},
      {"4", 0, false, 4},   {"5", 0, false, 52},  {"c", 12, false, 130}, {"D", 12, false, 64},
      {"x", 0, false, 1},   {"x", 24, false, 24}, {"22", 0, false, 2},  {"122", 0, false, 2},
      // a default is typed over: 2 over a default 1 is 2, 6 over a default 2 is 6
      {"2", 1, true, 2},    {"6", 2, true, 6},    {"26", 12, true, 26}, {"x", 12, true, 12},
      // a code the user typed combines with the next key
      {"2", 1, false, 12},  {"6", 2, false, 26},
  };
  for (const Row& r : rows) {
    uint8_t code = r.start;
    bool isDefault = r.startIsDefault;
    char previous = 0;
    for (const char* k = r.keys; *k; ++k) {
      code = TypeFrequencyKey(code, isDefault, previous, *k);
      // After the first key the code counts as typed, so the next digit may combine with it.
      isDefault = false;
      previous = *k;
    }
    EXPECT_EQ(code, r.result) << r.keys << " from " << int(r.start);
  }
}

}  // namespace
}  // namespace kvx
