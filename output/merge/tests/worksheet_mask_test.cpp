/*
 * Checks the mask rules on plain strings, without touching the disk: matching by pattern, the
 * masks refused and the reserved names.
 */
#include "merge/worksheet_mask.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(WorksheetMask, StarsAndQuestionMarksInEitherCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"LOAN1", "*", true},       {"LOAN1", "loan?", true},   {"LOAN12", "LOAN?", false},
      {"LOAN12", "L*2", true},    {"LOAN12", "L*1", false},   {"Smith", "S*H", true},
      {"ABC", "A*B*C", true},     {"AC", "A*B*C", false},     {"A", "?", true},
      {"", "?", false},           {"X", "", false},           {"MORTGAGE", "*GAGE", true},
  };
  // One loop covers the whole table, so a failing case prints its name and mask.
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

TEST(WorksheetMask, OnlyBarePatternsAndNoSafetyCopies) {
  EXPECT_TRUE(UsableMask("*"));
  EXPECT_TRUE(UsableMask("LOAN?"));
  for (const char* bad : {"", "../*", "a/b", "..", "x\\y"}) EXPECT_FALSE(UsableMask(bad)) << bad;
  for (const char* copy : {"B4GLOBAL", "b4xmpl", "B4Scrpt"}) EXPECT_TRUE(IsSafetyCopyName(copy)) << copy;
  // One letter short: the whole name must be equal, not just its beginning.
  EXPECT_FALSE(IsSafetyCopyName("B4GLOBA"));
}

}  // namespace
}  // namespace kvx
