/*
 * Builds a table of variations on one calculated mortgage line. WhatIfTable asks in turn for
 * columns, increments and counts, repeating a question until its answer fits or Esc ends the
 * dialogue. WhatIfProblem judges the request both while the user is typing and again before
 * anything is written. WriteWhatIfLines then copies the base line once for each combination,
 * overwrites the varied cells as inputs and recalculates the screen. Steps are measured from the
 * base line, which must therefore keep its place and values while the copies go in below it.
 */
#include "mortgage/mortgage_what_if.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/rates.h"
#include "fincore/reporter.h"
#include "fincore/safe_math.h"
#include "mortgage/mortgage_calc.h"
#include "windows/attributes.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "windows/dialog_window.h"
#include "windows/edit_line.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

constexpr int kLastRow = 20;  // the table needs room below its line on the screen

// This relies on the column ids running without a gap, from 1 for kMtgPrice to 11 for
// kMtgBalloonAmount.
ColumnId ColumnOf(int number) { return kMtgPrice - 1 + number; }

// The value a column takes at step j: percents step by increment / 100, the rate in its
// nominal monthly form, whole numbers are rounded.
double Stepped(ColumnId c, double base, const WhatIfColumn& w, int j) {
  // Each step is taken from the base and not from the line before, so rounding does not build up.
  // A percent column at 0.20 with an increment of 5 holds 0.30 at step 2.
  const ColumnRecord info = ColumnInfo(c);
  if (c == kMtgRate) {
    const Conventions conv = ConventionsInForce(kMTG);
    // Equal steps in the nominal rate are not equal steps in the continuous one, so the rate is
    // converted, stepped and converted back: 6% with an increment of 0.25 gives 6.25%, then 6.5%.
    return ToContinuous(ToNominal(base, 12, conv) + j * w.increment / 100, 12, conv);
  }
  if (info.type == ColumnType::kPercent) return base + j * w.increment / 100;
  if (info.type == ColumnType::kShortInt) return RoundWhole(base + j * w.increment);
  return base + j * w.increment;
}

std::vector<double> Numbers(const std::string& text, bool& ok) {
  std::vector<double> v;
  std::istringstream in(text);
  std::string word;
  ok = true;
  while (in >> word) {
    char* end = nullptr;
    const double x = std::strtod(word.c_str(), &end);
    // A word with anything left over after its number spoils the whole answer. An empty answer
    // leaves ok true, so callers must also check how many numbers came back.
    if (end == word.c_str() || *end != '\0') ok = false;
    v.push_back(x);
  }
  return v;
}

// A typed number as an int, checked as a double first: one outside [low, high] (or not a
// number) gives `outside`, never an undefined conversion.
int TypedInt(double x, int low, int high, int outside) {
  // A value that is not a number fails both comparisons and so gives `outside` too.
  return x >= low && x <= high ? static_cast<int>(x) : outside;
}

}  // namespace

std::int64_t WhatIfLineCount(const std::vector<WhatIfColumn>& columns) {
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t n = 1;
  // Each column adds its unstepped value to its count: 2 and 3 steps make 3 * 4 = 12 combinations,
  // and 11 new lines once the base is left out. A negative count is taken as 0.
  for (const WhatIfColumn& w : columns) n = std::min(kCap, n * (std::max(0, w.steps) + std::int64_t{1}));
  return n - 1;
}

std::string WhatIfProblem(int line, const std::vector<WhatIfColumn>& columns) {
  if (columns.size() > 3) return " Enter up to 3 column numbers.";
  for (const WhatIfColumn& w : columns) {
    // The range test comes first, so that ColumnOf is not used for a number that names no column.
    if (w.number < 1 || w.number > 11 ||
        ReadNumber(kMortgageBlock, line, ColumnOf(w.number)).state != CellState::kInput)
      return " Columns you vary must contain input information.";
  }
  if (LineCount(kMortgageBlock) + WhatIfLineCount(columns) > kMaxLines)
    return "That would be too many lines; try a smaller number, or delete some lines first.";
  return {};
}

bool WriteWhatIfLines(int line, const std::vector<WhatIfColumn>& columns) {
  if (!WhatIfProblem(line, columns).empty()) return false;
  // A copy is kept, so the loop does not hold a pointer into the store while lines are being
  // inserted.
  const LineRecord base = *FindLine(kMortgageBlock, line);
  std::vector<int> j(columns.size(), 0);
  int at = line;
  for (int made = 0; made < WhatIfLineCount(columns); ++made) {
    // The next combination, the last column fastest.
    for (size_t k = columns.size(); k-- > 0;) {
      // The counters turn like an odometer. With 1 and 2 steps they give (0,1), (0,2), (1,0),
      // (1,1), (1,2); the start, (0,0), is the base line itself.
      if (++j[k] <= columns[k].steps) break;
      j[k] = 0;
    }
    // Each new line goes below the last one made, which keeps the combinations in order and leaves
    // the base line where it was.
    if (!InsertLine(kMortgageBlock, at + 1, false)) return false;
    ++at;
    *FindLine(kMortgageBlock, at) = base;
    for (size_t k = 0; k < columns.size(); ++k) {
      const ColumnId c = ColumnOf(columns[k].number);
      // The varied cells are written as inputs, since the calculation solves only from typed
      // values.
      WriteNumber(at, c, CellState::kInput, Stepped(c, ReadNumber(kMortgageBlock, line, c).value, columns[k], j[k]));
    }
  }
  CalculateMortgages();
  return true;
}

