// The present value table on the screen from the real program under a pseudo-terminal:
// a single payment and a stream typed and valued, Ctrl-T, the screen kept as the
// destination, the table paged through to its grand total, which must be the screen's
// present value.
#include <gtest/gtest.h>

#include "present_value_terminal.h"
#include "xterm_keys.h"

#include <cctype>
#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kF10 = "\x1b[21~";

bool NumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == ',' || c == '.' || c == '-'; }

// The figure in `row` that covers the 1-based column `col`; empty when a blank stands there.
std::string FigureAt(const std::string& row, int col) {
  std::size_t at = static_cast<std::size_t>(col - 1);
  if (at >= row.size() || !NumberChar(row[at])) return {};
  std::size_t first = at, last = at;
  while (first > 0 && NumberChar(row[first - 1])) --first;
  while (last + 1 < row.size() && NumberChar(row[last + 1])) ++last;
  return row.substr(first, last - first + 1);
}

// The last figure of a line.
std::string LastFigure(const std::string& row) {
  std::size_t last = row.find_last_not_of(' ');
  if (last == std::string::npos || !NumberChar(row[last])) return {};
  return FigureAt(row, static_cast<int>(last) + 1);
}

// A row one character a column: frame and other non-ASCII cells as '|', so columns index it.
std::string AsciiRow(const TerminalSession& t, int row) {
  std::string s;
  for (int c = 1; c <= 80; ++c) {
    const std::string cell = t.Cell(row, c).text;
    s += cell.size() == 1 ? cell[0] : cell.empty() ? ' ' : '|';
  }
  return s;
}

int RowHolding(const TerminalSession& t, const std::string& text) {
  const std::vector<std::string> rows = t.ScreenText();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

TEST(PresentValueTableTerminal, GrandTotalIsTheScreensPresentValue) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltP, "PRESENT VALUE SCREEN", &error)) << error;
  t.Settle();
  ASSERT_TRUE(TypeAndCalculatePresentValue(t)) << t.RowText(20);
  const std::string screenValue = FigureAt(AsciiRow(t, 20), 52);
  ASSERT_EQ(screenValue, "6,578.03") << t.RowText(20);

  t.Send(kCtrlT);
  ASSERT_TRUE(t.WaitUntil([&] { return RowHolding(t, "Output options for table") != 0; }));
  t.Settle();
  t.Send(kF10);  // the screen, the first table's destination, as it stands
  // Sixty-odd lines take a few screens: page on until the grand total comes up.
  int grand = 0;
  for (int page = 0; page < 10 && grand == 0; ++page) {
    t.WaitUntil([&] { return RowHolding(t, "Grand Totals:") != 0 || RowHolding(t, "PgDn") != 0; });
    t.Settle();
    grand = RowHolding(t, "Grand Totals:");
    if (grand == 0) t.Send(kPgDn);
  }
  ASSERT_NE(grand, 0) << "no grand total after ten screens";
  const std::string line = AsciiRow(t, grand);
  EXPECT_EQ(LastFigure(line), screenValue) << line;
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(20).find("6,578.03") != std::string::npos; })) << t.RowText(20);
}

}  // namespace
}  // namespace kvx
