/*
 * Checks the reading of typed numbers through two calls at once: ParseNumber, which returns a flag
 * with the value, and ParseNumberOrEmpty, which returns the value alone. One table lists texts
 * that must be taken, the other texts that must be refused, and both calls have to agree on each
 * entry.
 */
#include "worksheet/number_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx {
namespace {

struct Accepted {
  const char* text;
  double value;
};

TEST(ParseNumber, AcceptsEveryFormTheUserMayType) {
  const Accepted cases[] = {
      {"", 0},
      {"   ", 0},
      {"12", 12},
      {"  12.5  ", 12.5},
      {"-12.5", -12.5},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"1,234.5", 1234.5},
      {"1,234,567", 1234567},
      {"-1,234.5", -1234.5},
      {"1234,567", 1234567},
      {"3 1/2", 3.5},
      {"1/8", 0.125},
      {"-3 1/2", -3.5},  // the fraction adds to the size of the whole part
      {"-1/2", -0.5},
      {"3  1/2", 3.5},
      {"1/-4", -0.25},
      {"2.5/2", 1.25},
      {"1,000 1/4", 1000.25},
      {"-8888", -8888},  // refusing the empty mark is the column check's, not the parser's
  };
  for (const Accepted& c : cases) {
    ParsedNumber r = ParseNumber(c.text);
    EXPECT_TRUE(r.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(ParseNumberOrEmpty(c.text), c.value) << '"' << c.text << '"';
  }
}

// A comma needs exactly three digits after it, yet the group before the first may be longer: 12,34
// fails here while 1234,567 passes above. In 1e308/1e-308 both parts fit a double but the
// quotient, about 1e616, does not.
TEST(ParseNumber, RejectsMisplacedCommasBadFractionsAndJunk) {
  const char* cases[] = {
      "12,34", ",123", "1,2345", "1,,234", "1,234,", "1.234,567", "-,123",
      "3/0", "1/2/3", "3 1", "1/2 3", "3 1/ 2", "1 /2",
      "abc", "12a", "1.2.3", "-", ".", "--1", "e5", "1e", "1 2",
      "1e999", "inf", "nan", "0x10", "1e308/1e-308",
  };
  for (const char* text : cases) {
    ParsedNumber r = ParseNumber(text);
    EXPECT_FALSE(r.ok) << '"' << text << '"';
    EXPECT_EQ(r.value, kEmptyNumber) << '"' << text << '"';
    EXPECT_EQ(ParseNumberOrEmpty(text), kEmptyNumber) << '"' << text << '"';
  }
}

// Eighty-one ones are about 1.1e80, well inside a double's range, so length alone refuses them.
// Outer blanks are not counted.
TEST(ParseNumber, ReadsAtMostEightyCharacters) {
  EXPECT_TRUE(ParseNumber(std::string(80, '1')).ok);
  EXPECT_TRUE(ParseNumber("  " + std::string(80, '1') + "  ").ok);
  EXPECT_FALSE(ParseNumber(std::string(81, '1')).ok);
}

}  // namespace
}  // namespace kvx
