// Golden snapshots of the amortization screen: the empty screen and a solved loan, in
// colour and in monochrome.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "amz_screen_fixture.h"
#include "screen_golden.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

// Paints the amortization screen on the headless console and compares the buffer with a golden
// file for each display mode. The loan is typed and solved once through the fixture; each repaint
// then shows the stored cells again without another calculation. Checks placed after a colour loop
// read the monochrome painting, the last one made.
class AmzScreenTest : public AmzScreenFixture {
 protected:
  void SolveLoan() {
    Type(50, "243400");
    Type(51, "1/15/26");
    Type(52, "5.25");
    Type(53, "2/15/26");
    Type(54, "348");
    Type(58, "1");
    // The payment is left untyped, so the calculation solves it: 243,400 at 5.25 % over 348
    // payments gives 1,363.29.
    Command(kScreenCalculate);
    ASSERT_TRUE(reporter_.messages.empty());
  }
};

TEST_F(AmzScreenTest, EmptyScreenMatchesGolden) {
  for (bool colour : {true, false}) {
    Paint(colour);
    ExpectGolden(console_.Buffer(), colour ? "amz_empty_colour.txt" : "amz_empty_mono.txt");
  }
  // The fixed parts the sibling screens share.
  const CellBuffer& b = console_.Buffer();
  EXPECT_EQ(b.RowText(1, 60, 78), "AMORTIZATION SCREEN");
  EXPECT_EQ(b.RowText(3, 23, 30), "  Loan  ");
  EXPECT_NE(b.RowText(20).find("Check payoff balance here:"), std::string::npos);
  EXPECT_EQ(b.RowText(25, 1, 13), "  Settings:  ");
}

TEST_F(AmzScreenTest, SolvedScreenMatchesGolden) {
  SolveLoan();
  for (bool colour : {true, false}) {
    Paint(colour);
    ExpectGolden(console_.Buffer(), colour ? "amz_solved_colour.txt" : "amz_solved_mono.txt");
  }
  const CellBuffer& b = console_.Buffer();
  EXPECT_EQ(b.RowText(6, 57, 66), "  1,363.29");
  EXPECT_EQ(b.Get(6, 57).attr, 0x70);
}

TEST_F(AmzScreenTest, RateLabelFollowsTheCompounding) {
  struct Case {
    uint8_t code;
    const char* label;
  };
  for (const Case& c : {Case{12, "  Loan  "}, Case{64, "  Daily "}, Case{130, "Canadian"}}) {
    // Set before Paint, because the label is drawn from the setting during painting; no
    // calculation is needed. Each label fills all eight columns, 23 to 30, blanks included.
    SettingsInForce().paymentsPerYear = c.code;
    Paint(true);
    EXPECT_EQ(console_.Buffer().RowText(3, 23, 30), c.label);
  }
}

}  // namespace
}  // namespace kvx
