// The investment calculation on the worksheet model: the rate a plan earns, the one
// payment value it misses at a given rate, constant dollars and inflation, and the
// guarantee that the present value screen's lines and the settings are left exactly as
// they were. Expected figures are worked out here from the plain definitions (a payment
// A on D is worth A e^(delta t) at V), never through the code's own helpers.
#include "investment/investment_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "files/actuarial_record.h"
#include "files/packed_line.h"
#include "investment/investment_actuarial.h"
#include "investment/investment_screen.h"
#include "windows/attributes.h"
#include "worksheet/calc_frame.h"
#include "worksheet/screen_entry.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

struct Ymd {
  int y, m, d;
};
constexpr Ymd kNoDate{0, 0, 0};
constexpr double kNone = kEmptyNumber;

CalDate D(Ymd d) { return MakeDate(d.y, d.m, d.d); }

class InvestmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&console_);
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetCalcFlags();
    ResetActuarialInputs();
    SettingsInForce().basis = 1;  // 30/360 unless a test says otherwise
    SetColorDisplay(true);
    SetDrawnScreen(kINV);
    EnsureFixedLines(kINV);
  }
  void TearDown() override {
    ResetCalcFlags();
    InstallConsole(previous_);
  }

  // A single payment: block 16 (deposit) or 18 (withdrawal).
  static void Single(BlockId block, int line, Ymd date, double amount, bool constant = false) {
    const int shift = block == kInvWithdrawalSingles ? kInvWithdrawalOffset : 0;
    if (date.y != 0) WriteDate(line, kInvDate + shift, CellState::kInput, D(date));
    if (amount != kNone) WriteNumber(line, kInvAmount + shift, CellState::kInput, amount);
    if (constant) WriteChoice(line, kInvDollars + shift, CellState::kInput, kInvConstantDollars);
  }
  static void Stream(BlockId block, int line, Ymd from, Ymd through, int perYear, double amount,
                     bool constant = false) {
    const int shift = block == kInvWithdrawalStreams ? kInvWithdrawalOffset : 0;
    if (from.y != 0) WriteDate(line, kInvFrom + shift, CellState::kInput, D(from));
    if (through.y != 0) WriteDate(line, kInvThrough + shift, CellState::kInput, D(through));
    WriteNumber(line, kInvPerYear + shift, CellState::kInput, perYear);
    if (amount != kNone) WriteNumber(line, kInvStreamAmount + shift, CellState::kInput, amount);
    if (constant) WriteChoice(line, kInvStreamDollars + shift, CellState::kInput, kInvConstantDollars);
  }
  static void Rates(double interest, double inflation, Ymd constantDate) {
    if (interest != kNone) WriteNumber(1, kInvInterest, CellState::kDefault, interest);
    if (inflation != kNone) WriteNumber(1, kInvInflation, CellState::kRateFormThird, inflation);
    if (constantDate.y != 0) WriteDate(1, kInvConstantDate, CellState::kInput, D(constantDate));
  }
  static NumberRead Num(BlockId block, int line, ColumnId c) { return ReadNumber(block, line, c); }
  static DateRead Date(BlockId block, int line, ColumnId c) { return ReadDate(block, line, c); }
  static NumberRead Rate() { return ReadNumber(kInvRatesBlock, 1, kInvInterest); }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
  Console* previous_ = nullptr;
};

// 1,000 paid in and 1,100 taken out a year later: e^(delta t) = 1.1, t being one year on
// 30/360, 365/365.25 years on the 365 basis of the value screens, 365/360 on 365/360.
TEST_F(InvestmentTest, RateOfOneDepositAndOneWithdrawalOnEachBasis) {
  struct Case {
    uint8_t basis;
    double years;
  };
  const Case cases[] = {{1, 1.0}, {0, 365.0 / 365.25}, {2, 365.0 / 360.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.basis));
    ResetCellStore();
    EnsureFixedLines(kINV);
    SettingsInForce().basis = c.basis;
    Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
    Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, 1100);
    EXPECT_TRUE(CalculateInvestment(false));
    EXPECT_NEAR(Rate().value, std::log(1.1) / c.years, 1e-9);
    EXPECT_EQ(Rate().state, CellState::kComputed);
    if (c.basis == 0) {
      EXPECT_NEAR(Rate().value, 0.0953755, 5e-8) << "1 January 2026 to 1 January 2027";
    }
  }
  EXPECT_TRUE(reporter_.messages.empty());
}

