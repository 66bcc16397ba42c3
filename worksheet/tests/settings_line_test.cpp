/*
 * Tests how the settings in force reach the screen and the stored cells. The first tests compare
 * the summary line and the rate label with the settings. The others store dates and rates, change
 * a setting, and pass the old and new records to ApplyConventionChange, which must convert stored
 * values so that what the user typed still stands.
 */
#include "worksheet/settings_line.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "fincore/rates.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_entry.h"
#include "worksheet/convention_change.h"
#include "worksheet/rate_label.h"

namespace kvx {

namespace {

class SettingsLineTest : public CellFixture {};

TEST_F(SettingsLineTest, SummariesOfTheDefaultSettings) {
  struct Case {
    ScreenKind screen;
    bool extended;
    const char* text;
  } cases[] = {
      {kAMZ, false, "  Settings:  360 Arr PrePd 1950 12perYr"},
      {kAMZ, true, "  Settings:  360 Act Arr InclReg PrePd 1950 12perYr"},
      {kPVL, false, "  Settings:  COLA:Ann 360 1950 12perYr"},
      {kCHR, false, "  Settings:  360 1950 12perYr"},
      {kINV, false, "  Settings:  360 1950"},
      {kMTG, false, ""},
  };
  for (const Case& c : cases) {
    // Set for each case, since the switch would otherwise carry over from the case before.
    SetExtendedOptions(c.extended);
    EXPECT_EQ(SettingsLineText(c.screen), c.text) << c.screen;
  }
}

TEST_F(SettingsLineTest, ItemsFollowTheSettings) {
  SettingsRecord& s = SettingsInForce();
  s.ruleOf78 = 1, s.interestPaid = 1, s.firstInterestPrepaid = 0, s.basis = 2;
  // Not every value here is a plain count: 130 shows as CAN and, below, 64 as DAY.
  s.paymentsPerYear = 130, s.centuryYear = 30;
  EXPECT_EQ(SettingsLineText(kAMZ), "  Settings:  365/360 R78 Adv No-PrePd 1930 CAN");
  // The record is changed in place, so the Rule of 78 and prepaid choices made above still hold;
  // the kPVL summary just does not list them.
  s.exactMethod = 1, s.paymentsPerYear = 64, s.colaMonth = 98, s.basis = 0;
  EXPECT_EQ(SettingsLineText(kPVL), "  Settings:  COLA:Cnt 365 1930 Exact DAY");
  SettingsLine(kPVL);
  EXPECT_EQ(console_.Buffer().RowText(25, 1, 40), "  Settings:  COLA:Cnt 365 1930 Exact DAY");
  EXPECT_EQ(console_.Buffer().Get(25, 80).attr, 0x70);
}

TEST_F(SettingsLineTest, RateLabelNamesTheCompounding) {
  EXPECT_EQ(RateKindLabelText(kAMZ).text, "  Loan  ");
  SettingsInForce().paymentsPerYear = 64;
  EXPECT_EQ(RateKindLabelText(kMTG).text, " Daily");
  SettingsInForce().paymentsPerYear = 130;
  EXPECT_EQ(RateKindLabelText(kCHR).text, "Can'dn");
  EXPECT_EQ(RateKindLabelText(kINV).text, "");
}

// A two-digit year at or above the dividing year falls in the 1900s, one below it in the 2000s.
// With 30, year 40 becomes 1940 and 20 stays 2020. An open date has no typed digits to keep and
// must pass through unchanged.
TEST_F(SettingsLineTest, CenturyChangeKeepsTheTypedDigits) {
  ASSERT_TRUE(WriteDate(1, 1, CellState::kInput, MakeDate(2040, 3, 1)));
  ASSERT_TRUE(WriteDate(2, 1, CellState::kInput, MakeDate(2020, 3, 1)));
  ASSERT_TRUE(WriteDate(1, 5, CellState::kInput, kOpenDate));
  ASSERT_TRUE(WriteDate(1, 106, CellState::kInput, MakeDate(2040, 3, 1)));  // RBT: left alone
  // Must be a copy taken before the assignment: SettingsInForce gives access to the live record,
  // and a reference would show the new values on both sides.
  const SettingsRecord before = SettingsInForce();
  SettingsInForce().centuryYear = 30;
  ApplyConventionChange(before, SettingsInForce());
  EXPECT_EQ(ReadDate(1, 1, 1).date, MakeDate(1940, 3, 1));
  EXPECT_EQ(ReadDate(1, 2, 1).date, MakeDate(2020, 3, 1));
  EXPECT_EQ(ReadDate(2, 1, 5).date, kOpenDate);
  EXPECT_EQ(ReadDate(23, 1, 106).date, MakeDate(2040, 3, 1));
  // And back: 1940 is 2040 again once 40 is below the dividing year.
  const SettingsRecord at30 = SettingsInForce();
  SettingsInForce().centuryYear = 50;
  ApplyConventionChange(at30, SettingsInForce());
  EXPECT_EQ(ReadDate(1, 1, 1).date, MakeDate(2040, 3, 1));
}

// A Loan form rate is stored converted, so its stored number must move for the shown 8.0000 to
// stay. A True form rate does not depend on the compounding, so its stored number must stay
// exactly equal.
TEST_F(SettingsLineTest, CompoundingChangeKeepsTheLoanRateTyped) {
  ASSERT_EQ(AcceptEntry(3, 1, 12, "8"), EntryResult::kStored);  // Loan form
  ASSERT_EQ(AcceptEntry(3, 2, 11, "8"), EntryResult::kStored);  // True form
  const double trueRate = ReadNumber(3, 2, 11).value;
  const SettingsRecord before = SettingsInForce();
  SettingsInForce().paymentsPerYear = 4;
  ApplyConventionChange(before, SettingsInForce());
  EXPECT_EQ(CellText(1, 12).text, "8.0000");
  EXPECT_EQ(ReadNumber(3, 2, 11).value, trueRate);
  // Fetched after the change, so the expected value is worked out with the new compounding.
  const Conventions now = ConventionsInForce(kPVL);
  EXPECT_NEAR(ReadNumber(3, 1, 12).value, ToContinuous(0.08, 4, now), 1e-12);
}

// A rate stored on basis 365/360 carries the uplift; the typed numbers must survive the
// basis moving to it and back, on every screen that keeps rates converted.
TEST_F(SettingsLineTest, BasisChangeKeepsEveryTypedRate) {
  struct Typed {
    BlockId block;
    ColumnId column;
    const char* text;
    const char* shown;
  } typed[] = {
      {8, 52, "12", "12.0000"},  // amortization Loan Rate
      {3, 12, "8", "8.0000"},    // present value, Loan form
      {3, 11, "6", "6.0000"},    // present value, True form (line 2)
  };
  int line = 1;
  for (const Typed& t : typed) {
    const int at = t.block == 3 ? line++ : 1;
    ASSERT_EQ(AcceptEntry(t.block, at, t.column, t.text), EntryResult::kStored) << t.column;
  }
  // Each round starts from the cells the last one left, so an error in any conversion carries
  // forward. The compounding set in the second round stays in force for the rest.
  for (const uint8_t basis : {uint8_t{2}, uint8_t{0}, uint8_t{2}, uint8_t{1}}) {
    const SettingsRecord before = SettingsInForce();
    SettingsInForce().basis = basis;
    if (basis == 0) SettingsInForce().paymentsPerYear = 130;  // compounding moves at once
    ApplyConventionChange(before, SettingsInForce());
    line = 1;
    for (const Typed& t : typed) {
      const int at = t.block == 3 ? line++ : 1;
      EXPECT_EQ(CellText(at, t.column).text, t.shown) << "basis " << int(basis) << " column " << t.column;
    }
  }
}

}  // namespace
}  // namespace kvx
