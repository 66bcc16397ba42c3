#include "worksheet/cell_draw.h"

#include <gtest/gtest.h>

#include <map>

#include "cell_fixture.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_entry.h"

namespace kvx {
namespace {

class CellDraw : public CellFixture {
 protected:
  // One letter per cell of a row for its attribute, so a golden row stays readable.
  std::string AttrRow(int row, int left, int right) {
    static const std::map<uint8_t, char> kLetters = {
        {0x1B, '.'}, {0x07, '.'}, {0x1F, 'I'}, {0x1E, 'D'}, {0x0F, 'B'}, {0x70, 'C'}, {0x9F, '!'}};
    std::string s;
    for (int c = left; c <= right; ++c) {
      const auto it = kLetters.find(console_.Buffer().Get(row, c).attr);
      s.push_back(it == kLetters.end() ? '?' : it->second);
    }
    return s;
  }
  void FillLoanLine() {
    Show(kAMZ);
    console_.Buffer().Clear(0x1B);
    ASSERT_TRUE(WriteNumber(1, 50, CellState::kInput, 100000));
    ASSERT_TRUE(WriteDate(1, 51, CellState::kInput, MakeDate(2026, 1, 5)));
    ASSERT_EQ(AcceptEntry(8, 1, 52, "8"), EntryResult::kStored);
    ASSERT_TRUE(WriteNumber(1, 54, CellState::kInput, 360));
    ASSERT_TRUE(WriteNumber(1, 57, CellState::kComputed, 733.764));
  }
};

// The loan line of the amortization screen: Input, Default (Pmts /Yr) and Computed
// (Payment) cells, and the hidden default points that show blank.
constexpr const char* kLoanRowText =
    "   100,000.00  1/ 5/26  8.0000          360          12     733.76              ";
TEST_F(CellDraw, LooksInColourAndMonochrome) {
  struct Case {
    bool colour;
    const char* attrs;
  } cases[] = {
      {true, "IIIIIIIIIIIII.IIIIIIII.IIIIIII..........III..........DD.CCCCCCCCCC.............."},
      {false, "BBBBBBBBBBBBB.BBBBBBBB.BBBBBBB..........BBB..........BB.CCCCCCCCCC.............."},
  };
  for (const Case& c : cases) {
    SetColorDisplay(c.colour);
    ResetCellStore();
    FillLoanLine();
    EXPECT_EQ(console_.Buffer().RowText(6, 1, 80), kLoanRowText);
    EXPECT_EQ(AttrRow(6, 1, 80), c.attrs) << (c.colour ? "colour" : "mono");
  }
}

TEST_F(CellDraw, RefusedEntryBlinksInTheInputLook) {
  FillLoanLine();
  EXPECT_EQ(AcceptEntry(8, 1, 52, "120"), EntryResult::kRefused);
  EXPECT_EQ(console_.Buffer().RowText(6, 24, 30), "120    ");
  EXPECT_EQ(AttrRow(6, 24, 30), "!!!!!!!");
  // Typed again (a new key command), the cell is an ordinary entry again.
  BeginKeyCommand();
  CellCursor c{8, 1, 52, 0};
  TypeIntoCell(c, KeyCode{'9', 0}, false);
  EXPECT_EQ(AttrRow(6, 24, 30), "IIIIIII");
  EXPECT_EQ(CommitPendingEntry(), EntryResult::kStored);
  EXPECT_EQ(console_.Buffer().RowText(6, 24, 30), " 9.0000");
}

TEST_F(CellDraw, OtherScreensAndSuppressedOutputAreNotDrawn) {
  Show(kPVL);
  console_.Buffer().Clear(0x1B);
  const auto before = console_.Buffer().Image();
  ASSERT_TRUE(WriteNumber(1, 50, CellState::kInput, 100000));  // an AMZ cell
  SetScreenOutputSuppressed(true);
  ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, 5));
  EXPECT_EQ(console_.Buffer().Image(), before);
  SetScreenOutputSuppressed(false);
  RedrawBlock(1);
  EXPECT_EQ(console_.Buffer().RowText(6, 11, 20), "      5.00");
}

}  // namespace
}  // namespace kvx
