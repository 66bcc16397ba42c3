/*
 * Plays scripts of keys to the pop-up calendar on a headless console and checks the date it
 * leaves, its return value and the screens it drew. The console keeps a copy of the screen at each
 * wait for a key, so shots.at(0) is the calendar as opened and AtLastKey shows the effect of all
 * keys but the last. Positions are screen positions: window column 1 is column 30, and the first
 * week is on row 13.
 */
#include "calculator/run_calendar.h"

#include "fincore/dates.h"
#include "popup_console.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

using RunCalendarTest = PopupTest;

// The highlight comes to 0x4F, worked out the same way as in the calendar, by XOR onto the bright
// look.
constexpr uint8_t kBright = 0x3F, kDim = 0x30, kHighlight = 0x3F ^ 0x70;

TEST_F(RunCalendarTest, MonthHighlightAndKeyHelpThenPaste) {
  const CellBuffer before = con.Buffer();
  con.PushExtended(scan::kPgDn);
  con.PushKey(13, scan::kEnter);
  CalDate date = MakeDate(2026, 1, 5);
  EXPECT_TRUE(RunCalendar(date));
  EXPECT_EQ(date, MakeDate(2026, 2, 5));
  EXPECT_TRUE(SameScreen(con.Buffer(), before));

  const CellBuffer& jan = con.shots.at(0);
  EXPECT_EQ(jan.RowText(11, 30, 50), "    January, 2026    ");
  EXPECT_EQ(jan.RowText(12, 30, 50), " S  M  T  W  T  F  S ");
  EXPECT_EQ(jan.RowText(13, 30, 50), "28 29 30 31  1  2  3 ");
  EXPECT_EQ(jan.Get(13, 30).attr, kDim);
  // Thursday's cell starts at 30 + 3 * 4 = 42, so the digit of a one-digit day stands in column
  // 43.
  EXPECT_EQ(jan.Get(13, 43).attr, kBright);
  EXPECT_EQ(jan.RowText(14, 30, 51).substr(3, 2), " 5");
  EXPECT_EQ(jan.Get(14, 33).attr, kHighlight);
  EXPECT_EQ(jan.Get(14, 34).attr, kHighlight);
  // The blank after the number belongs to the day's text but not to the highlight.
  EXPECT_EQ(jan.Get(14, 35).attr, kBright);
  EXPECT_EQ(jan.RowText(18, 30, 50), " 1  2  3  4  5  6  7 ");  // a Saturday 31st: a week more
  EXPECT_EQ(jan.RowText(19, 36, 43), " 1/ 5/26");
  EXPECT_EQ(jan.Get(19, 36).attr, 0x0F);
  EXPECT_EQ(jan.Get(10, 28).ch, 0xDA);
  EXPECT_EQ(jan.RowText(25),
            " \x1B\x1A\xF9" "Day  \x18\x19\xF9Week  PgUp,PgDn\xF9Month  Home,End\xF9Year  M,R\xF9Memory  "
            "\x11\xD9\xF9Paste  Esc\xF9" "Exit");
  EXPECT_EQ(jan.Get(25, 1).attr, 0x7E);

  const CellBuffer& feb = con.AtLastKey();
  EXPECT_EQ(feb.RowText(11, 30, 50), "   February, 2026    ");
  EXPECT_EQ(feb.RowText(13, 30, 50), " 1  2  3  4  5  6  7 ");  // starts on a Sunday
  EXPECT_EQ(feb.Get(13, 42).attr, kHighlight);  // Thursday the 5th
  EXPECT_EQ(feb.RowText(17, 30, 50), " 1  2  3  4  5  6  7 ");  // a full week of March
  EXPECT_EQ(feb.Get(17, 30).attr, kDim);
  // February fills four weeks and March one, so the sixth week row stays blank.
  EXPECT_EQ(feb.RowText(18, 30, 50), std::string(21, ' '));
  EXPECT_EQ(feb.RowText(19, 36, 43), " 2/ 5/26");
}

