// The terminal's answers about its key protocols, read out of what it sends at start-up,
// whatever else comes with them and wherever the reads cut them.
#include "console/key_modes.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx {
namespace {

TEST(KeyModes, AnswersAreReadWhereverTheReadsCutThem) {
  struct Case {
    const char* name;
    std::string stream;
    bool kitty, modifyOtherKeys;
    std::string other;
  };
  const std::string da = "\033[?62;22c";
  const Case cases[] = {
      {"a terminal knowing neither", da, false, false, ""},
      {"kitty", "\033[?1u" + da, true, false, ""},
      {"xterm", "\033[>4;0m" + da, false, true, ""},
      {"both, keys typed before and after", "a\033[?0u\033[>4;1m" + da + "b", true, true, "ab"},
      {"another private answer is passed on", "\033[?1;2$y" + da, false, false, "\033[?1;2$y"},
      {"an arrow key typed meanwhile", "\033[A" + da, false, false, "\033[A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte by byte, and all at once.
    for (bool byByte : {true, false}) {
      std::string pending, other;
      KeyModes modes;
      bool done = false;
      if (byByte) {
        for (char ch : c.stream) {
          if (done) {
            other += ch;
            continue;
          }
          pending += ch;
          done = ScanKeyModeAnswers(pending, modes, other);
        }
      } else {
        pending = c.stream;
        done = ScanKeyModeAnswers(pending, modes, other);
      }
      EXPECT_TRUE(done);
      EXPECT_EQ(modes.kitty, c.kitty);
      EXPECT_EQ(modes.modifyOtherKeys, c.modifyOtherKeys);
      EXPECT_EQ(other, c.other);
    }
  }
}

TEST(KeyModes, OnlyTheAnsweredProtocolsAreSwitched) {
  EXPECT_EQ(KeyModesOn(KeyModes{}), "");
  EXPECT_EQ(KeyModesOff(KeyModes{}), "");
  EXPECT_EQ(KeyModesOn(KeyModes{true, true}), "\033[>4;2m\033[>1u");
  EXPECT_EQ(KeyModesOff(KeyModes{true, true}), "\033[<u\033[>4m");
  EXPECT_EQ(KeyModesOn(KeyModes{false, true}), "\033[>4;2m");
}

}  // namespace
}  // namespace kvx
