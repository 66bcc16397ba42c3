// The APR disclosure command on the amortization screen's model, with the dialog's keys
// from a script: what it refuses, what every way out leaves on the screen, and the
// scripted report. The loan of every case: 10,000 at 12 %, 12 monthly payments, lent 15
// January 2026, first payment 1 March 2026 (16 days of interest prepaid), 2 points; its
// report figures were worked independently (payments discounted from their 30/360 dates
// at the monthly rate found by bisection): APR 15.5818 with the 2 points, 17.4077 with 3.
#include "amortization/apr_disclosure.h"

#include <gtest/gtest.h>

#include <string>

#include "amz_screen_fixture.h"
#include "capturing_console.h"
#include "text/number_format.h"
#include "worksheet/screen_entry.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

constexpr ColumnId kAmount = 50, kLoanDate = 51, kRate = 52, kFirst = 53, kPeriods = 54,
                   kPayment = 57, kPoints = 58, kApr = 59;
constexpr std::string_view kInputError = "Input error (press any key)...";

class AprDisclosureTest : public AmzScreenFixture {
 protected:
  void SetUp() override {
    AmzScreenFixture::SetUp();
    previous_ = InstallConsole(&shots_);
    ResetWindowStack();
    Paint(true);
    WireAprDisclosure();
    TheAprOptions() = AprOptions{};
  }
  void TearDown() override {
    ResetWindowStack();
    InstallConsole(previous_);
    AmzScreenFixture::TearDown();
  }
  void Loan(const char* points = "2") {
    Type(kAmount, "10000");
    Type(kLoanDate, "1/15/26");
    Type(kRate, "12");
    Type(kFirst, "3/1/26");
    Type(kPeriods, "12");
    if (points != nullptr) Type(kPoints, points);
    Command(kScreenCalculate);
    ASSERT_FALSE(CalcStopped());
    ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  }
  // Ctrl-A with the dialog's keys waiting; Esc is what the script gives once it runs dry.
  void CtrlA(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& k : keys) shots_.PushKey(k.ch, k.scan);
    BeginKeyCommand();
    ResetCalcFlags();
    APRDisclosure();
  }
  std::string ShownHere(ColumnId column) {
    const ColumnRecord c = ColumnInfo(column);
    return shots_.Buffer().RowText(BlockInfo(c.block).bottomRow, c.left, c.right);
  }

  CapturingConsole shots_;
  Console* previous_ = nullptr;
};

constexpr KeyCode kDownKey{0, scan::kDown};
constexpr KeyCode kF10{0, scan::kF10};
constexpr KeyCode kEnterKey{13, scan::kEnter};
constexpr KeyCode kEscKey{27, scan::kEsc};
KeyCode Char(char c) { return KeyCode{static_cast<uint8_t>(c), 0}; }

