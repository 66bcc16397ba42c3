// The key loop driven through real keys on the headless console: what reaches the screen's
// command entry, what the cell layer is asked to do, and the exit questions as the user
// sees them.
#include "shell/key_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "shell/command_table.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/screen_entry.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

// Keeps rows 12 and 13 as they stood each time the program waited for a key, so a test
// can see the prompts that were up while it answered them. Answers are held back until the
// program waits for them: questions discard keys typed ahead.
class PromptWatchingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    prompts.push_back(Buffer().RowText(12) + "|" + Buffer().RowText(13));
    if (PendingEvents() == 0 && !answers.empty()) {
      const char a = answers.front();
      answers.erase(answers.begin());
      if (a == 'E') PushKey(27, 1);
      else PushChar(a);
    }
    return HeadlessConsole::ReadEvent();
  }
  std::string answers;
  // The text stood at this column of row 12 (the exit box's first row) at some wait.
  bool ShowedAtRow12(int col, std::string_view text) const {
    for (const std::string& p : prompts)
      if (p.compare(static_cast<size_t>(col - 1), text.size(), text) == 0) return true;
    return false;
  }
  bool Showed(std::string_view text) const {
    for (const std::string& p : prompts)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> prompts;
};

std::vector<int> commands;      // (screen * 100 + code) per command sent
std::vector<int> saves;         // screens the save hook was asked for
bool saveSucceeds = true;
bool commitAccepts = true;
bool pending = false;
std::vector<KeyCode> typed;

void RecordCommand(int screen, int code) { commands.push_back(screen * 100 + code); }
template <int S>
void Command(int code) { RecordCommand(S, code); }

class KeyLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KALVIX_TODAY", "2026-01-05", 1);
    previous_ = InstallConsole(&con_);
    con_.SetMouse(false);
    ResetWindowStack();
    ResetLayout();
    ResetCellStore();
    ResetWorksheetFlags();
    ResetCalcFlags();
    ClearScreenEntries();
    RegisterScreenEntry(kPVL, {nullptr, nullptr, nullptr, Command<kPVL>});
    RegisterScreenEntry(kMTG, {nullptr, nullptr, nullptr, Command<kMTG>});
    RegisterScreenEntry(kAMZ, {nullptr, nullptr, nullptr, Command<kAMZ>});
    commands.clear();
    saves.clear();
    typed.clear();
    saveSucceeds = commitAccepts = true;
    pending = false;
    TheFeatureHooks() = FeatureHooks{};
    TheFeatureHooks().saveScreen = [](int screen, bool) {
      saves.push_back(screen);
      return saveSucceeds;
    };
    TheCellOps() = CellOps{};
    TheCellOps().entryPending = [] { return pending; };
    TheCellOps().commitEntry = [] {
      if (commitAccepts) pending = false;
      return commitAccepts;
    };
    TheCellOps().typeKey = [](KeyCode k) {
      typed.push_back(k);
      pending = true;
      return true;
    };
    TheKeyLoop() = KeyLoopState{};
    Start(kAMZ);
  }
  void TearDown() override {
    ResetWindowStack();
    ResetLayout();
    ClearScreenEntries();
    InstallConsole(previous_);
  }

  void Start(ScreenKind screen) {
    SetDrawnScreen(screen);
    BeginScreen(screen);
  }
  void Keys(std::string_view text) {
    for (char c : text) {
      con_.PushChar(c);
      HandleKey();
    }
  }
  void Key(KeyCode k, uint8_t shift = 0) {
    con_.PushKey(k.ch, k.scan, shift);
    HandleKey();
  }
  // A key followed by the answers to the questions it asks ('E' for Esc).
  void KeyAnswered(KeyCode k, std::string_view answers) {
    con_.PushKey(k.ch, k.scan);
    con_.answers = answers;
    HandleKey();
    EXPECT_TRUE(con_.answers.empty()) << "unanswered: " << con_.answers;
  }
  void Place(ColumnId column) { ASSERT_TRUE(GoToCell(column, 0, 0)); }

  PromptWatchingConsole con_;
  Console* previous_ = nullptr;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

TEST_F(KeyLoopTest, CalculateWithARefusedEntryBeepsAndStaysInTheCell) {
  Place(52);
  pending = true;
  commitAccepts = false;
  Keys("C");
  ASSERT_EQ(con_.Tones().size(), 1u);
  EXPECT_EQ(con_.Tones()[0].hz, 220);
  EXPECT_EQ(con_.Tones()[0].ms, 100);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(TheCursor().column, 52);
  // Moving away is refused the same way.
  Key({9, 15});
  EXPECT_EQ(TheCursor().column, 52);
  EXPECT_EQ(con_.Tones().size(), 2u);
  // Once the entry is acceptable, C commits it and calculates.
  commitAccepts = true;
  Keys("c");
  EXPECT_EQ(commands, std::vector<int>{400});
  EXPECT_FALSE(TestWorksheetFlag(kFlagCalcRequested));
}

