/*
 * Renders the heading, lines and totals of a table as fixed-width text for an 80-column screen or
 * page. There are two layouts: the extended one has a column for the amount paid, the level one a
 * payment number instead. Heading strings, cell widths and subtotal widths are tied to each other
 * by position, so a change to one means changing the others of that layout.
 */
#include "amortization/amz_table_text.h"

#include <utility>

#include "fincore/date_text.h"
#include "text/number_format.h"
#include "text/text_format.h"

namespace kvx {

namespace {

constexpr int kWidth = 80;
constexpr char kHorizontal = '\xC4';
constexpr std::string_view kArrow = "\xC4\xC4\xC4\xC4>";

std::string Money(double value, int width, bool commas) { return FormatCurrency(value, width, commas); }

std::string Dashes() { return std::string(kWidth, '-'); }

// The title is centred with a blank on each side: 20 characters become 22 and start at (80 - 22) /
// 2 = 29. It must fit the line, as the subtraction is unsigned.
std::string Border(char left, char right, std::string_view title) {
  std::string line(kWidth, kHorizontal);
  line.front() = left;
  line.back() = right;
  if (!title.empty()) {
    const std::string shown = " " + std::string(title) + " ";
    line.replace((line.size() - shown.size()) / 2, shown.size(), shown);
  }
  return line;
}

// The date, then amount paid, interest, principal, balance and interest to date, single
// blanks between.
// Rows are built in one string, a cell appended at a time: a table has up to 999 of them.
std::string ExtendedRow(std::string_view lead, const AmzTableRow& r, bool commas) {
  std::string line = PadRight(lead, 8);
  line.reserve(kWidth);
  // With a lead of 8, five separating blanks and widths adding up to 67, the row fills exactly 80
  // characters.
  const std::pair<double, int> cells[] = {
      {r.paid, 13}, {r.interest, 13}, {r.principal, 13}, {r.balance, 14}, {r.interestToDate, 14}};
  for (const auto& [value, width] : cells) {
    line += ' ';
    AppendCurrency(line, value, width, commas);
  }
  return line;
}

// Summary rows come here too, and then carry the number and date of the last payment in their
// period.
std::string LevelRow(const AmzTableRow& r, bool commas) {
  std::string line;
  line.reserve(kWidth);
  line += ' ';
  line += FormatInteger(r.number, 3);
  line += "  ";
  line += DateText(r.date);
  for (double value : {r.interest, r.principal, r.balance, r.interestToDate}) AppendCurrency(line, value, 16, commas);
  return line;
}

std::string Subtotal(const AmzTableRow& r, bool extended, bool commas) {
  if (extended) return ExtendedRow("Subtotal:", r, commas);
  // The label's 11 characters plus 19 end at column 30, where LevelRow's interest ends: 14
  // characters for number and an eight-character date, plus 16.
  return "  Subtotal:" + Money(r.interest, 19, commas) + Money(r.principal, 16, commas) +
         Money(r.balance, 16, commas) + Money(r.interestToDate, 16, commas);
}

// A note's payment is as wide as the amount needs.
int PaymentWidth(double payment) {
  if (payment > 1000000) return 11;
  if (payment > 10000) return 10;
  return 8;
}

}  // namespace

std::vector<std::string> AmzTableHeading(const AmzTable& table) {
  std::vector<std::string> lines;
  // The extended layout leaves its border untitled even when the table is marked as Rule of 78.
  const bool titled = table.rule78 && !table.extended;
  lines.push_back(Border('\xDA', '\xBF', titled ? kRule78Title : std::string_view()));
  if (table.extended) {
    // A blank or the closing quote follows each \xB3, since a hex digit there would be read as
    // part of the escape.
    lines.push_back("\xB3              Payment      Interest     Principal      Principal      Interest\xB3");
    lines.push_back("\xB3   Date        Amount   This Period   This Period    New Balance       To Date\xB3");
  } else {
    lines.push_back("\xB3                     Interest       Principal       Principal        Interest \xB3");
    lines.push_back("\xB3 ##      Date     This Period     This Period     New Balance         To Date \xB3");
  }
  lines.push_back(Border('\xC0', '\xD9', {}));
  return lines;
}

std::string AmzNoteText(const AmzRateNote& note, bool commas, bool boxCharacters) {
  std::string text = boxCharacters ? std::string(kArrow) : std::string("---->");
  // ratePercent is already multiplied by 100.
  text += "  On " + DateText(note.date) + ", re-computed at " + FormatPercent(note.ratePercent, 7) + "%";
  if (note.hasPayment) text += ":  Payment fixed at " + Money(note.payment, PaymentWidth(note.payment), commas);
  return text;
}

// Each string is one text row. A subtotal gives two, so callers must not assume one row per table
// line.
std::vector<std::string> AmzTableLineText(const AmzTableLine& line, bool extended, bool commas) {
  switch (line.kind) {
    case AmzTableLineKind::kRow:
    case AmzTableLineKind::kSummaryRow:
      if (extended) return {ExtendedRow(DateText(line.row.date), line.row, commas)};
      return {LevelRow(line.row, commas)};
    case AmzTableLineKind::kSubtotal: return {Dashes(), Subtotal(line.row, extended, commas)};
    case AmzTableLineKind::kNote: return {AmzNoteText(line.note, commas)};
  }
  return {};
}

std::vector<std::string> AmzTableEndText(const AmzTable& table, bool commas) {
  std::vector<std::string> lines{Dashes()};
  const double total = table.TotalPayments();
  // The total alone picks the layout for all three amounts. Shorter labels make room for
  // 16-character amounts, and both forms come to 80 characters.
  if (total > kLongTotals) {
    lines.push_back("Total pmts:" + Money(total, 16, commas) + " Principal:" + Money(table.amount, 16, commas) +
                    " Interest:" + Money(table.totalInterest, 16, commas));
  } else {
    lines.push_back("Total payments: " + Money(total, 13, commas) + "   Principal: " + Money(table.amount, 13, commas) +
                    "  Interest:" + Money(table.totalInterest, 13, commas));
  }
  if (table.FinalDiffers()) lines.push_back(std::string(kFinalPaymentLabel) + Money(table.finalPayment, 12, commas));
  return lines;
}

}  // namespace kvx
