#include "wk1/wk1_writer.h"

#include <algorithm>

#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "files/file_places.h"
#include "files/output_file.h"
#include "wk1/wk1_template.h"
#include "settings/file_lookup.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// The spreadsheet's serial of 1 March 1900.
constexpr int32_t kFirstMarch1900Serial = 61;
// What an open-ended date shows in a cell, without its padding.
constexpr std::string_view kOpenDateLabel = "....";

uint16_t Clamp16(int v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); }

void Advance(Wk1Sheet& sheet) {
  sheet.nextRow = std::max(sheet.nextRow, sheet.row + 1);
  if (sheet.column < 0xFFFF) ++sheet.column;
}

}  // namespace

bool StartWk1(Wk1Sheet& sheet, ScreenKind screen) {
  const std::string dir = SupportDirectory();
  std::optional<Wk1Template> head = ReadWk1Template(dir, screen);
  if (!head) {
    CurrentReporter().Message(MissingWk1TemplateText(JoinPath(dir, Wk1TemplateName(screen))));
    return false;
  }
  sheet = Wk1Sheet{};
  sheet.bytes = std::move(head->head);
  sheet.nextRow = head->nextRow;
  return true;
}

void Wk1Goto(Wk1Sheet& sheet, int column, int row) {
  sheet.column = Clamp16(column);
  sheet.row = Clamp16(row);
}

void Wk1Number(Wk1Sheet& sheet, double value, uint8_t format) {
  AppendWk1Number(sheet.bytes, format, sheet.column, sheet.row, value);
  Advance(sheet);
}

void Wk1Label(Wk1Sheet& sheet, std::string_view text, char prefix, bool isProtected) {
  AppendWk1Label(sheet.bytes, isProtected ? kWk1ProtectedLabel : kWk1PlainLabel, sheet.column,
                 sheet.row, prefix, text);
  Advance(sheet);
}

int32_t Wk1DateSerial(const CalDate& date) {
  // Days of the proleptic Gregorian calendar (the civil-from-days count, with March as the
  // first month of a year). The spreadsheet counts a 29 February 1900 that never was, so
  // its serial from 1 March 1900 on is the day count from 30 December 1899, before it the
  // count from 31 December 1899. A 29 February 2100 of our calendar, which has none in the
  // spreadsheet's, becomes 1 March.
  const int y = date.year + 1900 - (date.month <= 2 ? 1 : 0);
  const int m = date.month;
  const int era = y / 400;  // years are 1899..2155, never negative
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int32_t days = era * 146097 + doe;  // 0 is 1 March of year 0
  constexpr int32_t kDec30Of1899 = 693899;   // the count of 30 December 1899
  const int32_t serial = days - kDec30Of1899;
  return serial < kFirstMarch1900Serial ? serial - 1 : serial;
}

uint8_t Wk1CurrencyFormat() {
  return SettingsInForce().commas != 0 ? kWk1CommaTwoDecimals : kWk1FixedTwoDecimals;
}

Wk1Cell Wk1Cell::Number(double value, uint8_t format) {
  Wk1Cell c;
  c.kind = Kind::kNumber;
  c.value = value;
  c.format = format;
  return c;
}

Wk1Cell Wk1Cell::Currency(double value) { return Number(value, Wk1CurrencyFormat()); }

Wk1Cell Wk1Cell::Percent(double fraction) { return Number(fraction, kWk1PercentFourDecimals); }

Wk1Cell Wk1Cell::Date(const CalDate& date) {
  if (IsOpenDate(date)) return Label(kOpenDateLabel, kWk1Centred);
  if (!ValidMonth(date)) return Empty();
  return Number(Wk1DateSerial(date), kWk1DateFormat);
}

Wk1Cell Wk1Cell::Label(std::string_view text, char prefix) {
  Wk1Cell c;
  c.kind = Kind::kLabel;
  c.text = std::string(text);
  c.prefix = prefix;
  return c;
}

Wk1Cell Wk1Cell::Heading(std::string_view text) {
  Wk1Cell c = Label(text, kWk1Centred);
  c.isProtected = true;
  return c;
}

Wk1Cell Wk1Cell::Dashes() { return Label("-", kWk1Repeated); }

void WriteWk1Row(Wk1Sheet& sheet, int row, int firstColumn, std::span<const Wk1Cell> cells) {
  Wk1Goto(sheet, firstColumn, row);
  for (const Wk1Cell& c : cells) {
    switch (c.kind) {
      case Wk1Cell::Kind::kEmpty:
        Wk1Goto(sheet, sheet.column + 1, sheet.row);
        break;
      case Wk1Cell::Kind::kNumber:
        Wk1Number(sheet, c.value, c.format);
        break;
      case Wk1Cell::Kind::kLabel:
        Wk1Label(sheet, c.text, c.prefix, c.isProtected);
        break;
    }
  }
}

bool FinishWk1(Wk1Sheet& sheet, std::string_view path) {
  AppendWk1Eof(sheet.bytes);
  return WriteOutputFile(path, sheet.bytes);
}

}  // namespace kvx
