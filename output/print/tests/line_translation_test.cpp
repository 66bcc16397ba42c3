#include "print/line_translation.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(TranslateLine, EachFormWithAndWithoutBoxes) {
  constexpr TextForm dos = TextForm::kDos, utf8 = TextForm::kUtf8;
  struct Case {
    std::string in;
    TextForm form;
    bool boxes, printer;
    std::string out;
  };
  const Case cases[] = {
      {"\xDA\xC4\xC4\xBF", dos, false, false, "+--+"},
      {"\xB3 a \xBA", dos, false, false, "| a |"},
      {"\xCD\xCB\xCD\xDB\xB1", dos, false, false, "-+-||"},
      {"\x18\x19\x1E\x1F\xFE", dos, false, false, "+++++"},
      {"\xE9\x07x", dos, false, false, "  x"},               // other high and control characters
      {"\x01" "12\x02", dos, false, true, "\x01" "12\x02"},    // markers kept for the printer
      {"\x01" "12\x02", dos, false, false, " 12 "},            // and blanks elsewhere
      {"\xDA\xC4\x07\x01", dos, true, true, "\xDA\xC4 \x01"},  // a box printer keeps the glyphs
      {"\xDA\x01", dos, true, false, "\xDA "},
      // UTF-8: the boxes as themselves, or their look-alikes; letters keep their glyphs.
      {"\xDA\xC4\xBF \xBA\xCD", utf8, true, false, "\u250C\u2500\u2510 \u2551\u2550"},
      {"\x18\xFE\xB1", utf8, true, false, "\u2191\u25A0\u2592"},
      {"\xDA\xC4\xBF\xB3\x18\xFE", utf8, false, false, "+-+|++"},
      {"Caf\x82 \x9C" "5 \xF8", utf8, false, false, "Caf\u00E9 \u00A35 \u00B0"},
      {"\x07\x7F", utf8, false, false, " \u2302"},
      {"\x01\xC4\x02", utf8, true, true, "\x01\u2500\x02"},
      {"\x01\xC4\x02", utf8, true, false, " \u2500 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslateLine(c.in, c.form, c.boxes, c.printer), c.out) << c.in << (c.form == utf8 ? " utf8" : " dos");
}

TEST(ExpandPageAndDate, ReplacesAndShrinksToFit) {
  EXPECT_EQ(ExpandPageAndDate("Page $PAGE of $PAGE", 7, "Jan  5, 2026", 0), "Page 7 of 7");
  EXPECT_EQ(ExpandPageAndDate("Printed $DATE", 1, "Jan  5, 2026", 0), "Printed Jan  5, 2026");
  // 80 characters with "$DATE" become 87: the trailing blanks go, then one blank of
  // each run of two, the first runs first, until the line fits 80 columns.
  const std::string line = "$DATE" + std::string(10, ' ') + std::string(62, 'y') + "   ";
  EXPECT_EQ(ExpandPageAndDate(line, 1, "Jan  5, 2026", 0), "Jan 5, 2026" + std::string(7, ' ') + std::string(62, 'y'));
  // A longer left offset leaves room.
  EXPECT_EQ(ExpandPageAndDate(line, 1, "Jan  5, 2026", 7).size(), line.size() + 7);
  // Without a placeholder a line is left as it is, however long.
  EXPECT_EQ(ExpandPageAndDate(std::string(90, ' '), 1, "", 0).size(), 90u);
}

// Only the first part of a long file is read: a character cut off at its end says nothing.
TEST(TextFormOfFile, FromTheWholeLinesOfItsStart) {
  EXPECT_EQ(TextFormOfFile("Caf\xC3\xA9\nmore \xE2\x94"), TextForm::kUtf8);
  EXPECT_EQ(TextFormOfFile("Caf\x82\r\n"), TextForm::kDos);
  EXPECT_EQ(TextFormOfFile("plain\r\nold\r\n"), TextForm::kDos);
  EXPECT_EQ(TextFormOfFile("plain\nnew\n"), TextForm::kUtf8);
  EXPECT_EQ(TextFormOfFile("no line end yet"), TextForm::kUtf8);
}

}  // namespace
}  // namespace kvx
