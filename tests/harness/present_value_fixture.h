// The present value screen on the headless console, with the worksheet the screen and table
// tests share: a single payment of 1,000 on 1/1/27 and 100 a month from 2/1/26 to 1/1/31
// rising 3 % a year, typed with Enter as a user does.
#pragma once
#include <gtest/gtest.h>

#include "files/actuarial_record.h"
#include "life/life_contingency.h"
#include "present_value/present_value_cells.h"
#include "present_value/present_value_screen.h"
#include "worksheet_screen_fixture.h"

namespace kvx {

class PresentValueScreenTest : public WorksheetScreenTest {
 protected:
  PresentValueScreenTest() : WorksheetScreenTest(kPVL, &RegisterPresentValueScreen) {}
  void SetUp() override {
    ResetActuarialInputs();
    TheActuarial() = ActuarialState{};
    WorksheetScreenTest::SetUp();
  }
  void TearDown() override {
    WorksheetScreenTest::TearDown();
    ResetLayout();
  }
  void Key(uint8_t ch, uint8_t scan) {
    con_.PushKey(ch, scan);
    HandleKey();
  }

  void TypePayments() {
    Type("1/1/27");
    Enter();
    EXPECT_EQ(At(), std::make_pair(kPvAmount + 0, 1)) << "an undetermined line goes on to its next cell";
    Type("1000");
    Enter();
    EXPECT_EQ(At(), std::make_pair(kPvDate + 0, 2)) << "a determined line goes down to the next date";
    ASSERT_TRUE(GoToCell(kPvFrom, 6, 0));
    Type("2/1/26");
    Enter();
    Type("1/1/31");
    Enter();
    Enter();  // PerYr keeps its 12
    Type("100");
    Enter();
    EXPECT_EQ(At(), std::make_pair(kPvFrom + 0, 2));
    ASSERT_TRUE(GoToCell(kPvCola, 6, 0));
    Type("3");
    Enter();
  }
};

}  // namespace kvx