TEST_F(KeyLoopTest, ScreenCommandCodes) {
  struct Case {
    ScreenKind screen;
    KeyCode key;
    std::vector<int> sent;
  };
  const Case cases[] = {
      {kAMZ, {0, 67}, {400}},      // F9
      {kAMZ, {13, 28}, {401}},     // Enter
      {kAMZ, {20, 20}, {402}},     // Ctrl-T
      {kMTG, {20, 20}, {302}},
      {kPVL, {1, 30}, {104}},      // Ctrl-A: actuarial
      {kMTG, {1, 30}, {316}},      // Ctrl-A: APR comparison
      {kCHR, {1, 30}, {}},
      {kCHR, {20, 20}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << int(c.screen) << " key " << int(c.key.ch));
    commands.clear();
    Start(c.screen);
    Key(c.key);
    EXPECT_EQ(commands, c.sent);
  }
}

TEST_F(KeyLoopTest, StoppedCalculationKeepsItsRequest) {
  RegisterScreenEntry(kAMZ, {nullptr, nullptr, nullptr, [](int) { SetCalcStop(); }});
  Keys("C");
  EXPECT_TRUE(TestWorksheetFlag(kFlagCalcRequested));
  // The next key command starts with the stop flag clear.
  Key({0, 80});
  EXPECT_FALSE(CalcStopped());
}

TEST_F(KeyLoopTest, DateAidsAndPerYearKeys) {
  Place(51);  // Loan Date
  Keys("t");
  DateRead d = ReadDate(8, 1, 51);
  EXPECT_EQ(d.date, MakeDate(2026, 1, 5));
  EXPECT_EQ(d.state, CellState::kInput);
  Place(50);  // T outside a date column does nothing
  Keys("T");
  EXPECT_EQ(ReadNumber(8, 1, 50).state, CellState::kEmpty);
  EXPECT_TRUE(typed.empty());

  Place(56);  // Pmts /Yr
  const struct {
    const char* keys;
    int value;
  } perYear[] = {{"1", 1}, {"2", 12}, {"5", 52}, {"2", 52}, {"2", 2}, {"6", 26}, {"4", 4}, {"9", 4}};
  for (const auto& c : perYear) {
    Keys(c.keys);
    const NumberRead v = ReadNumber(8, 1, 56);
    EXPECT_EQ(v.value, c.value) << "after " << c.keys;
    EXPECT_EQ(v.state, CellState::kInput);
  }
  EXPECT_TRUE(typed.empty());

  Start(kPVL);
  Place(5);  // Through
  Keys(".");
  EXPECT_EQ(ReadDate(2, 1, 5).date.year, kOpenYear);
  Place(4);  // From: the full stop is typed like any other key
  Keys(".");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].ch, '.');
}

