// The present value screen as a user types it: keys through the key loop into the cells,
// Enter moving along the lines, C calculating, compared with golden snapshots of a
// fixed-rate, a variable-rate and an actuarial worksheet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "present_value_fixture.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "files/actuarial_record.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "life/life_contingency.h"
#include "life/life_table_file.h"
#include "present_value/present_value_cells.h"
#include "present_value/present_value_screen.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/rate_columns.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

using PresentValueScreen = PresentValueScreenTest;

// At a 5 % yield on the 360-day basis the single payment a year away is worth
// 1,000 / 1.05 = 952.38; the stream's 60 payments, rising 3 % on each anniversary, are
// worth 5,625.65 (the sum over k = 1..60 of 100 x 1.03^((k-1) div 12) x 1.05^(-k/12)).
// The word over the second rate column stands on the heading row, in the frame's place.
TEST_F(PresentValueScreen, FixedRateWorksheetCalculates) {
  TypePayments();
  ASSERT_TRUE(GoToCell(kPvAsOf, 20, 0));
  Type("1/1/26");
  ASSERT_TRUE(GoToCell(kPvYield, 20, 0));
  Type("5");
  Type("C");
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::vector<std::string> golden = {
      "################################################################################",
      "# Single Payments:             # Periodic Payments:                            #",
      "# Date     Amount      Value   # From    Through PerYr  Amount  COLA%  Value   #",
      "################################################################################",
      "# 1/ 1/27#  1,000.00#    952.38# 2/ 1/26# 1/ 1/31#12#   100.00#3.000#  5,625.65#",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "################################################################################",
      "#                       True    Loan                                           #",
      "#              As of    Rate %  Rate %  Yield %  Value                         #",
      "#            ##############################################                    #",
      "#  Present   # 1/ 1/26# 4.8790# 4.8889# 5.0000#   6,578.03#                    #",
      "#   Value    #        #       #       #       #           #                    #",
      "#            #        #       #       #       #           #                    #",
      "#            ##############################################                    #",
      "################################################################################",
  };
  EXPECT_EQ(Rows(con_, 2, 24), golden);
  EXPECT_EQ(CellImageOf(kPvValuationBlock, 1, kPvLineValue).look, CellState::kComputed);
  EXPECT_EQ(CellImageOf(kPvStreamBlock, 1, kPvStreamValue).look, CellState::kComputed);

  // The total typed back with the rate blanked: the rate is found again.
  ASSERT_TRUE(GoToCell(kPvLineValue, 20, 0));
  Type("6578.03");
  ASSERT_TRUE(GoToCell(kPvYield, 20, 0));
  Type("?");
  Type("C");
  // The total is kept to the cent, so the yield comes back to within a few millionths.
  EXPECT_NEAR(ShownRate(1, kPvYield, ReadNumber(kPvValuationBlock, 1, kPvYield).value), 0.05, 2e-6)
      << Rows(con_, 20, 20)[0];
}

// The rate table: 5 % (true) from the start and 10 % from 1/1/27; the total at 1/1/26
// discounts the single payment by e^-0.05 = 951.23 and each payment of the stream through
// both periods (the same sum with e^-(0.05 + 0.10 (t - 1)) past the first year: 5,190.38).
TEST_F(PresentValueScreen, VariableRateWorksheetCalculates) {
  TypePayments();
  Type("V");
  ASSERT_TRUE(VariantOn(kPVL));
  EXPECT_EQ(ReadDate(kPvValuationBlock, 1, kPvAsOf).date, kRateListStart);
  ASSERT_TRUE(GoToCell(kPvTrueRate, 17, 0));
  Type("5");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kPvAsOf + 0, 2));
  Type("1/1/27");
  Enter();
  Type("10");
  ASSERT_TRUE(GoToCell(kPvTotalAsOf, 21, 0));
  Type("1/1/26");
  Type("C");
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::vector<std::string> golden = {
      "################################################################################",
      "# Single Payments:             # Periodic Payments:                            #",
      "# Date     Amount      Value   # From    Through PerYr  Amount  COLA%  Value   #",
      "################################################################################",
      "# 1/ 1/27#  1,000.00#    951.23# 2/ 1/26# 1/ 1/31#12#   100.00#3.000#  5,190.38#",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "#        #          #          #        #        #  #         #     #          #",
      "################################################################################",
      "#  Effective True    Loan                                                      #",
      "#    Date    Rate %  Rate %  Yield %             Value computed with           #",
      "#  ##################################            rate table at left:           #",
      "#  #   XX   # 5.0000# 5.0104# 5.1271#                                          #",
      "#  # 1/ 1/27#10.0000#10.0418#10.5171#               Interest                   #",
      "#  #        #       #       #       #       As of  Computation  Total value    #",
      "#  #        #       #       #       #     #################################    #",
      "#  #        #       #       #       #     # 1/ 1/26#COMPOUND#     6,141.61#    #",
      "#  #        #       #       #       #     #################################    #",
      "#  ##################################                                          #",
      "################################################################################",
  };
  EXPECT_EQ(Rows(con_, 2, 24), golden);
  EXPECT_EQ(CellImageOf(kPvTotalBlock, 1, kPvTotalValue).look, CellState::kComputed);
}

// Ctrl-A with one life: the dialog takes the date of birth, F10 weighs each payment by the
// chance that the person lives to it. The table gives q = 0.02 a year from age 70: alive
// at 75 with 1 - 0.02 (75 - 70.011) = 0.90022 from age 70.011 on Today, straight between;
// the single payment at 71 keeps 0.98022 of its 952.38.
TEST_F(PresentValueScreen, ActuarialWorksheetWeighsThePayments) {
  char tmpl[] = "/tmp/kvx-pvl-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = std::string(tmpl) + "/";
  {
    std::ofstream f(dir + "MALE.ACT");
    f << "Test mortality\r\n0 0.001\r\n70 0.02\r\n75 0.05\r\n100 1\r\n";
  }
  SetLifeTableDirectory(dir);
  TypePayments();
  ASSERT_TRUE(GoToCell(kPvAsOf, 20, 0));
  Type("1/1/26");
  ASSERT_TRUE(GoToCell(kPvYield, 20, 0));
  Type("5");
  // Ctrl-A; the date of birth 1/1/56 (age 70 on Today, 1/5/26); F10; a key after the results.
  con_.PushKey(1, 0x1E);
  con_.PushText("1/1/56");
  con_.PushExtended(0x44);
  con_.PushChar(' ');
  HandleKey();
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  EXPECT_FALSE(TheActuarial().weighting) << "the weighting lasts only for its calculation";
  const std::vector<std::string> golden = {
      "# 1/ 1/27#  1,000.00#    933.54# 2/ 1/26# 1/ 1/31#12#   100.00#3.000#  5,345.71#",
      "#  Present   # 1/ 1/26# 4.8790# 4.8889# 5.0000#   6,279.26#                    #",
  };
  EXPECT_EQ(Rows(con_, 6, 6)[0], golden[0]);
  EXPECT_EQ(Rows(con_, 20, 20)[0], golden[1]);
  std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace kvx
