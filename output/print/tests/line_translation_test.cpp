#include "print/line_translation.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(TranslateLine, BoxLookAlikesWhenThePrinterHasNoBoxes) {
  struct Case {
    std::string in;
    bool boxes, printer;
    std::string out;
  };
  const Case cases[] = {
      {"\xDA\xC4\xC4\xBF", false, false, "+--+"},
      {"\xB3 a \xBA", false, false, "| a |"},
      {"\xCD\xCB\xCD\xDB\xB1", false, false, "-+-||"},
      {"\x18\x19\x1E\x1F\xFE", false, false, "+++++"},
      {"\xE9\x07x", false, false, "  x"},              // other high and control characters
      {"\x01" "12\x02", false, true, "\x01" "12\x02"},   // markers kept for the printer
      {"\x01" "12\x02", false, false, " 12 "},           // and blanks elsewhere
      {"\xDA\xC4\x07\x01", true, true, "\xDA\xC4 \x01"}, // a box printer keeps the glyphs
      {"\xDA\x01", true, false, "\xDA "},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateLine(c.in, c.boxes, c.printer), c.out) << c.in;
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

}  // namespace
}  // namespace kvx
