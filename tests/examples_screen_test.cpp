// Every worked example of the shipped EXAMPLES.% through the whole program, headless: it is
// chosen with Alt-F1 on its screen, C shows no message and each figure its source expects
// in its cell in the Computed look, and Esc gives back the worksheet as it was (empty, and
// no safety copy written for it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "capturing_console.h"
#include "shell/session.h"
#include "worksheet/catalogue.h"

namespace kvx {
namespace {

struct Expected {
  ColumnId column;
  int line;
  std::string text;
};
struct Source {
  std::string file;
  char letter = 0;
  bool variant = false;
  std::vector<Expected> expected;
};

std::vector<Source> Sources(const std::string& dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".xmp") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<Source> out;
  for (const auto& p : paths) {
    Source s;
    s.file = p.filename().string();
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream w(line);
      std::string d;
      w >> d;
      if (d == "letter") w >> s.letter;
      if (d == "variant") {
        std::string v;
        w >> v;
        s.variant = v == "yes";
      }
      if (d == "expect") {
        Expected e{};
        w >> e.column >> e.line >> e.text;
        s.expected.push_back(e);
      }
    }
    out.push_back(s);
  }
  return out;
}

// Keeps the cells too, for the Computed look.
class CellsConsole : public CapturingConsole {
 public:
  InputEvent ReadEvent() override {
    cells.push_back(Buffer());
    return CapturingConsole::ReadEvent();
  }
  std::vector<CellBuffer> cells;
};

// The Alt key that opens each screen, by ScreenKind.
constexpr uint8_t kScreenAlt[] = {0, 25, 49, 50, 30, 23, 19};

TEST(ExamplesScreen, EveryExampleCalculatesToItsFiguresAndLeavesNothingBehind) {
  const char* source = std::getenv("KVX_SOURCE_DIR");
  const char* build = std::getenv("KVX_BINARY_DIR");
  if (source == nullptr || build == nullptr) GTEST_SKIP() << "KVX_SOURCE_DIR and KVX_BINARY_DIR are not set";
  const std::vector<Source> sources = Sources(std::string(source) + "/support/examples");
  ASSERT_GE(sources.size(), 1u);
  std::vector<int> onScreen(7, 0);  // each example's place in its screen's list
  for (const Source& s : sources) {
    const ScreenKind screen = ScreenFromLetter(s.letter);
    const int place = ++onScreen[static_cast<size_t>(screen)];
    char tmpl[] = "/tmp/kvx-examples-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    CellsConsole con;
    Console* old = InstallConsole(&con);
    con.SetMouse(false);
    con.PushExtended(kScreenAlt[screen], 0x08);
    con.PushExtended(104, 0x08);  // Alt-F1
    for (int i = 1; i < place; ++i) con.PushExtended(80);  // Down
    con.PushKey(13, 28);
    con.PushChar('C');
    con.PushKey(27, 1);         // Esc: the example is left
    con.PushKey(28, 43);        // Ctrl-\: the main menu
    con.PushExtended(45, 0x08); // Alt-X
    RunSession({"COLOR"}, std::string(build) + "/shell/kalvix");
    InstallConsole(old);
    std::filesystem::current_path(here);

    // The last screen that shows the example is the one C left.
    int shown = -1;
    for (int i = 0; i < static_cast<int>(con.shots.size()); ++i)
      if (con.shots[static_cast<size_t>(i)].find("Exit example") != std::string::npos) shown = i;
    ASSERT_GE(shown, 2) << s.file;
    const std::string& after = con.shots[static_cast<size_t>(shown)];
    if (std::getenv("KVX_EXAMPLE_DUMP") != nullptr)
      std::cerr << "--- " << s.file << "\n" << after << "\n";
    const auto row = [&](const std::string& shot, int r) { return shot.substr(static_cast<size_t>(r - 1) * 81, 80); };
    EXPECT_EQ(row(after, 25), " Esc\xF9" "Exit example" + std::string(55, ' ') + "C\xF9" "Calc  ") << s.file;
    CatalogueLayout layout;
    if (screen == kPVL) layout.variableRate = s.variant;
    if (screen == kAMZ) layout.extendedOptions = s.variant;
    for (const Expected& e : s.expected) {
      const ColumnRecord c = ColumnInfo(e.column, layout);
      const int r = BlockInfo(c.block, layout).topRow + e.line;
      const std::string cell = row(after, r).substr(static_cast<size_t>(c.left - 1), static_cast<size_t>(c.width));
      const size_t at = cell.find(e.text);
      ASSERT_NE(at, std::string::npos) << s.file << ": column " << e.column << " shows \"" << cell << "\" in \"" << row(after, r) << "\"";
      for (size_t k = 0; k < e.text.size(); ++k)
        EXPECT_EQ(con.cells[static_cast<size_t>(shown)].Get(r, c.left + static_cast<int>(at + k)).attr, 0x70)
            << s.file << ": column " << e.column << " is not in the Computed look";
    }
    // Back to the empty worksheet exactly, and no safety copy was needed.
    const std::string& before = con.shots[1];
    const std::string& left = con.shots[static_cast<size_t>(shown) + 1];
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(row(left, r), row(before, r)) << s.file << " row " << r;
    for (const auto& f : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(f.path().filename().string().rfind("B4XMPL", 0), std::string::npos) << s.file;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace kvx
