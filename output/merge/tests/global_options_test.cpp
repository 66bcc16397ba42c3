/*
 * Drives the global options dialog with queued keys and checks the help topics, the texts, the
 * messages and the files left behind. The keys are pushed before GlobalOptions runs, in the order
 * in which the dialog, the mask field and the table options read them.
 */
#include "merge/global_options.h"

#include <gtest/gtest.h>

#include "merge_fixture.h"
#include "tables/table_options.h"
#include "windows/key_codes.h"
#include "worksheet/topic_help.h"

namespace kvx {
namespace {

// A static outside the fixture, so the help hook can record topics without capturing anything.
std::vector<std::string>& Topics() {
  static std::vector<std::string> topics;
  return topics;
}

class GlobalOptionsTest : public MergeFixture {
 protected:
  void SetUp() override {
    MergeFixture::SetUp();
    Topics().clear();
    SetTopicHelpHook([](std::string_view topic, HelpWindow) { Topics().emplace_back(topic); });
  }
  void TearDown() override {
    SetTopicHelpHook(nullptr);
    MergeFixture::TearDown();
  }
  bool RowShows(int row, std::string_view text) const {
    return console_.Buffer().RowText(row).find(text) != std::string::npos;
  }
};

// One Down reaches output, the next one table; m then starts the merge although the cursor has
// moved to table.
TEST_F(GlobalOptionsTest, TheDialogItsHelpAndTheMaskThroughTheKeys) {
  SaveWorksheet("A.PVL", {{MakeDate(2026, 1, 1), 1000}});
  ShowPayments({{MakeDate(2027, 1, 1), 500}});
  console_.PushExtended(scan::kDown);
  console_.PushExtended(scan::kF1);
  console_.PushExtended(scan::kDown);
  console_.PushExtended(scan::kF1);
  console_.PushText("m");
  console_.PushKey(13, scan::kEnter);  // the mask field starts with "*"
  GlobalOptions(kPVL);
  EXPECT_EQ(Topics(), (std::vector<std::string>{"Global output", "Global table"}));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{"All files successfully merged."});
  EXPECT_EQ(SavedPayments("A.PVL"), (std::vector<Payment>{{MakeDate(2026, 1, 1), 1000}, {MakeDate(2027, 1, 1), 500}}));
}

TEST_F(GlobalOptionsTest, DialogTextsThenEscapeDoesNothing) {
  // Keeps the screen as it stood each time the dialog waited for a key.
  class ShotConsole : public HeadlessConsole {
   public:
    InputEvent ReadEvent() override {
      // Taken before the event is handed over, so each shot shows what the user would see while
      // the dialog waits.
      shots.push_back(ScreenText());
      return HeadlessConsole::ReadEvent();
    }
    std::vector<std::string> shots;
  } shooting;
  Console* previous = InstallConsole(&shooting);
  shooting.PushKey(27, scan::kEsc);
  GlobalOptions(kPVL);
  const std::string after = shooting.ScreenText();
  // The local console must be out of use before it goes out of scope, so the previous one is put
  // back ahead of the ASSERT, which can leave the test early.
  InstallConsole(previous);
  ASSERT_EQ(shooting.shots.size(), 1u);
  const std::string& dialog = shooting.shots[0];
  for (std::string_view text : {"Global Options", "Merge data from here into multiple files.",
                                "Print multiple files (or output to disk).", "Table output from multiple files."})
    EXPECT_NE(dialog.find(text), std::string::npos) << text;
  EXPECT_EQ(after.find("Global Options"), std::string::npos);
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(GlobalOptionsTest, ATableCancelledLeavesTheNormalDestinationMode) {
  SaveWorksheet("A.PVL", {{MakeDate(2026, 1, 1), 1000}}, true);
  console_.PushText("t");
  console_.PushKey(13, scan::kEnter);  // the mask
  console_.PushKey(27, scan::kEsc);    // the table options
  GlobalOptions(kPVL);
  // The table options outlive the dialog, so a forced mode left set would also reach the next
  // table.
  EXPECT_EQ(TheTableOptions().forced, ForcedDestination::kNormal);
  EXPECT_FALSE(std::filesystem::exists(settingsDir_ + "B4GLOBAL.PVL"));
}

}  // namespace
}  // namespace kvx
