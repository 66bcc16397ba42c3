/*
 * Checks the splitting of a line into numbers, first on plain strings and then through a line
 * typed at the headless console. ParseNumberList takes the line directly; ReadNumbers gets its
 * text from queued keys, ended by Enter or Esc, and also returns a NumberList.
 */
#include "windows/read_numbers.h"

#include "window_test_console.h"

namespace kvx {
namespace {

TEST(ParseNumberListTest, RunsOfNumberCharactersSeparatedByAnythingElse) {
  struct Case {
    const char* line;
    int maximum;
    bool integers;
    int found;
    std::vector<double> values;
  };
  // With integers false, "3-4" is one run because "-" is a number character, and the run as a
  // whole is no number, so it counts as found and stores 0.
  const Case cases[] = {
      {"1 2 3", 5, true, 3, {1, 2, 3}},
      {"1,2;3", 5, true, 3, {1, 2, 3}},
      {"-4 x 17", 5, true, 2, {-4, 17}},
      {"1.5 2.5", 5, true, 4, {1, 5, 2, 5}},  // "." separates integers
      {"1.5 2.5", 5, false, 2, {1.5, 2.5}},
      {"1e3, 2.5E-1", 5, false, 2, {1000, 0.25}},
      {"1 2 3 4", 2, true, 4, {1, 2}},  // all runs are counted, only the maximum stored
      {"  ", 3, true, 0, {}},
      {"--", 3, true, 1, {0}},    // a run that is no number stores 0
      {"3-4", 3, false, 1, {0}},
      {"1e999", 2, false, 1, {0}},  // out of range
      {"99999999999", 1, true, 1, {2147483647}},
      {"-99999999999", 1, true, 1, {-2147483648.0}},
  };
  for (const Case& c : cases) {
    NumberList n = ParseNumberList(c.line, c.maximum, c.integers);
    EXPECT_FALSE(n.cancelled);
    EXPECT_EQ(n.found, c.found) << c.line;
    EXPECT_EQ(n.values, c.values) << c.line;
  }
}

using ReadNumbersTest = WindowTest;

TEST_F(ReadNumbersTest, EditsALineAndEscCancels) {
  con.insert = true;
  con.PushText("12 7.6 3\r");
  NumberList n = ReadNumbers(3, false);
  EXPECT_EQ(n.found, 3);
  EXPECT_EQ(n.values, (std::vector<double>{12, 7.6, 3}));

  // The numbers typed before Esc are dropped.
  con.PushText("12 7\x1b");
  n = ReadNumbers(3, true);
  EXPECT_TRUE(n.cancelled);
  EXPECT_TRUE(n.values.empty());
}

}  // namespace
}  // namespace kvx
