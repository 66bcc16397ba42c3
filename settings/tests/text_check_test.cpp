/*
 * Pins the verdicts of the name and path checks: a name must be non-empty and free of separators,
 * double dots and control characters, while a path may be empty and may hold slashes.
 */
#include "settings/text_check.h"

#include <string>

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(TextCheck, NamesMustBeBareNamesOfTheirLength) {
  struct Case {
    // A std::string, since a plain C string would end at the NUL inside one of the names.
    std::string name;
    TextCheck want;
  };
  const Case cases[] = {
      {"MALE", TextCheck::kOk},
      {"SAV4EACH", TextCheck::kOk},
      {"NONE", TextCheck::kOk},
      {"", TextCheck::kEmpty},
      {"ABCDEFGHI", TextCheck::kTooLong},
      {"a/b", TextCheck::kSeparator},
      {"/etc", TextCheck::kSeparator},
      {"..\\x", TextCheck::kSeparator},
      {"C:MALE", TextCheck::kSeparator},
      {"..", TextCheck::kDotDot},
      {"A..B", TextCheck::kDotDot},
      {std::string("MA\0LE", 5), TextCheck::kControl},
      {"M\x1b[2J", TextCheck::kControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a limit of 8, SAV4EACH just fits and the nine letters of ABCDEFGHI do not.
    EXPECT_EQ(CheckBareName(c.name, 8), c.want);
  }
}

TEST(TextCheck, PathsHoldAtMostEightyPlainCharacters) {
  EXPECT_EQ(CheckPathText(""), TextCheck::kOk);
  EXPECT_EQ(CheckPathText("/home/user/kalvix/"), TextCheck::kOk);
  EXPECT_EQ(CheckPathText(std::string(80, 'a')), TextCheck::kOk);
  EXPECT_EQ(CheckPathText(std::string(81, 'a')), TextCheck::kTooLong);
  EXPECT_EQ(CheckPathText("/tmp/\n/"), TextCheck::kControl);
}

}  // namespace
}  // namespace kvx
