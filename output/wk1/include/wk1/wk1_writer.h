// A spreadsheet (WK1) file being written: the template's head, then cells, then the EOF
// record. The file is built in memory and lands on disk in one atomic write when it is
// finished, so a failed or cancelled output never leaves half a worksheet behind.
//
// Cells go in at the current cell, which moves one column right after each; a table
// places each row with WriteWk1Row. Dates are written as the spreadsheet's day serial,
// which is Kalvix's day number plus one (1 March 1900 is 61: the spreadsheet counts a 29
// February 1900 that never was).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fincore/caldate.h"
#include "wk1/wk1_records.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct Wk1Sheet {
  Wk1Bytes bytes;
  uint16_t column = 0;  // the current cell
  uint16_t row = 0;
  int nextRow = 0;  // the row below the lowest one holding a cell, the template's included
};

// The sheet begins with the screen's template from the support directory. A missing or
// unusable template shows "Cannot find file \"...\" needed for WK1 output." and gives false.
bool StartWk1(Wk1Sheet& sheet, ScreenKind screen);

void Wk1Goto(Wk1Sheet& sheet, int column, int row);
// One cell at the current cell; the current cell moves one column right.
void Wk1Number(Wk1Sheet& sheet, double value, uint8_t format);
void Wk1Label(Wk1Sheet& sheet, std::string_view text, char prefix, bool isProtected);

int32_t Wk1DateSerial(const CalDate& date);
// 42h (comma, 2 decimals) with the thousands separator on in the settings, else 02h.
uint8_t Wk1CurrencyFormat();

// One cell of a table row.
struct Wk1Cell {
  enum class Kind : uint8_t { kEmpty, kNumber, kLabel };
  Kind kind = Kind::kEmpty;
  double value = 0;
  uint8_t format = kWk1FixedNoDecimals;
  std::string text;
  char prefix = kWk1LeftAligned;
  bool isProtected = false;

  static Wk1Cell Empty() { return {}; }
  static Wk1Cell Number(double value, uint8_t format);
  static Wk1Cell Currency(double value);  // in the settings' currency format
  static Wk1Cell Percent(double fraction);
  static Wk1Cell Date(const CalDate& date);  // an invalid date gives an empty cell
  static Wk1Cell Label(std::string_view text, char prefix = kWk1LeftAligned);
  static Wk1Cell Heading(std::string_view text);  // protected and centred
  static Wk1Cell Dashes();                        // a cell filled with "-"
};

// Writes the cells from (firstColumn, row) rightwards; an empty cell leaves its column empty.
void WriteWk1Row(Wk1Sheet& sheet, int row, int firstColumn, std::span<const Wk1Cell> cells);

// Adds the EOF record and writes the file (a full path). A failed write offers the retry of
// the disk-error messages; false when the file could not be written.
bool FinishWk1(Wk1Sheet& sheet, std::string_view path);

}  // namespace kvx
