// Centring and right-aligning a header row as it will print.
#include "headers/header_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "headers/header_text.h"

namespace kvx {
namespace {

std::u32string Row(const std::u32string& text) {
  std::u32string row = text;
  row.resize(kHeaderCols, U' ');
  return row;
}

// Where the text begins once centred (1-based), and what stays in column 1.
TEST(HeaderRowsTest, CentredStart) {
  struct Case {
    std::u32string text;
    int start;      // column of the first character after any "^"
    char32_t first; // column 1 after centring
  };
  const Case cases[] = {
      {U"Monthly report", 33, U' '},       // (1 - 14 + 79) div 2
      {U"$DATE", 34, U' '},                // printed as 12: (1 - 12 + 79) div 2
      {U"^Page $PAGE", 37, U'^'},          // printed as 6 after the "^": (2 - 6 + 79) div 2
      {std::u32string(80, U'x'), 1, U'x'}, // (1 - 80 + 79) div 2 = 0, never before column 1
      {U"^" + std::u32string(79, U'x'), 2, U'^'},
      {U"   padded   ", 37, U' '},         // the blanks around it do not count: (1 - 6 + 79) div 2
      // A long row with "$DATE" would start before column 1; with "$PAGE" it would end
      // past column 80: both stay on the row.
      {std::u32string(70, U'x') + U"$DATE", 1, U'x'},
      {std::u32string(75, U'x') + U"$PAGE", 1, U'x'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const std::u32string row = CenterRow(Row(c.text));
    ASSERT_EQ(row.size(), static_cast<std::size_t>(kHeaderCols));
    EXPECT_EQ(row[0], c.first);
    const std::size_t from = c.first == U'^' ? 1 : 0;
    EXPECT_EQ(row.find_first_not_of(U' ', from) + 1, static_cast<std::size_t>(c.start));
  }
  EXPECT_EQ(RowText(CenterRow(Row(U"^Page $PAGE"))), U"^" + std::u32string(35, U' ') + U"Page $PAGE");
}

TEST(HeaderRowsTest, RightAligned) {
  EXPECT_EQ(RightAlignRow(Row(U"left right"), 6), std::u32string(U"left ") + std::u32string(70, U' ') + U"right");
  EXPECT_EQ(RightAlignRow(Row(U"^Page"), 1), U"^" + std::u32string(75, U' ') + U"Page");
  // From after the text, or on an empty row, there is nothing to move (and no hang).
  EXPECT_EQ(RightAlignRow(Row(U"text"), 10), Row(U"text"));
  EXPECT_EQ(RightAlignRow(Row(U""), 1), Row(U""));
  EXPECT_EQ(RightAlignRow(Row(std::u32string(80, U'x')), 1), Row(std::u32string(80, U'x')));
}

}  // namespace
}  // namespace kvx
