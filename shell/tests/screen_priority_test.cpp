#include "shell/screen_priority.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(ScreenPriorities, ScreenCommandTargetWins) {
  ScreenPriorities p;
  p.Leave(4, 1, false, 0);
  EXPECT_EQ(p.Next(4), 1);
}

TEST(ScreenPriorities, LeaveSkipsScreenOnlyPassedThrough) {
  ScreenPriorities p;
  // AMZ used for a while, then PVL glanced at for two seconds, then Alt-L.
  p.Leave(4, 1, false, 5000);
  p.Leave(1, 0, false, 200);
  EXPECT_EQ(p.Next(1), 4);
  // A screen shown for just over three seconds counts as used.
  p.Leave(4, 3, false, 301);
  p.Leave(3, 0, false, 100);
  EXPECT_EQ(p.Next(3), 4);
}

TEST(ScreenPriorities, ChangedScreenCountsAsUsedHoweverBrief) {
  ScreenPriorities p;
  p.Leave(4, 2, false, 9000);
  p.Leave(2, 5, true, 10);  // CHR changed quickly
  p.Leave(5, 0, false, 10);
  EXPECT_EQ(p.Next(5), 2);
}

TEST(ScreenPriorities, ManyAlternatingSwitchesKeepRouting) {
  // Two hundred switches would wrap an 8-bit counter several times over.
  ScreenPriorities p;
  int current = 4;
  for (int i = 0; i < 200; ++i) {
    int target = current == 4 ? 1 : 4;
    p.Leave(current, target, false, 1000);
    ASSERT_EQ(p.Next(current), target) << "switch " << i;
    current = target;
  }
  // Alt-L from the current screen goes back to the other one used.
  p.Leave(current, 0, false, 1000);
  EXPECT_EQ(p.Next(current), current == 4 ? 1 : 4);
}

TEST(ScreenPriorities, NoHistoryTakesTheNextScreen) {
  ScreenPriorities p;
  EXPECT_EQ(p.Next(3), 4);
  EXPECT_EQ(p.Next(6), 1);
}

}  // namespace
}  // namespace kvx
