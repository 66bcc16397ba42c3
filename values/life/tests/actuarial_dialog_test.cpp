// The actuarial dialog and the life expectancy window, driven by keys on the headless
// console with the shipped life tables.
#include "life/actuarial_dialog.h"

#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "fincore/today.h"
#include "files/actuarial_record.h"
#include "windows/attributes.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "life/life_expectancy.h"
#include "life/life_expectancy_dialog.h"
#include "life/life_table_file.h"
#include "life/stored_actuarial.h"

namespace kvx {
namespace {

CalDate inserted = kEmptyDate;

// Keeps the key script when a message discards typed-ahead keys.
class ScriptConsole : public HeadlessConsole {
 public:
  void DiscardInput() override {}
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con);
    ResetWindowStack();
    ResetSettingsInForce();
    ResetActuarialInputs();
    ResetCalcFlags();
    SetColorDisplay(true);
    SetLifeTableDirectory(KVX_SUPPORT_BUILD_DIR);
    TheActuarial() = ActuarialState{};
    TheActuarialDialogHooks().insertDate = [](const CalDate& d) { inserted = d; return true; };
    inserted = kEmptyDate;
    con.Buffer().Clear(0x17);
    con.Buffer().PutText(1, 1, "the screen under the dialog", 0x17);
    before_ = con.Buffer().Image();
  }
  void TearDown() override {
    TheActuarialDialogHooks() = ActuarialDialogHooks{};
    ResetWindowStack();
    InstallConsole(previous_);
  }
  void Keys(const std::string& text) { con.PushText(text); }
  void Tab() { con.PushKey(9, scan::kTab); }
  bool ScreenRestored() const { return con.Buffer().Image() == before_; }
  ActuarialValues Stored(ScreenKind s) { return ValuesOfRecord(ActuarialInputs(s), SettingsInForce()); }

  ScriptConsole con;
  RecordingReporter reporter;
  ScopedReporter scope{&reporter};
  Console* previous_ = nullptr;
  std::array<uint8_t, kScreenImageBytes> before_{};
};

TEST_F(DialogTest, AFutureBirthDateGoesBackACenturyAndTheWeightingComesOn) {
  Keys("1/1/30");  // reads as 2030 under the century year 50
  con.PushExtended(scan::kF10);
  EXPECT_EQ(RunActuarialDialog(kPVL, ActuarialDialogHost{}), ActuarialDialogResult::kWeighting);
  EXPECT_TRUE(TheActuarial().weighting);
  EXPECT_EQ(TheActuarial().tables.personBirth, MakeDate(1930, 1, 1));
  EXPECT_EQ(Stored(kPVL).personBirth, MakeDate(1930, 1, 1));
  EXPECT_EQ(Stored(kPVL).today, Today());  // "Today" defaults to the system date
  EXPECT_FALSE(TheActuarial().tables.spouseLoaded);
  EXPECT_TRUE(ScreenRestored());
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(DialogTest, ChecksKeepTheDialogOpenAndEscCancels) {
  // No birth date: the message, then Esc ends the dialog with the weighting off.
  con.PushKey('C', 0x2E);
  con.PushKey(13, scan::kEnter);  // dismisses the message
  con.PushKey(27, scan::kEsc);
  TheActuarial().weighting = true;
  EXPECT_EQ(RunActuarialDialog(kPVL, ActuarialDialogHost{}), ActuarialDialogResult::kCancelled);
  EXPECT_FALSE(TheActuarial().weighting);
  EXPECT_TRUE(ScreenRestored());

  // A spouse code with no spouse birth date, then the date given: both tables load and
  // the table is asked for with Ctrl-T.
  ActuarialDialogHost host;
  host.spouseCodesUsed = true;
  host.firstValuation = MakeDate(2027, 6, 1);  // later than the system date: "Today"
  Keys("5/5/55");
  con.PushKey(20, 0x14);          // Ctrl-T
  con.PushKey(13, scan::kEnter);  // dismisses "Please specify spouse's date of birth."
  Keys("7/7/57");
  con.PushKey(20, 0x14);
  EXPECT_EQ(RunActuarialDialog(kINV, host), ActuarialDialogResult::kWeightingAndTable);
  EXPECT_TRUE(TheActuarial().tables.spouseLoaded);
  EXPECT_EQ(TheActuarial().tables.spouseBirth, MakeDate(1957, 7, 7));
  EXPECT_EQ(TheActuarial().tables.today, MakeDate(2027, 6, 1));
  EXPECT_EQ(Stored(kINV).spouseTable, "FEMALE");
}

TEST_F(DialogTest, AMissingTableEndsTheDialogWithItsMessage) {
  SettingsInForce().maleLifeTable.Set("NOSUCH");
  Keys("5/5/55");
  con.PushExtended(scan::kF1 + 8);
  EXPECT_EQ(RunActuarialDialog(kPVL, ActuarialDialogHost{}), ActuarialDialogResult::kFailed);
  EXPECT_FALSE(TheActuarial().weighting);
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0], "Cannot locate file \"" + LifeTablePath(KVX_SUPPORT_BUILD_DIR, "NOSUCH") + "\".");
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(DialogTest, LifeExpectancyWindowComputesAndInserts) {
  Keys("3/15/61");
  Tab();
  Tab();
  Tab();
  Tab();
  Keys("3/15/26");
  con.PushKey('C', 0x2E);
  con.PushExtended(scan::kF10);
  const CalDate date = RunLifeExpectancyDialog(kCHR);
  // The same as the model gives for a man of exactly 65 on 15 March 2026.
  ActuarialValues v;
  v.personBirth = MakeDate(1961, 3, 15);
  v.today = MakeDate(2026, 3, 15);
  LifeContingency lc;
  ASSERT_TRUE(LoadContingency(lc, v, false, ConventionsInForce(kCHR), KVX_SUPPORT_BUILD_DIR));
  EXPECT_EQ(date, LifeExpectancyDate(lc));
  EXPECT_EQ(inserted, date);
  // About 17.9 years on from Today: early in 2044.
  EXPECT_EQ(date.year, 2044 - 1900);
  EXPECT_TRUE(ScreenRestored());
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace kvx
