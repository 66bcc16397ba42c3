/*
 * Runs the APR command: it recalculates the screen, sorts the lines into those with some data and
 * those ready to use, and chooses between a single APR, a comparison and a question to the user. A
 * script gets a stored figure instead and sees no window. The choice depends on how many lines
 * hold data, while only complete lines reach the APR code. Reports go through ShowReport, which
 * waits for a key before closing its window.
 */
#include "mortgage/mortgage_compare.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "mortgage/mortgage_apr.h"
#include "mortgage/mortgage_calc.h"
#include "windows/attributes.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/single_results.h"
#include "windows/dialog_window.h"
#include "windows/message_line.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

constexpr int kReportWidth = 72;

bool HasAnyTerm(int line) {
  for (ColumnId c : {kMtgAmount, kMtgTotal, kMtgRate, kMtgYears}) {
    const Cell* cell = FindCell(kMortgageBlock, line, c);
    if (cell != nullptr && cell->state != CellState::kEmpty) return true;
  }
  return false;
}

int RowOf(int line) { return LineRow(BlockInfo(kMortgageBlock), line, ScrollOffset(kMortgageBlock)); }

// A window of text lines that waits for a key; Ctrl-O prints what it shows.
void ShowReport(std::string_view title, const std::vector<std::string>& lines, std::string_view status) {
  // The window is centred on row 12 and kept within rows 3 to 22: five lines take rows 10 to 14.
  // Lines that would fall below the bottom are not written.
  const int top = std::max(3, 12 - static_cast<int>(lines.size()) / 2);
  const int bottom = std::min(22, top + static_cast<int>(lines.size()) - 1);
  const uint8_t attr = PromptAttr(0x70);
  if (DialogWindow(5, top, 5 + kReportWidth - 1, bottom, attr, title, "")) {
    for (size_t k = 0; k < lines.size() && top + static_cast<int>(k) <= bottom; ++k)
      WriteText(1, static_cast<int>(k) + 1, lines[k].substr(0, kReportWidth), attr);
    TheConsole().Flush();
    ShowMessageWithTools(status, false);
  }
  CloseWindow();
}

void ShowAprAtTerm(int line) {
  MortgageTerms t;
  ReadMortgageTerms(line, t);
  const std::string text = AprAtTermText(t);
  // AprAtTermText returns either the result or the failure as text; its opening words tell which,
  // and a failure goes to the message line without a window.
  if (text.rfind("APR if", 0) != 0) {
    CurrentReporter().Message(text);
    return;
  }
  std::vector<std::string> lines{" " + text, ""};
  // The hint is longer than the window: it is broken at blanks.
  std::string hint = kAprHint, row;
  for (size_t start = 0; start < hint.size();) {
    size_t end = std::min(hint.size(), start + kReportWidth - 2);
    // Searching back from the limit ends the row just after a blank. The hint needs a blank within
    // each such stretch for start to move on. A row holds at most 71 characters, which with the
    // leading blank just fills the window.
    if (end < hint.size()) end = hint.rfind(' ', end) + 1;
    lines.push_back(" " + hint.substr(start, end - start));
    start = end;
  }
  ShowReport("", lines, "Any key to return (<Ctrl-O>\xF9Output)...");
}

void Compare(int lineA, char letterA, int lineB, char letterB) {
  MortgageTerms a, b;
  ReadMortgageTerms(lineA, a);
  if (!ReadMortgageTerms(lineB, b)) {
    CurrentReporter().Message("Insufficient data in second mortgage.");
    return;
  }
  CellBuffer& screen = TheConsole().Buffer();
  // Both lines are copied as they stand on the screen, without the first column, where the letters
  // are painted. This has to happen before the report window covers them.
  std::vector<std::string> lines{screen.RowText(RowOf(lineA)).substr(1, kReportWidth),
                                 screen.RowText(RowOf(lineB)).substr(1, kReportWidth), ""};
  for (std::string& l : CompareMortgages(a, letterA, b, letterB)) lines.push_back(std::move(l));
  ShowReport("Comparison of APR's", lines, "Any key to return (<Ctrl-O>\xF9Output)...");
}

// A script asks for the comparison to read its one figure: the APR if held to full term
// of the first complete line, in percent, with no report.
void StoreAprForScript() {
  std::optional<double> apr;
  for (int line = 1; line <= LineCount(kMortgageBlock); ++line) {
    if (!MortgageComplete(line)) continue;
    MortgageTerms t;
    ReadMortgageTerms(line, t);
    const AprResult r = MortgageAPR(t, FullTerm(t), true);
    if (r.converged) apr = r.apr * 100;
    // Only the first complete line is tried. If its solve fails, the result is stored empty rather
    // than taken from a later line.
    break;
  }
  SetSingleResult(kMortgageAprResult, apr);
}

}  // namespace

void CompareAprCommand(int cursorLine) {
  // Calculating first fills the blank cells, so that a line lacking only its computed value counts
  // as complete below.
  CalculateMortgages();
  if (ScriptRunning()) return StoreAprForScript();
  std::vector<int> candidates, complete;
  for (int line = 1; line <= LineCount(kMortgageBlock); ++line) {
    if (HasAnyTerm(line)) candidates.push_back(line);
    if (MortgageComplete(line)) complete.push_back(line);
  }
  if (complete.empty()) {
    CurrentReporter().Message("Enter data for one or more mortgages before requesting APR calculation.");
    return;
  }
  // A complete line also has some data, so with one candidate the first complete line is that same
  // line.
  if (candidates.size() == 1) return ShowAprAtTerm(complete.front());
  if (candidates.size() == 2) {
    // A half-filled second line is reported here rather than ignored, which would show the APR of
    // the other one alone.
    if (complete.size() < 2) {
      CurrentReporter().Message("Fill out both lines completely before we can compare these two mortgages.");
      return;
    }
    return Compare(complete[0], 'A', complete[1], 'B');
  }
  // More lines: each complete line gets its letter at the left of the block.
  CellBuffer& screen = TheConsole().Buffer();
  const uint8_t look = kWorksheetLook.Pick(ColorDisplay());
  auto letterOf = [&](size_t k) { return static_cast<char>('A' + std::min<size_t>(k, 25)); };
  int own = -1;
  for (size_t k = 0; k < complete.size(); ++k) {
    // Letters follow the order of the complete lines. A line with no row on the screen is not
    // marked but keeps its letter.
    if (const int row = RowOf(complete[k]); row != 0) screen.PutText(row, 1, std::string(1, letterOf(k)), look);
    if (complete[k] == cursorLine) own = static_cast<int>(k);
  }
  TheConsole().Flush();
  if (own < 0) {
    CurrentReporter().Message("Move cursor to one of the lines you want to compare and try <Ctrl-A> again.");
    return;
  }
  const std::string question = std::string("Compare mortgage ") + letterOf(static_cast<size_t>(own)) + " with which line? ";
  for (;;) {
    const KeyCode key = ShowMessage(question);
    if (key.ch == 27) return;
    // Enter or the line's own letter asks for that line alone. Another line's letter picks it, 'C'
    // being the third complete line, and any other key but Esc repeats the question.
    if (key.ch == 13 || key.ch == static_cast<uint8_t>(letterOf(static_cast<size_t>(own))))
      return ShowAprAtTerm(complete[static_cast<size_t>(own)]);
    const int other = key.ch - 'A';
    if (other >= 0 && other < static_cast<int>(complete.size()))
      return Compare(complete[static_cast<size_t>(own)], letterOf(static_cast<size_t>(own)),
                     complete[static_cast<size_t>(other)], letterOf(static_cast<size_t>(other)));
  }
}

}  // namespace kvx
