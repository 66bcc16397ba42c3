/*
 * Checks the index reader, the list filter and the text reader on strings built in memory, with no
 * file or console. Index makes a well-formed index from a string of letters for the list cases;
 * the other tests write their bytes out, since they are about where reading stops or what is
 * refused.
 */
#include "examples/example_index.h"

#include <gtest/gtest.h>

#include <string>

#include "examples/example_text.h"

namespace kvx {
namespace {

// Letter i gets the description "Example i+1", so a description tells which entry was listed. The
// offsets from 100 up are only parsed, never followed; the "*" line ends the index.
std::string Index(const std::string& letters) {
  std::string s;
  for (size_t i = 0; i < letters.size(); ++i)
    s += std::string(1, letters[i]) + "Example " + std::to_string(i + 1) + "\r\n" + std::to_string(100 + i) + "\r\n";
  return s + "*\r\n";
}

TEST(ExampleIndex, ListsTakeTheirLettersAndAtMostEighteen) {
  struct Case {
    std::string letters;
    char list;
    std::vector<std::string> descriptions;  // the first and the last listed, or none
    size_t count;
  };
  // In "PpAa" the lower-case letters stand second and fourth, so list X runs from "Example 2" to
  // "Example 4".
  const Case cases[] = {
      {std::string(20, 'P'), 'P', {"Example 1", "Example 18"}, 18},  // 20 entries: the first 18
      {"PpA", 'P', {"Example 1", "Example 2"}, 2},                    // either case on its screen
      {"PpAa", 'X', {"Example 2", "Example 4"}, 2},                   // lower case only in all
      {"rR", 'R', {"Example 1", "Example 2"}, 2},
      {"rR", 'X', {}, 0},  // a lower-case r never reaches the selection of all screens
      {"MA", 'C', {}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<ExampleEntry> listed = ExamplesListed(ReadExampleIndex(Index(c.letters)), c.list);
    ASSERT_EQ(listed.size(), c.count) << c.letters << " in " << c.list;
    if (c.count == 0) continue;
    EXPECT_EQ(listed.front().description, c.descriptions[0]);
    EXPECT_EQ(listed.back().description, c.descriptions[1]);
  }
}

TEST(ExampleIndex, TheIndexEndsAtTheFirstLineThatIsNoEntry) {
  // The x line is no entry, so its offset 5 is never read and two entries remain.
  const std::vector<ExampleEntry> index =
      ReadExampleIndex("aHome loan\r\n40\r\nMA mortgage with a description far longer than sixty-eight characters, cut\r\n77\r\nxnot an entry\r\n5\r\n");
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].Screen(), kAMZ);
  EXPECT_EQ(index[0].offset, 40u);
  EXPECT_EQ(index[1].description.size(), kExampleDescriptionWidth);
  // "forty" does not parse, so the letter line before it gives no entry either.
  EXPECT_TRUE(ReadExampleIndex("aNo offset\r\nforty\r\n").empty());
  EXPECT_TRUE(ReadExampleIndex("").empty());
}

TEST(ExampleText, BadRecordsAreRefusedWhole) {
  struct Case {
    const char* what;
    std::string record;
    bool ok;
  };
  // Block 8 is on the amortization screen and block 7 is not. Row 7 is a good bottom for block 8,
  // while row 2 is not below its top. In the first case reading stops at row 0, so the \xFE line
  // is not looked at.
  const Case cases[] = {
      {"no layouts, two lines", "0\r\n12 First line\r\n13 Second\r\n0\r\n\xFE\r\n", true},
      {"a block of the screen", "1\r\n8 7\r\n0\r\n", true},
      {"a block of another screen", "1\r\n7 10\r\n0\r\n", false},
      {"a bottom row above the block's top", "1\r\n8 2\r\n0\r\n", false},
      {"a bottom row off the screen", "1\r\n8 26\r\n0\r\n", false},
      {"a text row off the screen", "0\r\n26 Below the screen\r\n0\r\n", false},
      {"no end of the text", "0\r\n12 Text\r\n", false},
      {"a count that is no number", "x\r\n0\r\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadExampleText(c.record, 0, kAMZ).has_value(), c.ok) << c.what;
  // Offset 50 lies beyond the six bytes of this record.
  EXPECT_FALSE(ReadExampleText("0\r\n0\r\n", 50, kAMZ).has_value());  // past the file
  const std::optional<ExampleText> t = ReadExampleText("0\r\n12 " + std::string(90, 'x') + "\r\n0\r\n", 0, kAMZ);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->lines[0].text.size(), kOverlayWidth);  // cut at column 80
}

}  // namespace
}  // namespace kvx
