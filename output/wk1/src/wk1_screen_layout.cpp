#include "wk1/wk1_screen_layout.h"

#include <algorithm>
#include <span>
#include <string>

#include "worksheet/cell_store.h"
#include "worksheet/rate_columns.h"

namespace kvx {

namespace {

// The chronological Per Yr column is two spreadsheet columns wide, and its zero shows blank.
constexpr ColumnId kChrPerYear = 49;

struct Heading {
  int column, row;
  std::string_view text;
  char prefix = kWk1Centred;
};

void WriteHeadings(Wk1Sheet& sheet, int baseRow, std::span<const Heading> headings) {
  for (const Heading& h : headings) {
    Wk1Goto(sheet, h.column, baseRow + h.row);
    Wk1Label(sheet, h.text, h.prefix, true);
  }
}

std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// One cell as the screen shows it; an empty cell where nothing is to be written.
Wk1Cell CellOf(BlockId block, int line, ColumnId column, const ColumnRecord& info) {
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr || cell->state == CellState::kEmpty || ShowsFromStart(column, line)) {
    return Wk1Cell::Empty();
  }
  switch (info.type) {
    case ColumnType::kCurrency:
      return Wk1Cell::Currency(cell->number);
    case ColumnType::kPercent:
      return Wk1Cell::Percent(ShownRate(line, column, cell->number));
    case ColumnType::kDate:
      return Wk1Cell::Date(cell->date);
    case ColumnType::kChoice: {
      const std::string_view word = Trimmed(ChoiceWord(column, cell->choice));
      return word.empty() ? Wk1Cell::Empty() : Wk1Cell::Label(word, kWk1Centred);
    }
    case ColumnType::kText: {
      const std::string_view text = Trimmed(cell->text.View());
      return text.empty() ? Wk1Cell::Empty() : Wk1Cell::Label(text, kWk1Centred);
    }
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit:
      if (column == kChrPerYear && cell->integer == 0) return Wk1Cell::Empty();
      return Wk1Cell::Number(cell->integer, kWk1FixedNoDecimals);
    case ColumnType::kNone:
      break;
  }
  return Wk1Cell::Empty();
}

int LongerBlockEnd(int row, BlockId a, BlockId b) {
  return row + std::max(LineCount(a), LineCount(b));
}

// Single and periodic payments side by side, then the present value lines (or the rate
// table and its value) under their headings, two rows below the longer of the two.
void WritePresentValue(Wk1Sheet& sheet) {
  static constexpr Heading kFixedRate[] = {
      {1, 0, "True"}, {2, 0, "Loan"}, {0, 1, "As of"}, {1, 1, "Rate"}, {2, 1, "Rate"}, {3, 1, "Yield"},
      {4, 1, "Value"}};
  static constexpr Heading kVariableRate[] = {
      {0, 0, "Effective"}, {1, 0, "True"}, {2, 0, "Loan"},  {7, 0, "Interest"}, {8, 0, "Total"},
      {0, 1, "Date"},      {1, 1, "Rate"}, {2, 1, "Rate"},  {3, 1, "Yield"},    {6, 1, "As of"},
      {7, 1, "Computation"}};
  WriteWk1Block(sheet, 1, 3, 0);
  WriteWk1Block(sheet, 2, 3, 3);
  const int headings = LongerBlockEnd(3, 1, 2) + 1;
  const bool variable = CurrentLayout().variableRate;
  if (variable) {
    WriteHeadings(sheet, headings, kVariableRate);
  } else {
    WriteHeadings(sheet, headings, kFixedRate);
  }
  WriteWk1Block(sheet, 3, headings + 2, 0);
  if (variable) WriteWk1Block(sheet, 4, headings + 2, 6);
}

// The loan terms, the option blocks under their labels, and on one row the interest-only
// date, the principal target and the payoff check.
void WriteAmortization(Wk1Sheet& sheet) {
  static constexpr Heading kOptions[] = {
      {0, 3, "Additional periodic", kWk1LeftAligned},
      {0, 4, "& skipped payments:", kWk1LeftAligned},
      {0, 6, "Balloon Payments"},
      {0, 7, "Date"},
      {1, 7, "Amount"},
      {3, 6, "Rate Changes and Changes in Payment"},
      {3, 7, "Date"},
      {4, 7, "Rate"},
      {5, 7, "Amount"}};
  static constexpr Heading kOptionRow[] = {{0, 0, "Princ Repaymt Delayed"}, {2, 0, "Targeted Principal Reduction"}};
  static constexpr Heading kPayoff[] = {{5, 0, "Date"}, {7, 0, "Balance as of"}};
  const bool extended = CurrentLayout().extendedOptions;
  const int r = extended ? LongerBlockEnd(8, 11, 12) + 1 : 5;
  if (extended) {
    WriteHeadings(sheet, 0, kOptions);
    WriteHeadings(sheet, r, kOptionRow);
  }
  WriteHeadings(sheet, r, kPayoff);
  WriteWk1Block(sheet, 8, 2, 0);
  if (extended) {
    WriteWk1Block(sheet, 10, 3, 3);
    WriteWk1Block(sheet, 11, 8, 0);
    WriteWk1Block(sheet, 12, 8, 3);
    WriteWk1Block(sheet, 13, r, 1);
    WriteWk1Block(sheet, 14, r, 3);
  }
  // The payoff date would fall on its own "Date" heading: it goes on the row below it.
  WriteWk1Block(sheet, 9, r + 1, 5);
}

// Deposits, withdrawals under their headings, and the rates with the constant-dollars date.
// Deposits that run past the withdrawals' usual place push the rest down rather than
// overwrite it.
void WriteInvestment(Wk1Sheet& sheet) {
  static constexpr Heading kWithdrawals[] = {
      {0, 0, "Withdrawals: single", kWk1LeftAligned}, {3, 0, "Withdrawals: periodic", kWk1LeftAligned},
      {0, 1, "Date"}, {1, 1, "Amount"}, {2, 1, "Dollars"}, {3, 1, "From"}, {4, 1, "Through"},
      {5, 1, "PrYr"}, {6, 1, "Amount"}, {7, 1, "Dollars"}};
  static constexpr Heading kRates[] = {{1, 0, "Interest %"}, {3, 0, "Inflation %"}, {7, 0, "Const $ Date"}};
  WriteWk1Block(sheet, 16, 3, 0);
  WriteWk1Block(sheet, 17, 3, 3);
  const int out = std::max(13, LongerBlockEnd(3, 16, 17) + 2);
  WriteHeadings(sheet, out - 2, kWithdrawals);
  WriteWk1Block(sheet, 18, out, 0);
  WriteWk1Block(sheet, 19, out, 3);
  const int rates = std::max(21, LongerBlockEnd(out, 18, 19) + 1);
  WriteHeadings(sheet, rates - 1, kRates);
  constexpr BlockId kRateBlock = 20;
  // The interest rate as it is kept (continuous), the inflation rate as a yearly one.
  const Cell* interest = FindCell(kRateBlock, 1, 101);
  const Cell* inflation = FindCell(kRateBlock, 1, 102);
  const Cell* constant = FindCell(kRateBlock, 1, 103);
  const Wk1Cell row[] = {
      Wk1Cell::Empty(),
      interest != nullptr && interest->state != CellState::kEmpty ? Wk1Cell::Percent(interest->number)
                                                                   : Wk1Cell::Empty(),
      Wk1Cell::Empty(),
      inflation != nullptr && inflation->state != CellState::kEmpty
          ? Wk1Cell::Percent(ShownRate(1, 102, inflation->number))
          : Wk1Cell::Empty(),
      Wk1Cell::Empty(), Wk1Cell::Empty(), Wk1Cell::Empty(),
      constant != nullptr && constant->state != CellState::kEmpty ? Wk1Cell::Date(constant->date)
                                                                   : Wk1Cell::Empty()};
  WriteWk1Row(sheet, rates, 0, row);
}

}  // namespace

