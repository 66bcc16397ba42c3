#include "worksheet/cell_access.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "fincore/rates.h"
#include "fincore/today.h"
#include "worksheet/cell_entry.h"

namespace kvx {
namespace {

class CellAccess : public CellFixture {};

TEST_F(CellAccess, NewLinesGetTheirDefaults) {
  ASSERT_TRUE(WriteDate(1, 4, CellState::kInput, MakeDate(2026, 1, 5)));  // block 2, line 1
  // The per-year column takes the settings' payments per year, COLA% its hidden 0.
  EXPECT_EQ(ReadNumber(2, 1, 6).value, 12);
  EXPECT_EQ(ReadNumber(2, 1, 6).state, CellState::kDefault);
  EXPECT_EQ(ReadNumber(2, 1, 8).value, 0.0);
  EXPECT_EQ(ReadNumber(2, 1, 8).state, CellState::kDefault);
  EXPECT_EQ(ReadNumber(2, 1, 7).state, CellState::kEmpty);
  EXPECT_EQ(ReadNumber(2, 1, 7).value, kEmptyNumber);
  EXPECT_EQ(FindLine(2, 1)->mark, 1);
  // Daily compounding gives 12 a year to new lines, Canadian 2.
  SettingsInForce().paymentsPerYear = 64;
  ASSERT_TRUE(WriteDate(2, 4, CellState::kInput, MakeDate(2026, 1, 5)));
  EXPECT_EQ(ReadNumber(2, 2, 6).value, 12);
  SettingsInForce().paymentsPerYear = 130;
  ASSERT_TRUE(WriteDate(3, 4, CellState::kInput, MakeDate(2026, 1, 5)));
  EXPECT_EQ(ReadNumber(2, 3, 6).value, 2);
  // The investment screen's dollars choice and the remembered loan method.
  SettingsInForce().defaultLoanMethod = 3;
  ASSERT_TRUE(WriteNumber(1, 105, CellState::kInput, 1000));
  EXPECT_EQ(ReadChoice(23, 1, 108), 3);
  ASSERT_TRUE(WriteNumber(1, 82, CellState::kInput, 1000));
  EXPECT_EQ(ReadNumber(16, 1, 83).state, CellState::kDefault);
  EXPECT_EQ(CellText(1, 83).text, "CURRENT");
}

TEST_F(CellAccess, ClearingAHiddenDefaultBringsBackItsZero) {
  ASSERT_TRUE(WriteNumber(1, 8, CellState::kInput, 0.03));
  ASSERT_TRUE(ClearCell(2, 1, 8));
  EXPECT_EQ(ReadNumber(2, 1, 8).state, CellState::kDefault);
  EXPECT_EQ(ReadNumber(2, 1, 8).value, 0.0);
  EXPECT_EQ(Shown(6, 8), "     ");
}

TEST_F(CellAccess, ReservedMarksAreNeverStoredButNeverLostSilently) {
  ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, 500));
  // A computed answer equal to the empty mark would read back as "no value": it is
  // reported at its cell instead of vanishing.
  EXPECT_FALSE(WriteNumber(1, 3, CellState::kComputed, -8888.0));
  ASSERT_EQ(reporter_.cellErrors.size(), 1u);
  EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(3, 1));
  EXPECT_TRUE(CalcStopped());
  EXPECT_EQ(ReadNumber(1, 1, 3).state, CellState::kEmpty);
  // While the stop flag is set nothing is written.
  EXPECT_FALSE(WriteNumber(1, 3, CellState::kComputed, 42.0));
  ResetCalcFlags();
  // -88 is an ordinary amount: only an impossible date's day number uses it.
  EXPECT_EQ(AcceptEntry(1, 1, 2, "-88"), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 2).value, -88.0);
  EXPECT_TRUE(WriteNumber(1, 3, CellState::kComputed, -88.0));
}