// Each refusal shows the input error and keeps the dialog on the field; Esc then leaves
// the screen as it was.
TEST_F(AprDisclosureTest, RefusedInputsAndEscLeaveTheScreenAsItWas) {
  Loan();
  const std::string payment = ShownHere(kPayment), apr = ShownHere(kApr);
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {"points of 10 %", {Char('1'), Char('0'), kF10}},
      {"negative costs", {kDownKey, Char('-'), Char('1'), kF10}},
      {"negative extra cost", {kDownKey, kDownKey, Char('-'), Char('5'), kF10}},
      // 2 % and 9,750 leave less than nothing once the 53.33 prepaid is taken.
      {"costs that leave nothing lent", {kDownKey, Char('9'), Char('7'), Char('5'), Char('0'), kF10}},
      {"no file name", {kDownKey, kDownKey, kDownKey, Char(' '), Char(' '), kF10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shots_.shots.clear();
    std::vector<KeyCode> keys = c.keys;
    keys.push_back(Char('x'));  // answers the message
    keys.push_back(kEscKey);
    for (const KeyCode& k : keys) shots_.PushKey(k.ch, k.scan);
    BeginKeyCommand();
    APRDisclosure();
    EXPECT_TRUE(shots_.Showed("Options for APR Report"));
    EXPECT_TRUE(shots_.Showed(kInputError));
    EXPECT_FALSE(shots_.Showed("Truth in Lending Report of APR"));
    EXPECT_EQ(ShownHere(kPayment), payment);
    EXPECT_EQ(State(kPayment), CellState::kComputed);
    EXPECT_EQ(ShownHere(kApr), apr);
    EXPECT_EQ(ShownHere(kPoints), "2.000");
  }
  EXPECT_EQ(WindowLevel(), 0);
}

// A value typed since the last calculation is calculated before the report: the report
// never pairs a new amount with the old payment.
TEST_F(AprDisclosureTest, ValuesTypedSinceTheCalculationAreCalculatedFirst) {
  Loan();
  Type(kAmount, "20000");
  CtrlA({kF10, Char(' ')});
  EXPECT_EQ(ShownHere(kPayment), "  1,776.98");  // twice 888.4878868
  EXPECT_TRUE(shots_.Showed("Amount of regular payments: :  1,776.98"));
  EXPECT_TRUE(reporter_.messages.empty());
}

// Points changed in the dialog stay in the Pts cell and the screen's own APR follows
// them; the report's costs and extra cost never reach the screen.
TEST_F(AprDisclosureTest, PointsOfTheDialogStayOnTheScreen) {
  Loan();
  CtrlA({kDownKey, Char('1'), Char('0'), Char('0'), kDownKey, Char('5'), kEnterKey, kDownKey,
         kF10 /* accept */, Char(' ') /* closes the report */});
  EXPECT_TRUE(shots_.Showed("*18.4044         *  1,075.18         *  9,646.67       * 10,721.85         *"));
  EXPECT_EQ(ShownHere(kApr), "15.5818");
  EXPECT_EQ(ShownHere(kPayment), "    888.49");

  CtrlA({Char('3'), kF10, Char(' ')});
  EXPECT_TRUE(shots_.Showed("*17.4077         *  1,015.18         *  9,646.67       * 10,661.85         *"));
  EXPECT_EQ(ShownHere(kPoints), "3.000");
  EXPECT_EQ(ShownHere(kApr), "17.4077");
  EXPECT_EQ(State(kPayment), CellState::kComputed);
  EXPECT_TRUE(reporter_.messages.empty());
}

// A screen with no points gets 0 in the Pts cell (a default) and the report of the loan
// without points.
TEST_F(AprDisclosureTest, NoPointsOnTheScreen) {
  Loan(nullptr);
  CtrlA({kF10, Char(' ')});
  EXPECT_EQ(State(kPoints), CellState::kDefault);
  EXPECT_TRUE(shots_.Showed("*12.0071         *    715.18         *  9,946.67       * 10,661.85         *"));
}

TEST_F(AprDisclosureTest, ScreensWithoutALoanToDescribe) {
  CtrlA({});
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Insufficient data on screen - no APR can be calculated.");
  EXPECT_FALSE(shots_.Showed("Options for APR Report"));

  reporter_.messages.clear();
  Type(kAmount, "0");
  Type(kLoanDate, "1/15/26");
  Type(kRate, "12");
  Type(kFirst, "3/1/26");
  Type(kPeriods, "12");
  Type(kPayment, "100");
  Command(kScreenCalculate);
  reporter_.messages.clear();
  CtrlA({});
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Loan amount must be positive to compute APR.");
  EXPECT_FALSE(shots_.Showed("Options for APR Report"));
}

// CALC A: calculated, no dialog, no window; the report's APR kept for the script. On the
// 365 basis it is the screen's own APR cell too (17 actual days prepaid: 15.6753, worked
// with each payment discounted over its actual days / 365).
TEST_F(AprDisclosureTest, ScriptedReportKeepsItsApr) {
  struct Case {
    uint8_t basis;  // 1: 360, 0: 365
    double apr;
  };
  for (const Case c : {Case{1, 15.5818}, Case{0, 15.6753}}) {
    SCOPED_TRACE(c.basis);
    ResetCellStore();
    Paint(true);
    SettingsInForce().basis = c.basis;
    Loan();
    shots_.shots.clear();
    BeginKeyCommand();
    SetWorksheetFlag(kFlagCalcRequested);
    ASSERT_TRUE(ScriptedAprDisclosure());
    ASSERT_TRUE(ScriptedDisclosureApr().has_value());
    EXPECT_NEAR(*ScriptedDisclosureApr(), c.apr, 0.0001);
    EXPECT_EQ(ShownHere(kApr), FormatPercent(c.apr, 7));
    EXPECT_TRUE(shots_.shots.empty());  // nothing waited for a key
  }
}

}  // namespace
}  // namespace kvx