// A computed rate is an unknown again for the next calculation: changing the withdrawal
// and calculating again solves afresh instead of keeping the old answer.
TEST_F(InvestmentTest, AComputedRateIsSolvedAgain) {
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, 1100);
  ASSERT_TRUE(CalculateInvestment(false));
  Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, 1210);
  ASSERT_TRUE(CalculateInvestment(false));
  EXPECT_NEAR(Rate().value, std::log(1.21), 1e-9);
}

// A CONSTANT withdrawal two years after the constant-dollars date at 3 % inflation is
// taken as A e^(2 ln 1.03) = 1.0609 A current dollars: against a deposit of the same A on
// the constant-dollars date the plan earns exactly the inflation.
TEST_F(InvestmentTest, ConstantDollarsAreScaledByInflation) {
  Rates(kNone, std::log(1.03), {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, {2028, 1, 1}, 1000, true);
  ASSERT_TRUE(CalculateInvestment(false));
  EXPECT_NEAR(Rate().value, std::log(1.0609) / 2, 1e-9);

  // At a given rate of 5 % a year the missing constant amount comes back in constant
  // dollars: 1,000 x 1.05^2 current, / 1.0609.
  WriteNumber(1, kInvInterest, CellState::kDefault, std::log(1.05));
  ClearCell(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset);
  ASSERT_TRUE(CalculateInvestment(false));
  const NumberRead a = Num(kInvWithdrawalSingles, 1, kInvAmount + kInvWithdrawalOffset);
  EXPECT_NEAR(a.value, 1102.5 / 1.0609, 1e-6);
  EXPECT_EQ(a.state, CellState::kComputed);
}

// Nothing to balance (money only paid in), or more than one value missing: nothing is
// solved, and the calculate key says what it would have found.
TEST_F(InvestmentTest, DepositsOnlyOrTwoUnknownsSolveNothingAndSaySo) {
  const auto calculateKey = [] {
    SetCalculateKeyPressed(true);
    const bool ok = CalculateInvestment(false);
    SetCalculateKeyPressed(false);
    return ok;
  };
  const auto said = [&](const char* what) {
    const std::vector<std::string> messages = reporter_.messages;
    reporter_.messages.clear();
    BeginKeyCommand();
    return messages == std::vector<std::string>{"Insufficient data on screen - no " + std::string(what) +
                                                " can be calculated."};
  };
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Stream(kInvDepositStreams, 1, {2026, 2, 1}, {2026, 12, 1}, 12, 100);
  EXPECT_FALSE(calculateKey());
  EXPECT_EQ(Rate().state, CellState::kEmpty);
  EXPECT_TRUE(said("rate"));

  Rates(std::log(1.1), kNone, kNoDate);
  Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, kNone);
  Single(kInvWithdrawalSingles, 2, {2028, 1, 1}, kNone);
  EXPECT_FALSE(calculateKey());
  EXPECT_EQ(Num(kInvWithdrawalSingles, 1, 92).state, CellState::kEmpty);
  EXPECT_EQ(Num(kInvWithdrawalSingles, 2, 92).state, CellState::kEmpty);
  EXPECT_TRUE(said("amount"));

  // The unknown rate is one more unknown beside a missing payment.
  ClearCell(kInvRatesBlock, 1, kInvInterest);
  Single(kInvWithdrawalSingles, 2, {2028, 1, 1}, 1210);
  EXPECT_FALSE(calculateKey());
  EXPECT_EQ(Rate().state, CellState::kEmpty);
  EXPECT_TRUE(said("rate"));

  // Enter on a line still being filled in says nothing, nor does a recalculation that is
  // not the calculate key (a merge, a script).
  EXPECT_TRUE(CalculateInvestment(true));
  EXPECT_TRUE(CalculateInvestment(false));
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(InvestmentTest, EmptyRatesLineGetsItsDefaults) {
  ClearCell(kInvRatesBlock, 1, kInvInflation);
  FindCell(kInvRatesBlock, 1, kInvConstantDate)->state = CellState::kEmpty;
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, 1100);
  ASSERT_TRUE(CalculateInvestment(false));
  EXPECT_EQ(Num(kInvRatesBlock, 1, kInvInflation).state, CellState::kDefault);
  EXPECT_EQ(Num(kInvRatesBlock, 1, kInvInflation).value, 0);
  EXPECT_EQ(Date(kInvRatesBlock, 1, kInvConstantDate).state, CellState::kDefault);
  EXPECT_TRUE(ValidMonth(Date(kInvRatesBlock, 1, kInvConstantDate).date));
}