int WriteWk1Block(Wk1Sheet& sheet, BlockId block, int row, int column) {
  const BlockRecord info = BlockInfo(block);
  const int lines = LineCount(block);
  for (int line = 1; line <= lines; ++line, ++row) {
    Wk1Goto(sheet, column, row);
    for (ColumnId c = info.firstColumn; c <= info.lastColumn; ++c) {
      const ColumnRecord col = ColumnInfo(c);
      if (col.block != block || !col.shown) continue;
      const Wk1Cell cell = CellOf(block, line, c, col);
      WriteWk1Row(sheet, row, sheet.column, std::span(&cell, 1));
      if (c == kChrPerYear) Wk1Goto(sheet, sheet.column + 1, row);
    }
  }
  return row;
}

bool WriteScreenWk1(Wk1Sheet& sheet, ScreenKind screen) {
  if (!StartWk1(sheet, screen)) return false;
  switch (screen) {
    case kPVL: WritePresentValue(sheet); break;
    case kCHR: WriteWk1Block(sheet, 7, 3, 0); break;
    case kMTG: WriteWk1Block(sheet, 5, 3, 0); break;
    case kAMZ: WriteAmortization(sheet); break;
    case kINV: WriteInvestment(sheet); break;
    case kRBT: WriteWk1Block(sheet, 23, 3, 0); break;
    case kNoScreen: break;
  }
  return true;
}

bool WriteScreenWk1(std::string_view path, ScreenKind screen) {
  Wk1Sheet sheet;
  return WriteScreenWk1(sheet, screen) && FinishWk1(sheet, path);
}

}  // namespace kvx