TEST_F(CellAccess, AnEntryEmptiesItsAlternatives) {
  ASSERT_TRUE(WriteNumber(1, 3, CellState::kInput, 900));
  EXPECT_EQ(AcceptEntry(1, 1, 2, "1000"), EntryResult::kStored);
  EXPECT_EQ(ReadNumber(1, 1, 3).state, CellState::kEmpty);
  EXPECT_EQ(ReadNumber(1, 1, 2).state, CellState::kInput);
}

TEST_F(CellAccess, SharedRateSlotShowsEachFormAndKeepsTheFormTyped) {
  // PVL line 1 of block 3: a loan rate of 12 % at 12 a year.
  EXPECT_EQ(AcceptEntry(3, 1, 12, "12"), EntryResult::kStored);
  const Conventions c = ConventionsInForce(kPVL);
  EXPECT_NEAR(ReadNumber(3, 1, 11).value, ToContinuous(0.12, 12, c), 1e-12);
  EXPECT_EQ(ReadDisplayState(3, 1, 12), CellState::kInput);
  EXPECT_EQ(ReadDisplayState(3, 1, 11), CellState::kComputed);
  EXPECT_EQ(ReadDisplayState(3, 1, 13), CellState::kComputed);
  EXPECT_EQ(CellText(1, 12).text, "12.0000");
  EXPECT_EQ(CellText(1, 13).text, "12.6825");  // (1 + 0.01)^12 - 1
  const std::string trueRate = CellText(1, 11).text;
  // Another payments-per-year setting changes the True and Yield forms shown, not the
  // form that was entered.
  SettingsInForce().paymentsPerYear = 4;
  EXPECT_EQ(ReadDisplayState(3, 1, 12), CellState::kInput);
  EXPECT_EQ(CellText(1, 11).text, trueRate);
  EXPECT_NE(CellText(1, 12).text, "12.0000");
}

TEST_F(CellAccess, RateSlotRecordsTheFrequencyItWasConvertedAt) {
  // A chronological line paid quarterly while the settings compound monthly: the slot keeps
  // the line's 4, so the typed Loan rate reads back unchanged at the next calculation.
  ASSERT_TRUE(WriteDate(1, 42, CellState::kInput, MakeDate(2026, 1, 5)));
  ASSERT_TRUE(WriteNumber(1, 49, CellState::kInput, 4));
  ASSERT_TRUE(WriteNumber(1, 44, CellState::kInput, 0.08));
  EXPECT_EQ(FindCell(7, 1, 44)->perYear, 4);
  // Without a frequency of its own the line takes the settings' compounding.
  ASSERT_TRUE(WriteNumber(1, 11, CellState::kInput, 0.08));
  EXPECT_EQ(FindCell(3, 1, 11)->perYear, SettingsInForce().paymentsPerYear);
}

TEST_F(CellAccess, CellTextAndDrawingFollowTheColumn) {
  ASSERT_TRUE(WriteNumber(1, 2, CellState::kInput, 1234567.891));  // width 10, commas on
  EXPECT_EQ(CellText(1, 2).text, "1,234,568");
  EXPECT_EQ(CellText(1, 2, 12).text, "1,234,567.89");
  // Too wide for its cell: one "*" per place; the value itself is unchanged.
  Show(kAMZ);
  ASSERT_TRUE(WriteNumber(1, 54, CellState::kComputed, 1234));  // #of Pds: 3 places
  EXPECT_EQ(Shown(6, 54), "***");
  EXPECT_EQ(ReadNumber(8, 1, 54).value, 1234);
  // A never-unknown column that is Empty or Computed gives no text.
  ASSERT_TRUE(WriteNumber(1, 6, CellState::kComputed, 4));
  EXPECT_EQ(CellText(1, 6).text, "");
  // Lines beyond the block's give nothing.
  EXPECT_EQ(CellText(9, 2).text, "");
  EXPECT_EQ(CellText(9, 2).state, CellState::kEmpty);
}

}  // namespace
}  // namespace kvx