TEST_F(RunCalendarTest, TypedDatesJumpAndBadOnesChangeNothing) {
  con.PushText("12/25/24");
  con.PushKey(13, scan::kEnter);
  con.PushText("13/45/24");
  con.PushKey(13, scan::kEnter);
  con.PushKey(27, scan::kEsc);  // leaves the calendar from the date line
  CalDate date = MakeDate(2026, 1, 5);
  EXPECT_FALSE(RunCalendar(date));
  // The first typed date stays in the caller's variable although the calendar was left with Esc.
  EXPECT_EQ(date, MakeDate(2024, 12, 25));
  const CellBuffer& shown = con.AtLastKey();
  EXPECT_EQ(shown.RowText(11, 30, 50), "   December, 2024    ");
  // Still lit after the second Enter, since text that is no date leaves the month as it is.
  EXPECT_EQ(shown.Get(16, 39).attr, kHighlight);  // the 25th, on the fourth week row
  EXPECT_EQ(shown.RowText(16, 39, 40), "25");
  EXPECT_EQ(shown.RowText(19, 36, 43), "13/45/24");  // still typing
}

TEST_F(RunCalendarTest, ClipboardExchangeAndTheEdgesOfTheRange) {
  TheClipboard() = Clipboard{1500.0, false};
  con.PushText("r");  // a number in the clipboard: nothing
  con.PushExtended(scan::kLeft);
  con.PushExtended(scan::kPgUp);
  con.PushText("m");
  con.PushKey(27, scan::kEsc);
  CalDate date = MakeDate(1900, 1, 1);
  EXPECT_FALSE(RunCalendar(date));
  // Both the day and the month move would leave 1900, so the date must not change.
  EXPECT_EQ(date, MakeDate(1900, 1, 1));
  // The m key stores the day number, and 1 January 1900 is day 1.
  EXPECT_EQ(TheClipboard().value, 1.0);
  EXPECT_TRUE(TheClipboard().isDate);
  // The memory display covers the right end of the key help on the bottom row.
  EXPECT_EQ(con.AtLastKey().RowText(25, 62, 78), " M=  1/ 1/00     ");

  TheClipboard() = Clipboard{static_cast<double>(Julian(MakeDate(2026, 3, 7))), true};
  con.shots.clear();
  con.PushText("R");
  con.PushExtended(scan::kF1);
  con.PushKey(13, scan::kEnter);
  date = MakeDate(2026, 1, 5);
  EXPECT_TRUE(RunCalendar(date));
  // R moved the calendar to the clipboard's date, and Enter then returns true to have that date
  // pasted.
  EXPECT_EQ(date, MakeDate(2026, 3, 7));
  EXPECT_EQ(HelpTopicsAsked(), std::vector<std::string>{"Using the Pop-up Calendar"});
  EXPECT_EQ(con.AtLastKey().RowText(11, 30, 50), "     March, 2026     ");
}

TEST_F(RunCalendarTest, AMoveInsideTheMonthOnlyMovesTheHighlight) {
  con.PushExtended(scan::kRight);
  con.PushKey(27, scan::kEsc);
  CalDate date = MakeDate(2026, 3, 10);
  RunCalendar(date);
  const CellBuffer& first = con.shots.at(0);
  const CellBuffer& moved = con.AtLastKey();
  EXPECT_EQ(first.Get(14, 36).attr, kHighlight);  // Tuesday the 10th
  // The day left behind must return to the bright look of its month, not to the dim one.
  EXPECT_EQ(moved.Get(14, 36).attr, kBright);
  EXPECT_EQ(moved.Get(14, 39).attr, kHighlight);  // Wednesday the 11th
  EXPECT_EQ(moved.RowText(19, 36, 43), " 3/11/26");
}

}  // namespace
}  // namespace kvx
