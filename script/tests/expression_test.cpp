// The numeric and date expressions of scripts, as one table of texts over a few variables.
#include "script/expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fincore/dates.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

// Gives each test the same variables: an empty one, a number, several dates, an impossible date
// and an integer out of range. The order of creation matters, since the last test expects A right
// after TODAY_ and X.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsInForce();
    auto log = [this](std::string_view t) { logged.emplace_back(t); };
    vars.At(vars.FindOrCreate("X", log))->SetNumber(kScriptEmpty);
    vars.At(vars.FindOrCreate("A", log))->SetNumber(7);
    vars.At(vars.FindOrCreate("D", log))->SetDate(MakeDate(2024, 6, 15));
    vars.At(vars.FindOrCreate("D1", log))->SetDate(MakeDate(2024, 1, 1));
    vars.At(vars.FindOrCreate("D2", log))->SetDate(MakeDate(2024, 1, 31));
    vars.At(vars.FindOrCreate("Y99", log))->SetDate(MakeDate(1999, 1, 1));
    vars.At(vars.FindOrCreate("Y00", log))->SetDate(MakeDate(2000, 1, 1));
    vars.At(vars.FindOrCreate("ABCDEFGHIJ", log))->SetDate(MakeDate(2024, 3, 9));
    ScriptVar* bad = vars.At(vars.FindOrCreate("BAD", log));
    // Stored as it stands: the second member, 14, is the month that makes the date unusable.
    bad->SetDate(CalDate{31, 14, 124});
    ScriptVar* n = vars.At(vars.FindOrCreate("N", log));
    // The type must be set first. SetNumber keeps an integer type, but would otherwise hold 40000
    // as a currency value.
    n->type = ColumnType::kShortInt;
    n->SetNumber(40000);  // beyond 16 bits: stored empty
  }
  VariableTable vars;
  std::vector<std::string> logged;
};

TEST_F(ExpressionTest, NumericExpressions) {
  struct Case {
    const char* text;
    double want;
  };
  // Two special results are told apart. Division by zero and overflow give kScriptError, which
  // carries through a further +1, while an empty or unknown operand gives kScriptEmpty, even when
  // multiplied by 0. A missing last operand changes nothing, so "5+" is 5.
  const std::vector<Case> cases = {
      {"2+3*4", 14},       {"(1+2)*3", 9},       {"10/4-1", 1.5},
      {"2*3*4", 24},       {"1+2*3*4", 25},      {"-A", -7},
      {"5/0", kScriptError},  {"5/0+1", kScriptError}, {"X+1", kScriptEmpty},
      {"X+1+1", kScriptEmpty}, {"X*0", kScriptEmpty},  {"5+", 5},
      {"5+ 3", kScriptEmpty},  // the blank starts the operand, which names nothing
      {"1,234.5+1", 2}  /* commas part operands */, {"2*-3", -6},        {"((2+3)*(4-1))/5", 3},
      {"(2+3", 5},           // an open bracket ends at the text's end
      {"NOSUCH", kScriptEmpty}, {"Y99.Y", 99}, {"Y00.Y", 100},
      {"ABCDEFGHIJ.D", 9},   {"D.M", 6},          {"BAD.D", kScriptEmpty},
      {"N", kScriptEmpty},   {"1E400", kScriptError}, {"1E38*10", kScriptError},
      {"", 0},               {"12abc", kScriptEmpty},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvaluateExpression(c.text, vars), c.want) << c.text;
  // As a single operand, commas may group thousands, so "1,234.5" is one number; "1,23" is empty
  // because its last group has two digits.
  EXPECT_DOUBLE_EQ(EvaluateOperand("1,234.5", vars), 1234.5);
  EXPECT_DOUBLE_EQ(EvaluateOperand("1,23", vars), kScriptEmpty);
}

TEST_F(ExpressionTest, DateVariableWithoutPartIsItsDaySerial) {
  // The 360 basis of the built-in settings counts 30-day months.
  EXPECT_DOUBLE_EQ(EvaluateExpression("D2-D1", vars), 30);
  SettingsInForce().basis = 0;
  // Still 30 after the change of basis, because 1 to 31 January is 30 days by either count.
  EXPECT_DOUBLE_EQ(EvaluateExpression("D2-D1", vars), 30);
  EXPECT_DOUBLE_EQ(EvaluateExpression("D1", vars), Julian(MakeDate(2024, 1, 1)));
}

