// Fill-in forms run headless on the real screens: the shipped form scripts with typed
// keys, and a table of small forms for the keys and the checks of the inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_runner.h"
#include "windows/key_codes.h"
#include "worksheet/cell_store.h"

namespace kvx {
namespace {

using Lines = std::vector<std::string>;

class ScriptFormsTest : public ScriptRunnerTest {
 protected:
  std::string Cells(int row, int first, int last) const { return con_.Buffer().RowText(row, first, last); }
  // The screen at the last wait before the form was left.
  std::vector<std::string> LastShot() const { return con_.shots.empty() ? std::vector<std::string>{} : con_.shots.back(); }
  std::string ShotCells(int row, int first, int last) const {
    const std::vector<std::string> s = LastShot();
    return s.empty() ? std::string() : s[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(first - 1),
                                                                              static_cast<size_t>(last - first + 1));
  }
};

// 243,400 at 5.25 % from 5 January 2026: 348, 360 and 240 monthly payments, one row each.
TEST_F(ScriptFormsTest, LoanPaymentsForSeveralTerms) {
  con_.Answer("243400\t5.25\t348");
  con_.AnswerKey(kKeyDown);
  con_.Answer("360");
  con_.AnswerKey(kKeyDown);
  con_.Answer("240C");
  con_.AnswerKey(FunctionKey(10));
  const ScriptRunOutcome out = RunShipped("FORMLOAN");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  const std::vector<std::string> s = LastShot();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[24], " Fill in the blanks.  Press letter <C> to calculate.  <F10> when done.          ");
  EXPECT_EQ(s[0].substr(0, 32), " LOAN PAYMENTS FOR SEVERAL TERMS");
  EXPECT_EQ(s[1].substr(0, 30), " Amount borrowed: 243400      ");
  EXPECT_EQ(ShotCells(6, 13, 24), "    1,363.29");
  EXPECT_EQ(ShotCells(7, 13, 24), "    1,344.06");
  EXPECT_EQ(ShotCells(8, 13, 24), "    1,640.14");
  EXPECT_EQ(ShotCells(9, 13, 24), "            ");
  EXPECT_EQ(ShotCells(6, 2, 4), "348");
  EXPECT_EQ(ShotCells(7, 2, 4), "360");
  EXPECT_EQ(ShotCells(8, 2, 4), "240");
  EXPECT_EQ(LineCount(8), 0);  // the amortization worksheet is empty again, as it was
  EXPECT_FALSE(Exists("B4SCRPT.AMZ"));
}

}  // namespace
}  // namespace kvx