TEST_F(KeyLoopTest, MouseLettersOpenMenusOnlyWithAMouse) {
  struct Case {
    bool mouse;
    char key;
    ColumnId column;
    bool computed;
    KeyCode expect;
  };
  const Case cases[] = {
      {true, 'e', 50, false, keys::kAltE},  {true, 'W', 50, false, keys::kAltW},
      {true, '=', 50, false, keys::kAltEquals}, {true, 'F', 50, false, keys::kAltF},
      {true, 'F', 78, false, {'F', 0}},     {true, 's', 16, false, {'S', 0}},
      {true, 'S', 17, false, keys::kAltS},  {true, 'H', 50, false, keys::kAltH},
      {true, 'H', 50, true, {'H', 0}},      {true, 'H', 16, true, keys::kAltH},
      {false, 'e', 50, false, {'E', 0}},    {false, 'S', 17, false, {'S', 0}},
      {false, 'h', 50, false, {'H', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " col " << c.column << " mouse " << c.mouse);
    EXPECT_EQ(TranslateKey({static_cast<uint8_t>(c.key), 0}, c.mouse, c.column, c.computed), c.expect);
  }
  EXPECT_EQ(TranslateKey({0, 67}, false, 50, false), (KeyCode{'C', 46}));
}

// A capital S is the letter S with Shift held: with a mouse it opens the Settings menu as
// the small letter does. Only a key that came as Alt-S takes Shift to mean the
// computational settings.
TEST_F(KeyLoopTest, ShiftedLetterSOpensTheSettingsMenu) {
  static std::vector<int> menus, dialogs;
  menus.clear();
  dialogs.clear();
  TheFeatureHooks().runMenuBar = [](int index) {
    menus.push_back(index);
    return keys::kNothing;
  };
  TheFeatureHooks().settingsDialog = [](int which) {
    dialogs.push_back(which);
    return false;
  };
  con_.SetMouse(true);
  Place(50);
  Key({'S', 31}, kShiftLeft);
  Key({'s', 31}, 0);
  EXPECT_EQ(menus, (std::vector<int>{3, 3}));
  EXPECT_TRUE(dialogs.empty());
  Key(keys::kAltS, kShiftLeft);
  EXPECT_EQ(dialogs, std::vector<int>{1});
  EXPECT_EQ(menus.size(), 2u);
  EXPECT_TRUE(typed.empty());
}

TEST_F(KeyLoopTest, ScreenSwitchesLeaveTheScreen) {
  Key({0, 50});  // Alt-M
  EXPECT_TRUE(TheKeyLoop().leaveScreen);
  EXPECT_EQ(TheKeyLoop().outcome.kind, LeaveOutcome::Kind::kSwitch);
  EXPECT_EQ(TheKeyLoop().outcome.target, kMTG);
  Start(kAMZ);
  Key({0, 30});  // Alt-A on its own screen stays
  EXPECT_FALSE(TheKeyLoop().leaveScreen);
  Key({0, 38});  // Alt-L
  EXPECT_EQ(TheKeyLoop().outcome.kind, LeaveOutcome::Kind::kLeaveToLast);
  Start(kAMZ);
  Key({28, 43});  // Ctrl-backslash
  EXPECT_EQ(TheKeyLoop().outcome.kind, LeaveOutcome::Kind::kMainMenu);
}

TEST_F(KeyLoopTest, ExitWithUnchangedDataAsksOnlyTheExitQuestion) {
  KeyAnswered({24, 45}, "N");  // Ctrl-X, answered N: nothing happens
  EXPECT_FALSE(TheKeyLoop().leaveScreen);
  KeyAnswered({0, 45}, "Y");  // Alt-X
  EXPECT_TRUE(TheKeyLoop().leaveScreen);
  EXPECT_EQ(TheKeyLoop().outcome.kind, LeaveOutcome::Kind::kQuit);
  EXPECT_TRUE(con_.ShowedAtRow12(29, " Exit to DOS (Y/N) ? "));
  EXPECT_FALSE(con_.Showed("Save screen"));
  EXPECT_TRUE(saves.empty());
}

struct ExitCase {
  const char* name;
  std::string answers;  // to the exit question, then to each save question
  bool saveWorks;
  bool quits;
  std::vector<int> saved;  // screens the save was asked for
  bool amzStillUnsaved;
};

class ExitWithChangesTest : public KeyLoopTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitWithChangesTest, QuitsOnlyWhenNothingIsLost) {
  const ExitCase& c = GetParam();
  saveSucceeds = c.saveWorks;
  MarkDataChanged(kAMZ);
  const std::string before = con_.ScreenText();
  KeyAnswered({17, 16}, c.answers);  // Ctrl-Q
  EXPECT_TRUE(con_.Showed(" Exit to DOS (Y/N) ? "));
  EXPECT_EQ(con_.Showed(" Save screen (Y/N) ? "), c.answers.size() > 1);
  EXPECT_EQ(TheKeyLoop().leaveScreen, c.quits);
  EXPECT_EQ(saves, c.saved);
  EXPECT_EQ(ScreenUnsaved(kAMZ), c.amzStillUnsaved);
  if (!c.quits) {
    EXPECT_EQ(con_.ScreenText(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitWithChangesTest,
    ::testing::Values(ExitCase{"NoAtExit", "N", true, false, {}, true},
                      ExitCase{"EscAtSave", "YE", true, false, {}, true},
                      ExitCase{"NoAtSave", "YN", true, true, {}, true},
                      ExitCase{"SaveWorks", "YY", true, true, {kAMZ}, false},
                      ExitCase{"SaveFails", "YY", false, false, {kAMZ}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyLoopTest, ExitAsksForEveryUnsavedScreenInTurn) {
  MarkDataChanged(kMTG);
  MarkDataChanged(kAMZ);
  std::vector<int> screensAsked;
  static std::vector<int>* asked = &screensAsked;
  TheFeatureHooks().saveScreen = [](int screen, bool) {
    asked->push_back(TheCursor().screen);
    saves.push_back(screen);
    return true;
  };
  KeyAnswered({0, 45}, "YYE");  // exit, save AMZ, Esc at the mortgage screen's question
  EXPECT_FALSE(TheKeyLoop().leaveScreen);
  EXPECT_EQ(saves, std::vector<int>{kAMZ});
  EXPECT_FALSE(ScreenUnsaved(kAMZ));
  EXPECT_TRUE(ScreenUnsaved(kMTG));
  EXPECT_EQ(TheCursor().screen, kAMZ);  // back where the question started

  KeyAnswered({0, 45}, "YY");  // exit, then save the mortgage screen while it is shown
  EXPECT_TRUE(TheKeyLoop().leaveScreen);
  EXPECT_EQ(saves, (std::vector<int>{kAMZ, kMTG}));
  EXPECT_EQ(screensAsked.back(), kMTG);
}

TEST_F(KeyLoopTest, MissingFeaturesSayTheyAreMissing) {
  Key({0, 59});  // F1 without a help module
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kFeatureMissingText);
}

}  // namespace
}  // namespace kvx
