/*
 * Feeds the text helpers literal inputs, many of them at the edges: empty text, zero and negative
 * counts, missing line ends and areas partly off the screen. The tests share no state, and the
 * screen test first writes its text into a CellBuffer of its own.
 */
#include "text/text_format.h"

#include <vector>

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(TextFormat, TrimAndCase) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(std::string(100, 'x') + " "), std::string(100, 'x'));  // nothing cut off
  EXPECT_EQ(UpperCase("abc-xyz_9\x82"), "ABC-XYZ_9\x82");               // CP437 letters stay
}

TEST(TextFormat, PaddingAndBlanks) {
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(-2), "");
}

TEST(TextFormat, ReplaceAllScansPastEachReplacement) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  };
  const Case cases[] = {
      {"a.b.c", ".", "/", "a/b/c"},
      {"aaa", "a", "aa", "aaaaaa"},  // the replacement is not searched again
      {"abab", "ab", "", ""},
      {"xyz", "q", "r", "xyz"},
      {"xyz", "", "r", "xyz"},  // nothing to look for: unchanged, never a loop
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text;
}

TEST(TextFormat, CountCharAndSamePrefix) {
  EXPECT_EQ(CountChar("1,234,567", ','), 2);
  EXPECT_EQ(CountChar("", ','), 0);
  // Four characters reduce both names to PAGE; the fifth, L against W, tells them apart.
  EXPECT_TRUE(SamePrefix("PAGELENGTH", "PAGEWIDTH", 4));
  EXPECT_FALSE(SamePrefix("PAGELENGTH", "PAGEWIDTH", 5));
  EXPECT_FALSE(SamePrefix("AB", "ABC", 3));
  EXPECT_TRUE(SamePrefix("AB", "AB", 3));
  // Zero compares the whole texts, so ABC and ABCD differ although one begins with the other.
  EXPECT_TRUE(SamePrefix("ABC", "ABC", 0));
  EXPECT_FALSE(SamePrefix("ABC", "ABCD", 0));
}

TEST(TextFormat, NextLineTakesCrLfAndBareLfAndALastLineWithoutEnd) {
  const std::string_view text = "one\r\ntwo\n\r\nlast";
  size_t pos = 0;
  std::string_view line;
  std::vector<std::string_view> lines;
  while (NextLine(text, &pos, &line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string_view>{"one", "two", "", "last"}));
  // The last line had no newline, so pos is now 16 for a text of 15 characters.
  EXPECT_FALSE(NextLine(text, &pos, &line));  // stays at the end
  // Index 5 is the t of "two", just after the first CR and LF.
  pos = 5;  // reading may start inside the text
  ASSERT_TRUE(NextLine(text, &pos, &line));
  EXPECT_EQ(line, "two");
}

TEST(TextFormat, ScreenTextReadsTheTrimmedCellArea) {
  CellBuffer screen;
  screen.PutText(6, 20, "  1,234.50 ", 0x1F);
  EXPECT_EQ(ScreenText(screen, 6, 20, 11), "1,234.50");
  // The text fills columns 20 to 30 and opens with two blanks, so columns 22 to 24 hold "1,2".
  EXPECT_EQ(ScreenText(screen, 6, 22, 3), "1,2");
  EXPECT_EQ(ScreenText(screen, 6, 78, 10), "");  // clipped at column 80
  EXPECT_EQ(ScreenText(screen, 26, 1, 5), "");
}

}  // namespace
}  // namespace kvx
