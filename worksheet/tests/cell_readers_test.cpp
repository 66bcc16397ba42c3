/*
 * Checks how a calculation gets its data from the cells of the amortization screen. The readers
 * return a value with an ok flag, and where there is no usable number the value is a marker: -8888
 * for unknown, -7777 for empty. Range checks run on the way, and a failed one is reported at its
 * cell and stops the calculation. StartCalculation comes before a run and clears the stop and the
 * old results.
 */
#include "worksheet/cell_readers.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_marks.h"

namespace kvx {
namespace {

class CellReaders : public CellFixture {
 protected:
  void SetUp() override {
    // The base SetUp must come first: it resets the worksheet and shows the present value screen,
    // which would undo the two steps below.
    CellFixture::SetUp();
    Show(kAMZ);
    EnsureLinesForAmz();
  }
  void EnsureLinesForAmz() { ASSERT_TRUE(WriteNumber(1, 50, CellState::kInput, 100000)); }
};

TEST_F(CellReaders, MarkersTellUnknownFromEmpty) {
  ASSERT_TRUE(WriteNumber(1, 57, CellState::kComputed, 1234.5678));
  ASSERT_TRUE(MarkUnknown(8, 1, 54));
  struct Case {
    ColumnId column;
    bool acceptComputed;
    double value;
    bool ok;
  } cases[] = {
      {50, false, 100000, true},
      {54, false, -8888, false},     // "?"
      {55, false, -7777, false},     // nothing there
      {57, false, -8888, false},     // computed: unknown to the next calculation
      {57, true, 1234.5678, true},   // ... unless taken as data, at full precision
      {58, false, -7777, false},     // a hidden default shows blank
  };
  // The flag is false for unknown and empty alike, so only the marker tells them apart. The
  // computed 1234.5678 comes back unrounded when accepted.
  for (const Case& c : cases) {
    const NumberCell r = ReadNumberCell(1, c.column, c.acceptComputed);
    EXPECT_EQ(r.value, c.value) << c.column;
    EXPECT_EQ(r.ok, c.ok) << c.column;
  }
  // A "?" counts as unknown even over a value computed before.
  ASSERT_TRUE(MarkUnknown(8, 1, 57));
  // Accepting computed values does not help here, since the mark takes precedence over the stored
  // number.
  EXPECT_FALSE(ReadNumberCell(1, 57, true).ok);
  EXPECT_TRUE(reporter_.cellErrors.empty());
}

TEST_F(CellReaders, PercentsAreCheckedAndGivenAsFractions) {
  ASSERT_TRUE(WriteNumber(1, 52, CellState::kInput, 0.08));
  const NumberCell rate = ReadNumberCell(1, 52);
  EXPECT_TRUE(rate.ok);
  EXPECT_DOUBLE_EQ(rate.value, 0.08);
  // A computed points value of 10 is refused at its cell.
  ASSERT_TRUE(WriteNumber(1, 58, CellState::kInput, 0.10));
  const NumberCell pts = ReadNumberCell(1, 58);
  EXPECT_FALSE(pts.ok);
  EXPECT_EQ(pts.value, -8888);
  EXPECT_EQ(reporter_.cellErrors, (std::vector<std::pair<int, int>>{{58, 1}}));
  EXPECT_TRUE(CalcStopped());
  // ValidateNumber on its own: 100 is refused, 99 taken, -88 is an ordinary number.
  struct Case {
    double value;
    bool ok;
    double after;
  } cases[] = {{100, false, -8888}, {99, true, 0.99}, {-8888, false, -8888}, {-7777, false, -7777}};
  for (const Case& c : cases) {
    // ValidateNumber changes its argument, hence the copy: 99 becomes the fraction 0.99, a refused
    // 100 becomes -8888, and a marker stays as it was.
    double v = c.value;
    EXPECT_EQ(ValidateNumber(v, 1, 52), c.ok) << c.value;
    EXPECT_DOUBLE_EQ(v, c.after) << c.value;
  }
  double amount = -88;
  EXPECT_TRUE(ValidateNumber(amount, 1, 50));
}

// The test never calls CommitPendingEntry, so the readers themselves have to take in the text just
// typed. An empty date read as a number gives -8888, not the -7777 of an empty number cell.
TEST_F(CellReaders, TypedEntriesAreReadBeforeTheyAreCommitted) {
  CellCursor c{8, 1, 57, 0};
  for (char k : std::string("450")) TypeIntoCell(c, KeyCode{static_cast<uint8_t>(k), 0}, false);
  EXPECT_EQ(ReadNumberCell(1, 57).value, 450);
  CellCursor d{8, 1, 53, 0};
  for (char k : std::string("2/1/26")) TypeIntoCell(d, KeyCode{static_cast<uint8_t>(k), 0}, false);
  const DateCell date = ReadDateCell(1, 53);
  EXPECT_TRUE(date.ok);
  EXPECT_EQ(date.date, MakeDate(2026, 2, 1));
  EXPECT_EQ(ReadDateNumber(1, 51), -8888);  // empty
}

TEST_F(CellReaders, CalculationFrameForgetsComputedValues) {
  ASSERT_TRUE(WriteNumber(1, 57, CellState::kComputed, 500));
  ASSERT_TRUE(WriteNumber(1, 58, CellState::kComputed, 0.01));
  // Set beforehand so that the check after StartCalculation proves the stop was lifted.
  SetCalcStop();
  StartCalculation(kAMZ);
  EXPECT_FALSE(CalcStopped());
  EXPECT_EQ(ReadNumber(8, 1, 57).state, CellState::kEmpty);
  EXPECT_EQ(ReadNumber(8, 1, 58).state, CellState::kDefault);  // zero-defaulted
  EXPECT_EQ(ReadNumber(8, 1, 50).state, CellState::kInput);
}

}  // namespace
}  // namespace kvx