TEST_F(ExpressionTest, RandomIsFreshAndBelowOne) {
  // The start value of -1 keeps the first draw from counting as a change; after that one differing
  // pair among the 50 draws is enough.
  double previous = -1;
  bool changed = false;
  for (int i = 0; i < 50; ++i) {
    const double r = EvaluateOperand("RANDOM", vars);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    changed = changed || (previous >= 0 && r != previous);
    previous = r;
  }
  EXPECT_TRUE(changed);
}

TEST_F(ExpressionTest, DateExpressions) {
  struct Case {
    const char* text;
    CalDate start;
    bool date;
    // Compared only when date is true; in the refused rows it is a filler.
    CalDate want;
  };
  const CalDate jan1900 = MakeDate(1900, 1, 1);
  // Operands go by day, month, year. "D-0,6" takes 6 months from 15 June 2024 and gives 15
  // December 2023; 1.5 years count as 18 months and give 15 December 2025. Two-digit years turn at
  // 50: 49 is 2049 and 50 is 1950. "D2-D1" is a number of days, so it is refused as a date.
  const std::vector<Case> cases = {
      {"15,6,2024", jan1900, true, MakeDate(2024, 6, 15)},
      {"D+30", jan1900, true, MakeDate(2024, 7, 15)},
      {"D-0,6", jan1900, true, MakeDate(2023, 12, 15)},
      {"D+0,-6", jan1900, true, MakeDate(2023, 12, 15)},
      {"D+0,0,1.5", jan1900, true, MakeDate(2025, 12, 15)},
      {"D", jan1900, true, MakeDate(2024, 6, 15)},
      {"D2-D1", jan1900, false, jan1900},
      {"31,4,2024", jan1900, false, jan1900},
      {"29,2,2024", jan1900, true, MakeDate(2024, 2, 29)},
      {"1,1,49", jan1900, true, MakeDate(2049, 1, 1)},
      {"1,1,50", jan1900, true, MakeDate(1950, 1, 1)},
      {"1,,", MakeDate(2020, 5, 9), true, MakeDate(2020, 5, 1)},  // only the day given
      {"BAD+1", jan1900, false, jan1900},   // a month outside 1..12 is no date
      {"A+1", jan1900, false, jan1900},     // not a date variable
      {"2+3", jan1900, false, jan1900},
      {"D+0,0,200", jan1900, false, jan1900},
      {"D+99999", jan1900, false, jan1900},  // beyond the last date
  };
  for (const Case& c : cases) {
    // The evaluator takes parts left out from d and writes its result there, so each row works on
    // a fresh copy.
    CalDate d = c.start;
    EXPECT_EQ(EvaluateDateExpression(c.text, d, vars), c.date) << c.text;
    if (c.date) {
      EXPECT_EQ(d, c.want) << c.text;
    }
  }
}

TEST_F(ExpressionTest, VariableNamesAndTheTableLimit) {
  auto log = [this](std::string_view t) { logged.emplace_back(t); };
  // Both shorten to ABCDEFGH in upper case, so they share one number.
  EXPECT_EQ(vars.FindOrCreate("abcdefgh", log), vars.FindOrCreate("ABCDEFGHIJ", log));
  EXPECT_EQ(vars.FindOrCreate("A.B", log), 0);
  EXPECT_EQ(vars.FindOrCreate("9LIVES", log), 0);
  EXPECT_EQ(vars.FindOrCreate("BAD-NAME", log), 0);
  EXPECT_EQ(vars.FindOrCreate("TODAY_", log), kFirstVariable);
  while (vars.Count() < kMaxVariables) vars.FindOrCreate("V" + std::to_string(vars.Count()), log);
  // The names refused above gave 0 without a message; only a full table logs one.
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(vars.FindOrCreate("ONEMORE", log), 0);
  EXPECT_EQ(logged, std::vector<std::string>{"Too many variables"});
  // A full table still finds its old names: TODAY_ has slot 0, X slot 1 and A slot 2.
  EXPECT_EQ(vars.FindOrCreate("A", log), kFirstVariable + 2);
}

}  // namespace
}  // namespace kvx
