// What the editing keys do to the header page.
#include "headers/header_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx {
namespace {

std::u32string Row(const HeaderPage& p, int r) { return RowText(p.Text().rows[static_cast<std::size_t>(r - 1)]); }

HeaderPage Lines(int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) bytes += "line " + std::to_string(k) + "\n";
  return HeaderPage(ReadHeaderText(bytes).text);
}

void Type(HeaderPage& p, std::u32string_view text, bool insert = false) {
  for (char32_t c : text) p.Type(c, insert);
}

TEST(HeaderPageTest, TypingBelowTheTextBringsTheRowsAboveIntoIt) {
  HeaderPage p;
  p.MoveTo(10, 1);
  Type(p, U"x");
  EXPECT_EQ(LastRowInUse(p.Text()), 10);
  EXPECT_EQ(WriteHeaderText(p.Text()), std::string(9, '\n') + "x\n");
  EXPECT_TRUE(p.Changed());
}

TEST(HeaderPageTest, RowsInsertedAndDeleted) {
  HeaderPage p = Lines(24);
  p.DeleteRow();  // Ctrl-Y on row 1
  EXPECT_EQ(LastRowInUse(p.Text()), 23);
  EXPECT_EQ(Row(p, 1), U"line 2");

  p = Lines(24);
  p.MoveTo(3, 1);
  p.InsertRow();  // Ctrl-N: row 24 drops off
  EXPECT_EQ(Row(p, 3), U"");
  EXPECT_EQ(Row(p, 4), U"line 3");
  EXPECT_EQ(Row(p, 24), U"line 23");
  EXPECT_EQ(LastRowInUse(p.Text()), 24);

  // Enter in insert mode splits the row; on row 24 it is refused and changes nothing.
  p = Lines(2);
  p.MoveTo(1, 5);
  EXPECT_TRUE(p.Enter(true));
  EXPECT_EQ(Row(p, 1), U"line");
  EXPECT_EQ(Row(p, 2), U" 1");
  EXPECT_EQ(Row(p, 3), U"line 2");
  EXPECT_EQ(p.Row(), 2);
  EXPECT_EQ(p.Col(), 1);
  p = Lines(24);
  p.MoveTo(24, 3);
  EXPECT_FALSE(p.Enter(true));
  EXPECT_EQ(Row(p, 24), U"line 24");
  EXPECT_FALSE(p.Changed());
}

TEST(HeaderPageTest, EditingWithinARow) {
  HeaderPage p = Lines(1);  // "line 1"
  p.MoveTo(1, 1);
  Type(p, U"a", true);
  EXPECT_EQ(Row(p, 1), U"aline 1");
  p.Delete();
  EXPECT_EQ(Row(p, 1), U"aine 1");
  p.Backspace(false);
  EXPECT_EQ(Row(p, 1), U" ine 1");
  p.End();
  EXPECT_EQ(p.Col(), 7);
  p.Home();
  p.WordRight();
  EXPECT_EQ(p.Col(), 2);
  p.WordRight();
  EXPECT_EQ(p.Col(), 6);
  p.WordLeft();
  EXPECT_EQ(p.Col(), 2);
  p.ClearToEnd();
  EXPECT_EQ(Row(p, 1), U"");
  // Typing in insert mode on a full row drops column 80; the cursor never leaves the row.
  p = HeaderPage(ReadHeaderText(std::string(80, 'x') + "\n").text);
  Type(p, U"ab", true);
  EXPECT_EQ(Row(p, 1), U"ab" + std::u32string(78, U'x'));
  p.MoveTo(1, 80);
  Type(p, U"yz");
  EXPECT_EQ(p.Col(), 80);
  p.MoveTo(25, 1);  // a click on the status row
  EXPECT_EQ(p.Row(), 1);
}

TEST(HeaderPageTest, CentreMovesToTheNextRow) {
  HeaderPage p;
  Type(p, U"Monthly report");
  p.Center();
  EXPECT_EQ(Row(p, 1), std::u32string(32, U' ') + U"Monthly report");
  EXPECT_EQ(p.Row(), 2);
  EXPECT_EQ(p.Col(), 1);
}

}  // namespace
}  // namespace kvx
