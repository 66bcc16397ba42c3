#include "settings_ui/scrolling_field.h"

#include <gtest/gtest.h>

#include <string>

#include "settings_ui/directory_dialog.h"

namespace kvx {
namespace {

// A path longer than its field scrolls into view and is handed back whole.
TEST(ScrollingField, LongTextScrollsAndStaysWhole) {
  const std::string path = "/home/lender/worksheets/2026/commercial/mortgages/archive/x/";
  ScrollingField f(path, 80, 41);
  EXPECT_EQ(f.Shown(), path.substr(0, 41));
  f.End();
  EXPECT_EQ(f.Cursor(), static_cast<int>(path.size()));
  EXPECT_EQ(f.Offset(), static_cast<int>(path.size()) - 40);
  EXPECT_EQ(f.CursorColumn(20), 60);
  f.Home();
  EXPECT_EQ(f.Offset(), 0);
  EXPECT_FALSE(f.Edited());
  EXPECT_EQ(f.Text(), path);
}

TEST(ScrollingField, EditsStayWithinTheCapacity) {
  ScrollingField f("ABCD", 5, 3);
  f.MoveTo(1);
  EXPECT_TRUE(f.Type('x', true));
  EXPECT_EQ(f.Text(), "AxBCD");
  EXPECT_FALSE(f.Type('y', true));  // full
  EXPECT_TRUE(f.Type('y', false));  // written over
  EXPECT_EQ(f.Text(), "AxyCD");
  f.End();
  EXPECT_EQ(f.Cursor(), 4);  // the last place, not past it
  EXPECT_TRUE(f.Type('z', false));
  EXPECT_EQ(f.Text(), "AxyCz");
  EXPECT_EQ(f.Cursor(), 4);
  f.Home();
  f.Backspace();  // nothing before the first column
  EXPECT_EQ(f.Text(), "AxyCz");
  f.Right();
  f.Backspace();
  EXPECT_EQ(f.Text(), "xyCz");
  EXPECT_TRUE(f.Edited());
  EXPECT_FALSE(f.InsertText("<Ec>"));  // does not fit
  f.Erase(4);
  EXPECT_TRUE(f.InsertText("<Ec>"));
  EXPECT_EQ(f.Text(), "<Ec>");
}

TEST(PathCharacters, SeparatorAcceptedBlanksAndQuotesNot) {
  for (const char c : std::string("aZ09!#$&-.:@\\^_`/")) EXPECT_TRUE(PathCharacter(c)) << c;
  for (const char c : std::string(" \"%'()*+,;<=>?[]{|}~\x7F\x01")) EXPECT_FALSE(PathCharacter(c)) << c;
  EXPECT_FALSE(PathCharacter('\xC4'));
}

}  // namespace
}  // namespace kvx
