#include "calculator/adding_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fincore/dates.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr CalDate kToday = MakeDate(2026, 1, 5);

// Keys as the user strikes them, split into entries the way the line editor ends them:
// digits and "." build the entry; an operator, "=", "%" or M, R, T ends it.
AddingMachine Strike(std::string_view keys, CalcValue start = {}, CalcValue memory = {}) {
  AddingMachine m(start, memory);
  std::string typed;
  for (char c : keys) {
    if ((c >= '0' && c <= '9') || c == '.') {
      typed += c;
    } else if (c == '%') {
      m.Enter(typed + "%", '%', kToday);
      typed.clear();
    } else if (c == 'M' || c == 'R' || c == 'T') {
      m.Enter("", c, kToday);
      typed.clear();
    } else if (c != ' ') {
      m.Enter(typed, c, kToday);
      typed.clear();
    }
  }
  return m;
}

// The last result line on the tape ("" when there is none).
std::string LastResult(const AddingMachine& m) {
  const std::vector<std::string>& tape = m.Tape();
  for (auto it = tape.rbegin(); it != tape.rend(); ++it)
    if (it->rfind("  =", 0) == 0) return *it;
  return "";
}

bool OnTape(const AddingMachine& m, std::string_view line) {
  for (const std::string& l : m.Tape())
    if (l == line) return true;
  return false;
}

class AddingMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsInForce(); }
};

TEST_F(AddingMachineTest, KeySequencesGiveTheirResultLines) {
  struct Case {
    const char* keys;
    const char* result;
  } cases[] = {
      {"12+3=", "  =     15.0000"},
      {"1500*2=", "  =    3,000.00"},
      {"200+5%", "  =      210.00"},
      {"200-5%", "  =      190.00"},
      {"200*5%", "  =     10.0000"},
      {"5*0/2=", "  =         0.0"},
      {"0-2^3=", "  =     -8.0000"},
      {"0-2^2=", "  =      4.0000"},
      {"0^0=", "  =      1.0000"},
      {"2^10=", "  =    1,024.00"},
      {"5/0=", "  =      5.0000"},
      {"10^100=", "  =     10.0000"},
      {"10000000000*10000000000=", "  =         0.0"},
      {"1/1000000=", "  =1.0000000E-6"},
      {"6x7=", "  =     42.0000"},
      {"6X7=", "  =     42.0000"},
      {"12+-3=", "  =      9.0000"},  // an operator keyed alone corrects the one before
      {"1.31.24-1.1.24=", "  =     30.0000"},
      {"1.31.24+30=", "  = 3/ 1/24    "},
      {"1.31.24-1=", "  = 1/30/24    "},
      {"3.1.24-2.1.24=", "  =     29.0000"},
      {"3.1.23-2.1.23=", "  =     28.0000"},
      {"1.1.25-1.1.24=", "  =      366.00"},
      {"12.31.24-1.1.24=", "  =      365.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(LastResult(Strike(c.keys)), c.result) << c.keys;
}

TEST_F(AddingMachineTest, TapeReadsLikeAnAddingMachine) {
  const AddingMachine m = Strike("1500+200=");
  EXPECT_EQ(m.Tape(), (std::vector<std::string>{"", "   1500", " + 200", "  =    1,700.00", "   "}));
  // Division shows its own sign; an operator keyed alone replaces the echo of the one before.
  EXPECT_EQ(Strike("8/").Tape().back(), " \xF6 ");
  EXPECT_EQ(Strike("8/*").Tape().back(), " * ");
  // A text that gives no operand stays on the tape and computes nothing.
  const AddingMachine bad = Strike("7*1.2.3*2=");
  EXPECT_TRUE(OnTape(bad, " * 1.2.3"));
  EXPECT_EQ(LastResult(bad), "  =     14.0000");
  // The tape keeps its last eleven lines.
  EXPECT_EQ(Strike("1+1+1+1+1+1+1+1+1+1=").Tape().size(), static_cast<size_t>(kTapeRows));
}

TEST_F(AddingMachineTest, ErrorsAndOverflowsKeepOrResetTheAccumulator) {
  const AddingMachine byZero = Strike("5/0=");
  EXPECT_TRUE(OnTape(byZero, "     ERROR"));
  EXPECT_EQ(byZero.Accumulator().value, 5.0);
  const AddingMachine big = Strike("10^100=");
  EXPECT_TRUE(OnTape(big, "    OVERFLOW"));
  EXPECT_EQ(big.Accumulator().value, 10.0);
  const AddingMachine huge = Strike("10000000000*10000000000=");
  EXPECT_TRUE(OnTape(huge, "    OVERFLOW"));
  EXPECT_EQ(huge.Accumulator().value, 0.0);
  // A negative base takes only whole exponents; zero takes no negative one.
  const AddingMachine root = Strike("0-8^.5=");
  EXPECT_TRUE(OnTape(root, "     ERROR"));
  EXPECT_EQ(root.Accumulator().value, -8.0);
  const AddingMachine inverse = Strike("^R=", {}, CalcValue{-1.0, false});
  EXPECT_TRUE(OnTape(inverse, "     ERROR"));
  EXPECT_EQ(inverse.Accumulator().value, 0.0);
  for (const AddingMachine& m : {byZero, big, huge, root, inverse})
    for (const std::string& line : m.Tape()) {
      EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
}

TEST_F(AddingMachineTest, DatesAddDaysAndSubtractToDays) {
  const CalcValue loanDate{static_cast<double>(Julian(MakeDate(2026, 2, 5))), true};
  const AddingMachine m = Strike("+30=", loanDate);
  EXPECT_EQ(m.Tape()[1], "  = 2/ 5/26    ");  // the start value is the first result line
  EXPECT_TRUE(OnTape(m, " + 30"));
  EXPECT_EQ(LastResult(m), "  = 3/ 7/26    ");
  EXPECT_TRUE(m.Accumulator().isDate);
  // Date less a date is days, whatever day basis is set: the calendar counts actual days.
  for (uint8_t basis : {0, 1, 2}) {
    SettingsInForce().basis = basis;
    EXPECT_EQ(Strike("3.1.24-2.1.24=").Accumulator(), (CalcValue{29.0, false}));
  }
  // Dates are read only where they can be added or taken off.
  EXPECT_EQ(Strike("2*1.1.24=").Accumulator().value, 2.0);
  // A day number no date has is a number.
  EXPECT_EQ(LastResult(Strike("-5=", CalcValue{3.0, true})), "  =     -2.0000");
}

TEST_F(AddingMachineTest, MemoryRecallAndToday) {
  // M stores the accumulator, but never a 0 over what the memory holds.
  EXPECT_EQ(Strike("12+3=M").Memory(), (CalcValue{15.0, false}));
  EXPECT_EQ(Strike("M", {}, CalcValue{5.0, false}).Memory(), (CalcValue{5.0, false}));
  // R writes the memory on the entry line and uses it as the operand.
  const AddingMachine recall = Strike("100+R", {}, CalcValue{1500.0, false});
  EXPECT_TRUE(OnTape(recall, " +     1,500.00"));
  EXPECT_EQ(LastResult(recall), "  =    1,600.00");
  // T makes the accumulator today's date and computes nothing else.
  const AddingMachine today = Strike("7+T+1=");
  EXPECT_TRUE(OnTape(today, " +  1/ 5/26"));
  EXPECT_EQ(LastResult(today), "  = 1/ 6/26    ");
}

}  // namespace
}  // namespace kvx
