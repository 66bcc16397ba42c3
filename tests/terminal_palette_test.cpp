// The DOS colours on each kind of terminal: a 256-colour xterm gets the sixteen VGA values
// set in its palette (and its own palette back at the end); an 8-colour one keeps its own.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

TEST(TerminalPalette, TheMenuBarsColoursAreTheVgaOnesWhereThePaletteCanBeSet) {
  struct Case {
    const char* term;
    bool vga;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"xterm", false}}) {
    SCOPED_TRACE(c.term);
    TempWorkDir dir;
    TerminalSession t;
    TerminalOptions o;
    o.term = c.term;
    t.KeepBytes();
    std::string error;
    ASSERT_TRUE(StartKalvix(t, o, dir.Path(), "2026-03-01", &error)) << error;
    const std::string& bytes = t.Received();
    // The menu bar's light grey (DOS 7) and black, the status line's cyan (DOS 3) and the
    // brown of DOS 6, which sits in the terminal's dark-yellow place.
    for (const char* set : {"\x1b]4;7;rgb:AA/AA/AA\x1b\\", "\x1b]4;0;rgb:00/00/00\x1b\\",
                            "\x1b]4;6;rgb:00/AA/AA\x1b\\", "\x1b]4;3;rgb:AA/55/00\x1b\\",
                            "\x1b]4;11;rgb:FF/FF/55\x1b\\"})
      EXPECT_EQ(bytes.find(set) != std::string::npos, c.vga) << set;
    // The cells still name the palette places: the start screen's blue top row.
    EXPECT_EQ(t.Cell(1, 1).bg, 4);
    t.Send(xterm::kAltA);
    ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
    t.Send(xterm::kAltX);
    ASSERT_TRUE(t.WaitUntil([&] {
      for (const std::string& row : t.ScreenText())
        if (row.find("Exit to DOS (Y/N) ?") != std::string::npos) return true;
      return false;
    }));
    t.Send("y");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    t.Settle();
    EXPECT_EQ(t.Received().find("\x1b]104\x07") != std::string::npos, c.vga) << "the palette given back";
  }
}

}  // namespace
}  // namespace kvx