void WhatIfTable(int line, int cursorRow) {
  // One of these three cells being computed shows that the line had enough data to be solved.
  const bool calculated = ReadDisplayState(kMortgageBlock, line, kMtgPrice) == CellState::kComputed ||
                          ReadDisplayState(kMortgageBlock, line, kMtgTotal) == CellState::kComputed ||
                          ReadDisplayState(kMortgageBlock, line, kMtgBalloonAmount) == CellState::kComputed;
  if (FindLine(kMortgageBlock, line) == nullptr) {
    CurrentReporter().Message("Move cursor to a line containing data, then press <Ctrl-T> again.");
    return;
  }
  if (!calculated) {
    CurrentReporter().Message("Move cursor to a line full of data and ready to calculate, then try again.");
    return;
  }
  if (cursorRow >= kLastRow) {
    CurrentReporter().Message("Start higher up on the screen. ");
    return;
  }
  // The column numbers over the headings name the columns the user may vary.
  CellBuffer& screen = TheConsole().Buffer();
  const uint8_t look = kWorksheetLook.Pick(ColorDisplay());
  // The numbers are painted straight onto the screen, and the caller repaints after this returns
  // to remove them.
  for (int n = 1; n <= 11; ++n) {
    const ColumnRecord c = ColumnInfo(ColumnOf(n));
    screen.PutText(3, c.left, std::to_string(n), look);
  }
  const uint8_t attr = PromptAttr(0x70);
  if (!DialogWindow(4, 20, 77, 23, attr, "WHAT-IF TABLE VARYING ONE OR MORE ENTRIES", "")) return;
  std::vector<WhatIfColumn> columns;
  // The answer typed at a prompt; Esc gives "\x1b".
  auto ask = [&](std::string_view prompt) -> std::string {
    ClearWindow();
    WriteText(1, 1, prompt, attr);
    GotoXY(static_cast<int>(prompt.size()) + 1, 1);
    // The allowed characters leave no way to type an exponent or a word that would read as a
    // number.
    const EditResult r = EditLine("", 20, "0123456789.- ", false);
    // Esc needs a mark of its own, because an empty text means that Enter was pressed.
    return r.end.ch == 27 ? "\x1b" : r.text;
  };
  auto fail = [&](std::string_view text) { CurrentReporter().Message(text); };
  bool done = false;
  while (!done) {
    const std::string text = ask("            Column(s) to vary (<Enter> for none): ");
    if (text == "\x1b" || text.empty()) break;
    bool ok = false;
    const std::vector<double> v = Numbers(text, ok);
    columns.clear();
    // A number outside 1 to 11 becomes 0, which WhatIfProblem then refuses as a column.
    for (double x : v) columns.push_back({TypedInt(x, 1, 11, 0), 0, 0});
    if (v.size() > 3) { fail(" Enter up to 3 column numbers."); continue; }
    if (const std::string why = WhatIfProblem(line, columns); !ok || !why.empty()) {
      fail(ok ? why : " Columns you vary must contain input information.");
      continue;
    }
    const std::string n = std::to_string(columns.size());
    std::string incText;
    for (;;) {
      incText = ask(columns.size() == 1 ? "                                       Increment: "
                                        : "   Increments for each varied column (" + n + " numbers): ");
      if (incText == "\x1b") break;
      const std::vector<double> inc = Numbers(incText, ok);
      if (ok && inc.size() == columns.size()) {
        for (size_t k = 0; k < inc.size(); ++k) columns[k].increment = inc[k];
        break;
      }
      fail(columns.size() == 1 ? " Enter one number only."
                               : " Enter " + n + " numbers - one for each of the specified columns.");
    }
    // The counts are still 0 here, so the test after the window closes ends the command with
    // nothing written.
    if (incText == "\x1b") break;
    for (;;) {
      const std::string countText = ask(columns.size() == 1 ? "                        Number of lines to write: "
                                                            : " Number of lines to write for each varied column: ");
      // Counts from an answer refused earlier may still be in the columns; clearing them makes Esc
      // write nothing.
      if (countText == "\x1b") { done = true; columns.clear(); break; }
      const std::vector<double> counts = Numbers(countText, ok);
      if (!ok || counts.size() != columns.size()) {
        fail(columns.size() == 1 ? " Enter one number only."
                                 : " Enter " + n + " numbers - one for each of the specified columns.");
        continue;
      }
      // Past the block's lines a count is only "too many", whatever its size.
      for (size_t k = 0; k < counts.size(); ++k)
        columns[k].steps = counts[k] < 0 ? 0 : TypedInt(counts[k], 0, kMaxLines + 1, kMaxLines + 1);
      // The table has to fit between the cursor's row and the block's last one. With 8 rows free,
      // counts of 2 and 2 just fit with 8 lines, while 2 and 3 need 11 and are refused.
      const int room = BlockInfo(kMortgageBlock).bottomRow - cursorRow;
      if (WhatIfLineCount(columns) > room) {
        fail(" Room allocated for only " + std::to_string(room) + " lines in all.");
        continue;
      }
      done = true;
      break;
    }
  }
  CloseWindow();
  if (columns.empty() || WhatIfLineCount(columns) == 0) return;
  // The check made at the column prompt ran with every count at 0, so the limit on the block's
  // lines can only be tested properly now.
  if (const std::string why = WhatIfProblem(line, columns); !why.empty()) {
    CurrentReporter().Message(why);
    return;
  }
  WriteWhatIfLines(line, columns);
}

}  // namespace kvx
