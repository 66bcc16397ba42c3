// A table as data rather than as lines: its columns, its rows, subtotals, totals and notes,
// the terms of the loan above it and the dates worth marking on its chart. The table
// producers fill one on the same walk that feeds the text and WK1 destinations; the CSV,
// XLSX and PDF writers and the chart read it and nothing else.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fincore/caldate.h"

namespace kvx {

enum class TableValueKind : uint8_t { kEmpty, kText, kDate, kAmount, kRate, kCount };

// One value as its column means it: amounts and rates unrounded (a rate as a fraction),
// dates as dates.
struct TableValue {
  TableValueKind kind = TableValueKind::kEmpty;
  double number = 0;
  CalDate date = kEmptyDate;
  std::string text;

  static TableValue Empty() { return {}; }
  static TableValue Text(std::string_view text);
  static TableValue Amount(double value);
  static TableValue Rate(double fraction);
  static TableValue Count(long long value);
  // An invalid date is empty; the open end of a series is the text "....".
  static TableValue Date(const CalDate& date);
};

enum class TableRowKind : uint8_t {
  kDetail,    // a payment, or one summary period of a summary-only table
  kSubtotal,  // the end of a summary period
  kTotal,     // the end of the table
  kNote,      // a remark in words (a rate change, the final payment); the text is cells[0]
};

struct TableRow {
  TableRowKind kind = TableRowKind::kDetail;
  std::vector<TableValue> cells;  // one a column; fewer leave the rest empty
};

// What a column gives the chart: nothing, its values as they stand (a balance), or their
// running sum (principal repaid, interest paid).
enum class ChartUse : uint8_t { kNone, kLevel, kRunningSum };

struct TableColumn {
  std::string name;
  TableValueKind kind = TableValueKind::kAmount;
  ChartUse chart = ChartUse::kNone;
  std::string chartLabel;  // the series' name in the legend
};

struct TableTerm {
  std::string name;
  TableValue value;
};

// A date the chart marks with a line and a word ("Rate change", "Balloon").
struct TableMark {
  CalDate date = kEmptyDate;
  std::string label;
};

struct TableReport {
  std::string title;      // "Amortization schedule"
  std::string sheetName;  // the screen's name, for the workbook's sheet
  std::string dateText;   // the day it was made, as the title block shows it
  std::vector<TableTerm> terms;
  std::vector<TableColumn> columns;
  std::vector<TableRow> rows;
  std::vector<TableMark> marks;
  bool stopped = false;  // Esc ended the table: the rows are those written so far

  void Add(TableRowKind kind, std::vector<TableValue> cells) { rows.push_back({kind, std::move(cells)}); }
  void Note(std::string_view text) { Add(TableRowKind::kNote, {TableValue::Text(text)}); }
  void Mark(const CalDate& date, std::string_view label);
  // The index of the first column of that use and kind; -1 when there is none.
  int DateColumn() const;
};

// The ISO form 2026-02-01; empty for a date without a valid month.
std::string IsoDateText(const CalDate& date);
// A value rounded to two places, plain ("-1234.50"); a zero never shows a minus.
std::string PlainAmountText(double value);
// A fraction as a percent number with up to 6 places, trailing zeros dropped ("12", "5.25").
std::string PercentNumberText(double fraction);
// Texts of a report are the program's own bytes (code page 437); the writers of UTF-8
// formats take them through this.
std::string TableTextUtf8(std::string_view text);

// The text form of any value for the plain writers: ISO dates, plain amounts, percent numbers.
std::string PlainValueText(const TableValue& value);

}  // namespace kvx
