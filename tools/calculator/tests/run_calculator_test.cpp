/*
 * Drives the pop-up calculator with a script of keys on a headless console and checks what it
 * showed and what it handed back. The keys must be queued before RunCalculator is called, and each
 * script ends with Esc so that the call returns. The screen is compared as it stood while the tool
 * waited for that Esc, since the window is gone afterwards. The accumulator and the memory go in
 * as starting values and come out as results.
 */
#include "calculator/run_calculator.h"

#include "fincore/dates.h"
#include "popup_console.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

using RunCalculatorTest = PopupTest;

TEST_F(RunCalculatorTest, WindowTapeAndKeyHelpThenTheScreenComesBack) {
  const CellBuffer before = con.Buffer();
  con.PushText("1500+200=");
  con.PushKey(27, scan::kEsc);
  CalcValue acc, memory;
  RunCalculator(acc, memory);
  EXPECT_EQ(acc, (CalcValue{1700.0, false}));
  const CellBuffer& shown = con.AtLastKey();
  EXPECT_EQ(shown.RowText(11, 64, 79), "   CALCULATOR   ");
  EXPECT_EQ(shown.Get(11, 64).attr, 0x30);
  EXPECT_EQ(shown.Get(10, 63).ch, 0xDA);  // the frame around it
  EXPECT_EQ(shown.Get(25, 80).ch, 0xD9);
  EXPECT_EQ(shown.RowText(25, 1, 62),
            " F1\xF9Help   + - * / ^   Esc\xF9" "Exit" + std::string(31, ' '));
  EXPECT_EQ(shown.Get(25, 1).attr, 0x7E);
  // The memory starts at zero, and the line then shows no number after the sign.
  EXPECT_EQ(shown.RowText(12, 65, 78), "M=            ");
  EXPECT_EQ(shown.Get(12, 67).attr, 0x70);
  // The tape from row 13: an empty line, the entries behind their operators, the result.
  EXPECT_EQ(shown.RowText(13, 64, 79), std::string(16, ' '));
  EXPECT_EQ(shown.RowText(14, 64, 79), "   1500         ");
  EXPECT_EQ(shown.RowText(15, 64, 79), " + 200          ");
  EXPECT_EQ(shown.RowText(16, 64, 79), "  =    1,700.00 ");
  EXPECT_EQ(shown.RowText(17, 64, 79), std::string(16, ' '));
  // The fixture's pattern differs from cell to cell, so a window put back in the wrong place or
  // with wrong colours would show.
  EXPECT_TRUE(SameScreen(con.Buffer(), before));
}

TEST_F(RunCalculatorTest, DateStartMemoryAndHelp) {
  con.PushText("+30=m");
  con.PushText("4");
  con.PushExtended(scan::kF1);  // help, and the 4 keyed stays on the line
  con.PushText("5");
  con.PushExtended(scan::kLeft);  // the cursor keys do nothing
  con.PushText("-");
  con.PushKey(27, scan::kEsc);
  CalcValue acc{static_cast<double>(Julian(MakeDate(2026, 2, 5))), true};
  CalcValue memory{7.0, false};
  RunCalculator(acc, memory);
  EXPECT_EQ(HelpTopicsAsked(), std::vector<std::string>{"Using the Pop-up Calculator"});
  // The lower-case m stores the result over the 7 passed in: 5 February and 30 days is 7 March, as
  // February 2026 has 28 days.
  EXPECT_EQ(memory, (CalcValue{static_cast<double>(Julian(MakeDate(2026, 3, 7))), true}));
  EXPECT_EQ(acc, (CalcValue{45.0, false}));  // "45" then "-": the accumulator takes 45
  const CellBuffer& shown = con.AtLastKey();
  EXPECT_EQ(shown.RowText(12, 65, 78), "M= 3/ 7/26    ");
  EXPECT_EQ(shown.RowText(14, 64, 79), "  = 2/ 5/26     ");
  EXPECT_EQ(shown.RowText(15, 64, 79), " + 30           ");
  EXPECT_EQ(shown.RowText(16, 64, 79), "  = 3/ 7/26     ");
  EXPECT_EQ(shown.RowText(17, 64, 79), "   45           ");
}

TEST_F(RunCalculatorTest, ALongTapeScrollsAndMonochromeUsesGrey) {
  // Must precede the run, because the colours are picked while the window is drawn. The fixture's
  // SetUp turns colour on again for the next test.
  SetColorDisplay(false);
  for (int i = 0; i < 8; ++i) con.PushText("1+");
  con.PushText("=");
  con.PushKey(27, scan::kEsc);
  CalcValue acc, memory;
  RunCalculator(acc, memory);
  // The last "+" has no number after it, so "=" takes its place and the sum stays at 8.
  EXPECT_EQ(acc.value, 8.0);
  const CellBuffer& shown = con.AtLastKey();
  EXPECT_EQ(shown.Get(11, 64).attr, 0x70);
  EXPECT_EQ(shown.Get(12, 67).attr, 0x07);
  // The first empty line, eight entries, the result and the open line take rows 13 to 23, which
  // puts the eighth entry here.
  EXPECT_EQ(shown.RowText(21, 64, 79), " + 1            ");
  EXPECT_EQ(shown.RowText(22, 64, 79), "  =      8.0000 ");
  EXPECT_EQ(shown.RowText(23, 64, 79), std::string(16, ' '));  // the open entry line
  EXPECT_EQ(shown.RowText(24, 64, 79), std::string(16, ' '));  // row 24 stays empty
}

}  // namespace
}  // namespace kvx
