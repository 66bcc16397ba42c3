/*
 * Builds the typed cells of a table report and turns them into plain text. Each factory sets a
 * kind together with the member that holds its value, and PlainValueText picks the formatter by
 * that kind, so the two must agree. Amounts and rates come out without grouping, currency or
 * percent signs.
 */
#include "tables/table_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "console/cp437.h"
#include "fincore/dates.h"

namespace kvx {

TableValue TableValue::Text(std::string_view text) {
  TableValue v;
  v.kind = TableValueKind::kText;
  v.text = std::string(text);
  return v;
}

TableValue TableValue::Amount(double value) {
  TableValue v;
  v.kind = TableValueKind::kAmount;
  v.number = value;
  return v;
}

TableValue TableValue::Rate(double fraction) {
  TableValue v;
  v.kind = TableValueKind::kRate;
  v.number = fraction;
  return v;
}

TableValue TableValue::Count(long long value) {
  TableValue v;
  v.kind = TableValueKind::kCount;
  v.number = static_cast<double>(value);
  return v;
}

// An open date becomes a text cell of dots and one without a valid month an empty cell, so a date
// cell always has a month that can be written.
TableValue TableValue::Date(const CalDate& date) {
  if (IsOpenDate(date)) return Text("....");
  if (!ValidMonth(date)) return Empty();
  TableValue v;
  v.kind = TableValueKind::kDate;
  v.date = date;
  return v;
}

// The same label on the same date is kept once, so a caller may mark it repeatedly.
void TableReport::Mark(const CalDate& date, std::string_view label) {
  if (!ValidMonth(date)) return;
  for (const TableMark& m : marks)
    if (m.date == date && m.label == label) return;
  marks.push_back({date, std::string(label)});
}

int TableReport::DateColumn() const {
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].kind == TableValueKind::kDate) return static_cast<int>(c);
  return -1;
}

std::string IsoDateText(const CalDate& date) {
  if (!ValidMonth(date)) return {};
  char text[16];
  // Years are stored counting from 1900: 124 is written as 2024.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year + 1900, date.month, date.day);
  return text;
}

std::string PlainAmountText(double value) {
  // Halves of a cent go away from zero, from the value itself, as the screen rounds them.
  const double scaled = value * 100.0;
  // Written as a negation so that NaN takes this branch too. Below the limit, whole cents are
  // exact in a double and fit a long long.
  if (!(std::fabs(scaled) < 9.0e15)) {
    char text[352];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  // 0.125 scales to 12.5, becomes 13 and gives "0.13"; -0.125 gives "-0.13".
  long long cents = static_cast<long long>(value >= 0 ? std::trunc(scaled + 0.5) : std::trunc(scaled - 0.5));
  std::string out;
  if (cents < 0) {
    out += '-';  // a value that rounds to zero has none
    cents = -cents;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, cents).ptr;
  std::string_view d(digits, static_cast<std::size_t>(end - digits));
  // At least three digits are needed to place the point: 5 cents become "005", then "0.05".
  if (d.size() < 3) out.append(3 - d.size(), '0'), out += d;
  else out += d;
  out.insert(out.size() - 2, 1, '.');
  return out;
}

// 0.0725 prints as "7.250000" and is trimmed to "7.25".
std::string PercentNumberText(double fraction) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", fraction * 100.0);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string TableTextUtf8(std::string_view text) { return Cp437ToUtf8(text); }

std::string PlainValueText(const TableValue& v) {
  switch (v.kind) {
    case TableValueKind::kEmpty: return {};
    case TableValueKind::kText: return TableTextUtf8(v.text);
    case TableValueKind::kDate: return IsoDateText(v.date);
    case TableValueKind::kAmount: return PlainAmountText(v.number);
    case TableValueKind::kRate: return PercentNumberText(v.number);
    case TableValueKind::kCount: {
      char text[32];
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v.number));
      return text;
    }
  }
  return {};
}

}  // namespace kvx