// The monthly factor of 30/360 at continuous rate d: the value at V of 1 paid k months on.
double Months(double d, int k) { return std::exp(-d * k / 12.0); }
double Annuity(double d, int first, int count) {
  double s = 0;
  for (int k = first; k < first + count; ++k) s += Months(d, k);
  return s;
}

// One payment value missing at a given rate of ln 1.1 (30/360): each row leaves one cell
// of a withdrawal line empty against a deposit of 10,000 on 1 January 2026, and the
// answer is what balances the plan.
TEST_F(InvestmentTest, TheOneMissingPaymentValue) {
  const double d = std::log(1.1);
  const double monthly = 10000 / Annuity(d, 1, 24);  // 24 payments from February 2026
  struct Case {
    const char* name;
    bool periodic;
    Ymd date, from, through;
    double amount;
    ColumnId column;  // the deposit-block column of the answer
    double expected;  // amount, or the expected date's month count from January 2026
  };
  const Case cases[] = {
      {"single amount", false, {2027, 1, 1}, kNoDate, kNoDate, kNone, kInvAmount, 11000},
      {"single date", false, kNoDate, kNoDate, kNoDate, 12100, kInvDate, 24},
      {"stream amount", true, kNoDate, {2026, 2, 1}, {2028, 1, 1}, kNone, kInvStreamAmount, monthly},
      {"stream through", true, kNoDate, {2026, 2, 1}, kNoDate, monthly, kInvThrough, 24},
      {"stream from", true, kNoDate, kNoDate, {2028, 1, 1}, monthly, kInvFrom, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    EnsureFixedLines(kINV);
    Rates(d, kNone, {2026, 1, 1});
    Single(kInvDepositSingles, 1, {2026, 1, 1}, 10000);
    const BlockId block = c.periodic ? kInvWithdrawalStreams : kInvWithdrawalSingles;
    if (c.periodic) Stream(block, 1, c.from, c.through, 12, c.amount);
    else Single(block, 1, c.date, c.amount);
    ASSERT_TRUE(CalculateInvestment(false)) << (reporter_.messages.empty() ? "" : reporter_.messages.back());
    const ColumnId column = c.column + kInvWithdrawalOffset;
    if (ColumnInfo(column).type == ColumnType::kDate) {
      const DateRead got = Date(block, 1, column);
      EXPECT_EQ(got.state, CellState::kComputed);
      CalDate want = MakeDate(2026, 1, 1);
      want.year = static_cast<uint8_t>(want.year + static_cast<int>(c.expected) / 12);
      want.month = static_cast<uint8_t>(1 + static_cast<int>(c.expected) % 12);
      // A single date is found to within a day or so; stream dates lie on the schedule.
      const int slack = c.periodic ? 0 : 2;
      EXPECT_LE(std::abs(Julian(got.date) - Julian(want)), slack);
      EXPECT_EQ(Num(block, 1, (c.periodic ? kInvStreamAmount : kInvAmount) + kInvWithdrawalOffset).state,
                CellState::kInput)
          << "an exact amount stays as typed";
    } else {
      const NumberRead got = Num(block, 1, column);
      EXPECT_EQ(got.state, CellState::kComputed);
      EXPECT_NEAR(got.value, c.expected, 1e-6);
    }
  }
  EXPECT_TRUE(reporter_.messages.empty());
}

// A stream whose last date is found ends on its schedule: the amount that balances on
// that date replaces the one entered when they differ by more than a cent (state Default).
TEST_F(InvestmentTest, AFoundDateKeepsTheAmountThatBalances) {
  const double d = std::log(1.1);
  const double deposit = 100 * Annuity(d, 1, 24) + 30;  // not a whole number of payments
  Rates(d, kNone, {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, deposit);
  Stream(kInvWithdrawalStreams, 1, {2026, 2, 1}, kNoDate, 12, 100);
  ASSERT_TRUE(CalculateInvestment(false));
  EXPECT_EQ(Date(kInvWithdrawalStreams, 1, 95).date, MakeDate(2028, 1, 1));
  const NumberRead used = Num(kInvWithdrawalStreams, 1, 97);
  EXPECT_EQ(used.state, CellState::kDefault);
  EXPECT_NEAR(used.value, deposit / Annuity(d, 1, 24), 1e-6);
}

// Constant dollars whose conversion date is the unknown: a withdrawal of constant 1,000 x
// (1.1/1.03)^2 is worth 1,000 today when taken out two years on at 10 % interest and 3 %
// inflation; a CONSTANT monthly stream of 100 whose From is missing starts where its value
// matches the deposit.
TEST_F(InvestmentTest, ConstantLinesWhoseDateIsTheUnknown) {
  const double d = std::log(1.1), i = std::log(1.03);
  Rates(d, i, {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, kNoDate, 1000 * std::pow(1.1 / 1.03, 2), true);
  ASSERT_TRUE(CalculateInvestment(false)) << (reporter_.messages.empty() ? "" : reporter_.messages.back());
  EXPECT_LE(std::abs(Julian(Date(kInvWithdrawalSingles, 1, 91).date) - Julian(MakeDate(2028, 1, 1))), 2);

  // Twelve payments from January 2027, each 100 e^(i t) current dollars discounted at d.
  ResetCellStore();
  EnsureFixedLines(kINV);
  Rates(d, i, {2026, 1, 1});
  double deposit = 0;
  for (int k = 12; k < 24; ++k) deposit += 100 * std::exp((i - d) * k / 12.0);
  Single(kInvDepositSingles, 1, {2026, 1, 1}, deposit);
  Stream(kInvWithdrawalStreams, 1, kNoDate, {2027, 12, 1}, 12, 100, true);
  ASSERT_TRUE(CalculateInvestment(false)) << (reporter_.messages.empty() ? "" : reporter_.messages.back());
  EXPECT_EQ(Date(kInvWithdrawalStreams, 1, 94).date, MakeDate(2027, 1, 1));
  EXPECT_EQ(Num(kInvWithdrawalStreams, 1, 97).state, CellState::kInput);
}

// A CONSTANT stream grows continuously with inflation whatever the COLA month setting
// says: with the setting on January (steps once a year) the rate is still the one of
// continuous growth, and the setting itself is left alone.
TEST_F(InvestmentTest, ConstantStreamsGrowContinuously) {
  SettingsInForce().colaMonth = 1;
  const double d = std::log(1.08), i = std::log(1.03);
  Rates(d, i, {2026, 1, 1});
  // Monthly from February 2026 for two years: payment k is 100 e^(i k/12) current dollars.
  double deposit = 0;
  for (int k = 1; k <= 24; ++k) deposit += 100 * std::exp((i - d) * k / 12.0);
  Single(kInvDepositSingles, 1, {2026, 1, 1}, deposit);
  Stream(kInvWithdrawalStreams, 1, {2026, 2, 1}, {2028, 1, 1}, 12, kNone, true);
  ASSERT_TRUE(CalculateInvestment(false));
  EXPECT_NEAR(Num(kInvWithdrawalStreams, 1, 97).value, 100, 1e-6);
  EXPECT_EQ(SettingsInForce().colaMonth, 1);
}

// Preparation: a stream's From must come before its Through; a Through off the schedule
// moves back to the last payment date on or before it.
TEST_F(InvestmentTest, StreamsAreCheckedAndPutOnTheirSchedule) {
  Stream(kInvDepositStreams, 1, {2026, 1, 15}, {2026, 12, 31}, 12, 100);
  EXPECT_TRUE(CalculateInvestment(true));  // Enter: nothing to balance yet, and nothing said
  const DateRead through = Date(kInvDepositStreams, 1, kInvThrough);
  EXPECT_EQ(through.date, MakeDate(2026, 12, 15));
  EXPECT_EQ(through.state, CellState::kDefault);

  Stream(kInvWithdrawalStreams, 1, {2027, 6, 1}, {2027, 1, 1}, 12, 100);
  EXPECT_FALSE(CalculateInvestment(false));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kInvOutOfOrder);
}

// A missing amount next to a given zero cannot be solved: the zero cell is pointed at,
// with no message.
TEST_F(InvestmentTest, AZeroAmountOnTheUnknownLineIsPointedAt) {
  Rates(std::log(1.1), kNone, {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, kNoDate, 0);
  EXPECT_FALSE(CalculateInvestment(false));
  EXPECT_TRUE(reporter_.messages.empty());
  ASSERT_EQ(reporter_.cellErrors.size(), 1u);
  EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(92, 1));
}

// Enter moves on: to the next cell, from a block's last column to the next line's first,
// and from the last visible row of a single-payment block into the periodic block.
TEST_F(InvestmentTest, EnterMovesTheCursorOn) {
  struct Case {
    InvCursor at;
    std::pair<int, int> to;
  };
  const Case cases[] = {
      {{81, 1}, {82, 1}}, {{83, 1}, {81, 2}}, {{83, 6}, {84, 1}}, {{88, 2}, {84, 3}},
      {{88, 6}, {84, 6}}, {{93, 6}, {94, 1}}, {{101, 1}, {102, 1}}, {{103, 1}, {101, 1}},
  };
  for (const Case& c : cases) {
    reporter_.cursorMoves.clear();
    CalculateInvestment(true, c.at);
    ASSERT_EQ(reporter_.cursorMoves.size(), 1u);
    EXPECT_EQ(reporter_.cursorMoves[0], c.to) << c.at.column << "/" << c.at.line;
  }
}

// ---- what the investment screen must never touch ----------------------------------------

// The present value screen's lines as its files would store them, its layout and its
// actuarial record, and the settings record's bytes.
std::vector<uint8_t> UntouchedBytes() {
  std::vector<uint8_t> out;
  const CatalogueLayout layout = CurrentLayout();
  out.push_back(layout.variableRate);
  const auto lines = [&](BlockId block, const BlockLines& b) {
    out.push_back(static_cast<uint8_t>(b.lines.size()));
    out.push_back(static_cast<uint8_t>(b.offset));
    for (const LineRecord& l : b.lines) {
      uint8_t packed[kMaxPackedLine] = {};
      PackLine(block, layout, l, packed);
      out.insert(out.end(), packed, packed + kMaxPackedLine);
      for (int32_t w : l.workInt) out.push_back(static_cast<uint8_t>(w));
    }
  };
  for (BlockId b = 1; b <= 4; ++b) lines(b, TheCellStore().Block(b));
  lines(3, TheCellStore().HeldRateTable());
  const ActuarialRecord& record = ActuarialInputs(kPVL);
  out.insert(out.end(), record.bytes.begin(), record.bytes.end());
  const auto* settings = reinterpret_cast<const uint8_t*>(&SettingsInForce());
  out.insert(out.end(), settings, settings + sizeof(SettingsRecord));
  return out;
}

class InvestmentLeavesOthersAlone : public InvestmentTest {
 protected:
  void SetUp() override {
    InvestmentTest::SetUp();
    SettingsInForce().colaMonth = 7;
    // A present value worksheet: a payment, a stream and a valuation line.
    WriteDate(1, 1, CellState::kInput, MakeDate(2026, 3, 1));
    WriteNumber(1, 2, CellState::kInput, 5000);
    WriteDate(1, 4, CellState::kInput, MakeDate(2026, 4, 1));
    WriteDate(1, 5, CellState::kInput, MakeDate(2030, 4, 1));
    WriteNumber(1, 7, CellState::kInput, 250);
    WriteNumber(1, 8, CellState::kInput, 0.02);
    WriteDate(1, 10, CellState::kInput, MakeDate(2026, 1, 1));
    WriteNumber(1, 11, CellState::kDefault, 0.05);
    FindLine(1, 1)->mark = 2;
    before_ = UntouchedBytes();
  }
  std::vector<uint8_t> before_;
};

TEST_F(InvestmentLeavesOthersAlone, AfterACalculationAStopAndAnEsc) {
  Rates(kNone, std::log(1.03), {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Stream(kInvWithdrawalStreams, 1, {2026, 2, 1}, {2027, 1, 1}, 12, 95, true);
  ASSERT_TRUE(CalculateInvestment(false));
  ASSERT_EQ(Rate().state, CellState::kComputed);
  EXPECT_EQ(UntouchedBytes(), before_) << "after a calculation";

  Stream(kInvDepositStreams, 1, {2027, 6, 1}, {2027, 1, 1}, 12, 100);
  ASSERT_FALSE(CalculateInvestment(false));
  EXPECT_EQ(UntouchedBytes(), before_) << "after a stopped calculation";
  BeginKeyCommand();

  // Ctrl-A with everything settled asks whether to seek a POD amount; Esc ends it.
  BlankLine(kInvDepositStreams, 1);
  WriteNumber(1, kInvInterest, CellState::kDefault, 0.05);
  reporter_.answers = {YesNo::kEsc};
  const InvPodResult pod = CalculateInvestmentActuarial();
  EXPECT_FALSE(pod.shown);
  ASSERT_EQ(reporter_.questions.size(), 1u);
  EXPECT_EQ(reporter_.questions[0], kInvOnlyPod);
  EXPECT_EQ(UntouchedBytes(), before_) << "after an Esc";
}

// Ctrl-A with one value missing opens the actuarial dialog; Esc there cancels it and the
// weighting stays off.
TEST_F(InvestmentLeavesOthersAlone, AfterEscInTheActuarialDialog) {
  Rates(0.05, kNone, {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, 1000);
  Single(kInvWithdrawalSingles, 1, {2027, 1, 1}, kNone);
  console_.PushKey(27, 1);
  const InvPodResult pod = CalculateInvestmentActuarial();
  EXPECT_FALSE(pod.shown);
  EXPECT_FALSE(TheActuarial().weighting);
  EXPECT_EQ(console_.PendingEvents(), 0u) << "the dialog read the Esc";
  EXPECT_EQ(Num(kInvWithdrawalSingles, 1, 92).state, CellState::kEmpty);
  EXPECT_EQ(UntouchedBytes(), before_);
}

// A solve that stops in the middle (an open stream of withdrawals can never be balanced at
// a rate below its growth) leaves the other screen alone as well.
TEST_F(InvestmentLeavesOthersAlone, AfterASolveThatStops) {
  Rates(0.02, std::log(1.03), {2026, 1, 1});
  Single(kInvDepositSingles, 1, {2026, 1, 1}, kNone);
  Stream(kInvWithdrawalStreams, 1, {2026, 2, 1}, kNoDate, 12, 100, true);
  WriteDate(1, kInvThrough + kInvWithdrawalOffset, CellState::kInput, kOpenDate);
  EXPECT_FALSE(CalculateInvestment(false));
  EXPECT_FALSE(reporter_.messages.empty());
  EXPECT_EQ(UntouchedBytes(), before_);
}

}  // namespace
}  // namespace kvx
