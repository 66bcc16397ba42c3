/*
 * Paints screen frames into fresh cell buffers and checks them against the geometry the catalogue
 * gives for the same layout, so that frame lines and cells stay in step. The layout is passed in
 * as an argument and varied by the tests that sweep all combinations. Only the last test resets
 * the layout in force and paints by the variant flag instead.
 */
#include "worksheet/catalogue_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx {
namespace {

constexpr uint8_t kVertical = 0xB3;        // │
constexpr uint8_t kDoubleVertical = 0xBA;  // ║

bool IsVerticalLine(uint8_t ch) { return ch == kVertical || ch == kDoubleVertical; }

// Yields 4 times kLoanMethods layouts: both values of the two switches, each pair combined with
// every loan method.
std::vector<CatalogueLayout> AllLayouts() {
  std::vector<CatalogueLayout> all;
  for (bool variable : {false, true})
    for (bool extended : {false, true})
      for (int method = 0; method < kLoanMethods; ++method) all.push_back({variable, extended, method});
  return all;
}

std::string Describe(ScreenKind s, const CatalogueLayout& l) {
  return std::string(ScreenCode(s)) + " variable=" + std::to_string(l.variableRate) +
         " extended=" + std::to_string(l.extendedOptions) + " method=" + std::to_string(l.loanMethod);
}

TEST(CatalogueFrameTest, TitleStandsOnRowOneInTheScreensLook) {
  for (bool colour : {true, false}) {
    for (int k = kPVL; k <= kRBT; ++k) {
      const auto screen = static_cast<ScreenKind>(k);
      const ScreenRecord& s = ScreenInfo(screen);
      CellBuffer buf;
      PaintScreenFrame(buf, screen, colour, CatalogueLayout{});
      SCOPED_TRACE(std::string(s.code) + (colour ? " colour" : " mono"));
      // The end column is inclusive: the 20 characters of the present value title start at column
      // 59 and end at 59 + 20 - 1 = 78.
      const int end = s.titleColumn + static_cast<int>(s.title.size()) - 1;
      EXPECT_EQ(buf.RowText(1, s.titleColumn, end), s.title);
      for (int x = 1; x <= 80; ++x) {
        const bool inTitle = x >= s.titleColumn && x <= end;
        // Attributes are checked over the full row, so the title's look may neither spill past its
        // text nor stop short of it.
        EXPECT_EQ(buf.Get(1, x).attr, inTitle ? s.titleLook.Pick(colour) : kWorksheetLook.Pick(colour)) << x;
        if (!inTitle) {
          EXPECT_EQ(buf.Get(1, x).ch, ' ') << x;
        }
      }
      EXPECT_EQ(buf.RowText(25), std::string(80, ' '));
    }
  }
  // The fixed looks the screens name for their titles.
  EXPECT_EQ(ScreenInfo(kPVL).titleColumn, 59);
  EXPECT_EQ(ScreenInfo(kPVL).titleLook.colour, 0x5F);
  EXPECT_EQ(ScreenInfo(kCHR).titleLook.colour, 0x3F);
  EXPECT_EQ(ScreenInfo(kINV).titleColumn, 62);
  EXPECT_EQ(ScreenInfo(kINV).titleLook.colour, 0x5E);
}

// The frame must leave every cell free for the cell layer, and stand exactly around the
// cells it frames: a line on both sides of every cell of a boxed block, on every row.
TEST(CatalogueFrameTest, FramesLeaveCellsBlankAndBoxThemExactly) {
  // Blocks whose cells stand between lines of their frame (the amortization terms and
  // option lines stretch across the screen or stand free under headings).
  const std::vector<BlockId> boxed = {1, 2, 3, 4, 5, 7, 11, 12, 16, 17, 18, 19, 20, 23, 24};
  for (bool colour : {true, false}) {
    const uint8_t background = kWorksheetLook.Pick(colour);
    for (const CatalogueLayout& layout : AllLayouts()) {
      for (int k = kPVL; k <= kRBT; ++k) {
        const auto screen = static_cast<ScreenKind>(k);
        SCOPED_TRACE(Describe(screen, layout));
        CellBuffer buf;
        PaintScreenFrame(buf, screen, colour, layout);
        // LastBlock is asked with the same layout as the painting, so the variant's blocks are
        // checked only in layouts that include them.
        for (BlockId b = FirstBlock(screen); b <= LastBlock(screen, layout); ++b) {
          const BlockRecord info = BlockInfo(b, layout);
          const bool isBoxed = std::find(boxed.begin(), boxed.end(), b) != boxed.end();
          for (ColumnId c = info.firstColumn; c <= info.lastColumn; ++c) {
            const ColumnRecord col = ColumnInfo(c, layout);
            // topRow is the row above the first line, so the lines run from topRow + 1 to
            // bottomRow inclusive.
            for (int row = info.topRow + 1; row <= info.bottomRow; ++row) {
              for (int x = col.left; x <= col.right; ++x) {
                // ASSERT ends the test at the first overwritten position; a misplaced line would
                // otherwise fail once for every place it covers.
                ASSERT_EQ(buf.Get(row, x).ch, ' ') << "column " << c << " row " << row << " x " << x;
                ASSERT_EQ(buf.Get(row, x).attr, background);
              }
              if (!isBoxed) continue;
              // Single and double lines both pass, so this fixes where the box edge stands and not
              // which style it has.
              EXPECT_TRUE(IsVerticalLine(buf.Get(row, col.left - 1).ch))
                  << "left of column " << c << " row " << row;
              EXPECT_TRUE(IsVerticalLine(buf.Get(row, col.right + 1).ch))
                  << "right of column " << c << " row " << row;
            }
          }
        }
      }
    }
  }
}

// The screens framed from edge to edge keep both edges closed on every row between.
TEST(CatalogueFrameTest, FullWidthFramesAreClosed) {
  for (const CatalogueLayout& layout : AllLayouts()) {
    for (ScreenKind screen : {kPVL, kCHR, kMTG}) {
      SCOPED_TRACE(Describe(screen, layout));
      CellBuffer buf;
      PaintScreenFrame(buf, screen, true, layout);
      // Any non-blank character counts as a closed edge, which lets corners and junctions pass
      // along with plain vertical lines.
      for (int row = 2; row <= 24; ++row) {
        EXPECT_NE(buf.Get(row, 1).ch, ' ') << row;
        EXPECT_NE(buf.Get(row, 80).ch, ' ') << row;
      }
    }
  }
}

TEST(CatalogueFrameTest, BoxTextIsCodePage437) {
  CellBuffer buf;
  PaintScreenFrame(buf, kCHR, true, CatalogueLayout{});
  // The row is compared byte by byte: one left corner, 78 horizontal line bytes and one right
  // corner fill the 80 columns.
  EXPECT_EQ(buf.RowText(2), "\xDA" + std::string(78, '\xC4') + "\xBF");
  EXPECT_EQ(buf.RowText(4), "\xB3  Date   Principal $  Rate %  Rate %    or Sum  $   Interest $  Deposit $   Yr\xB3");
  EXPECT_EQ(buf.Get(24, 1).ch, 0xC0);
  EXPECT_EQ(buf.Get(24, 80).ch, 0xD9);
}

TEST(CatalogueFrameTest, ArbitraryLoanHeadingsFollowTheMethod) {
  struct Row {
    int method;
    const char* rateWord;
    bool schedule;
  };
  // Methods 3 and 5 are the ones here with a schedule, and the five rows between them cover the
  // True, Daily and Loan headings.
  for (const Row& r : {Row{0, " True", false}, Row{2, "Daily", false}, Row{3, " Loan", true},
                       Row{5, " Loan", true}, Row{6, " Loan", false}}) {
    SCOPED_TRACE(r.method);
    CatalogueLayout layout;
    layout.loanMethod = r.method;
    CellBuffer buf;
    PaintScreenFrame(buf, kRBT, true, layout);
    const ColumnRecord rate = ColumnInfo(107, layout);
    // The headings take the two rows above topRow's own: with topRow 5 the upper one is row 3, and
    // the lower one, read further down as upper + 1, is row 4.
    const int upper = BlockInfo(23, layout).topRow - 2;
    // The searched span is one column wider than the cell on each side, so the word may overhang
    // the cell by one place.
    EXPECT_NE(buf.RowText(upper, rate.left - 1, rate.right + 1).find(r.rateWord), std::string::npos);
    const ColumnRecord ledgerRate = ColumnInfo(113, layout);
    const int ledgerUpper = BlockInfo(24, layout).topRow - 2;
    EXPECT_NE(buf.RowText(ledgerUpper, ledgerRate.left - 1, ledgerRate.right + 1).find(r.rateWord),
              std::string::npos);
    // Without a schedule the place of Per Yr and First Pmt date is blank.
    const std::string scheduleArea = buf.RowText(upper + 1, 62, 74);
    // Comparing the two truth values tests both directions: the heading must be there with a
    // schedule and missing without one.
    EXPECT_EQ(scheduleArea.find("Yr") != std::string::npos, r.schedule) << scheduleArea;
  }
}

TEST(CatalogueFrameTest, VariantFlagOverridesTheLayoutInForce) {
  // Resetting first makes the flag the sole source of the variable-rate frame, and gives the last
  // check a known false to compare with.
  ResetLayout();
  CellBuffer withFlag, withLayout;
  PaintScreenFrame(withFlag, kPVL, true, true);
  CatalogueLayout variable;
  variable.variableRate = true;
  PaintScreenFrame(withLayout, kPVL, true, variable);
  EXPECT_EQ(withFlag.Image(), withLayout.Image());
  EXPECT_FALSE(CurrentLayout().variableRate);  // painting never changes the layout in force
}

}  // namespace
}  // namespace kvx
