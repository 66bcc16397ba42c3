// The whole program on the headless console: the start screen, the six screens, screen
// switching by recency and quit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "shell/session.h"

namespace kvx {
namespace {

// Records the screen as it stands each time the program waits for input, and lets the
// clock run a scripted time before each event (how long the user looked at a screen).
class CapturingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenLines());
    if (!delays.empty()) {
      AdvanceClock(delays.front());
      delays.erase(delays.begin());
    }
    return HeadlessConsole::ReadEvent();
  }
  void Alt(uint8_t scan, uint32_t delayBefore = 0) {
    delays.push_back(delayBefore);
    PushExtended(scan, kShiftAlt);
  }
  std::vector<std::vector<std::string>> shots;
  std::vector<uint32_t> delays;
};

constexpr uint8_t kAltP = 25, kAltN = 49, kAltM = 50, kAltA = 30, kAltI = 23, kAltR = 19;
constexpr uint8_t kAltL = 38, kAltX = 45;

class SessionFlow : public ::testing::Test {
 protected:
  // Each test runs in a directory of its own, with a config folder of its own for SETTINGS.%.
  void SetUp() override {
    old_ = InstallConsole(&console_);
    char tmpl[] = "/tmp/kvx-session-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    here_ = std::filesystem::current_path();
    std::filesystem::create_directory(dir_ + "/work");
    std::filesystem::current_path(dir_ + "/work");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    oldConfig_ = config == nullptr ? "" : config;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    InstallConsole(old_);
    std::filesystem::current_path(here_);
    std::filesystem::remove_all(dir_);
  }
  void Quit() {
    console_.Alt(kAltX);
    console_.PushChar('Y');  // " Exit to DOS (Y/N) ? "
  }
  int Run() { return RunSession({"COLOR"}); }
  std::string dir_, oldConfig_;
  std::filesystem::path here_;
  // The title on row 1 of the screen shown when the program waited for its n-th event.
  bool ShowsTitle(size_t shot, const std::string& title) const {
    return console_.shots.at(shot)[0].find(title) != std::string::npos;
  }
  CapturingConsole console_;
  Console* old_ = nullptr;
};

TEST_F(SessionFlow, StartScreenOpensEachScreenAndAltXQuits) {
  struct Case { uint8_t alt; const char* title; };
  const Case cases[] = {{kAltP, "PRESENT VALUE SCREEN"}, {kAltN, "CHRONOLOGICAL SCREEN"},
                        {kAltM, "MORTGAGE SCREEN"},      {kAltA, "AMORTIZATION SCREEN"},
                        {kAltI, "INVESTMENT SCREEN"},    {kAltR, "ARBITRARY LOAN SCREEN"}};
  for (const Case& c : cases) {
    console_.shots.clear();
    console_.Alt(c.alt);
    Quit();
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(console_.shots.size(), 2u);
    EXPECT_NE(console_.shots[0][2].find("Kalvix Main Menu"), std::string::npos);
    EXPECT_TRUE(ShowsTitle(1, c.title)) << c.title;
    EXPECT_EQ(console_.readsAfterEmpty, 0u) << "quit must not need more keys";
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/kalvix/SETTINGS.%")) << "a first run writes its settings";
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "in the config folder, not where it runs";
  }
}

TEST_F(SessionFlow, LeaveSkipsAScreenOnlyPassedThrough) {
  console_.Alt(kAltA);        // start screen -> AMZ
  console_.Alt(kAltI, 1000);  // ten seconds on AMZ, then INV
  console_.Alt(kAltP, 100);   // one second on INV: passed through
  console_.Alt(kAltL, 100);   // Alt-L from PVL
  Quit();
  Run();
  ASSERT_EQ(console_.shots.size(), 6u);
  EXPECT_TRUE(ShowsTitle(2, "INVESTMENT SCREEN"));
  EXPECT_TRUE(ShowsTitle(3, "PRESENT VALUE SCREEN"));
  EXPECT_TRUE(ShowsTitle(4, "AMORTIZATION SCREEN"));
}

TEST_F(SessionFlow, TwoHundredSwitchesStillRouteAltL) {
  console_.Alt(kAltA);
  for (int i = 0; i < 100; ++i) {
    console_.Alt(kAltM, 400);
    console_.Alt(kAltA, 400);
  }
  console_.Alt(kAltL, 400);  // from AMZ back to MTG
  Quit();
  Run();
  EXPECT_TRUE(ShowsTitle(console_.shots.size() - 2, "MORTGAGE SCREEN"));
}

}  // namespace
}  // namespace kvx
