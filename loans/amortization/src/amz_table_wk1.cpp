/*
 * Writes the table into a Wk1Sheet, starting each row at column 0. Every public function takes the
 * row to begin at and returns the next free one, which the caller passes to the following call.
 * The heading, lines and end must get the same extended setting, because it adds the amount paid
 * and moves the later columns one to the right. Unlike the printed table, the balance comes before
 * principal and interest.
 */
#include "amortization/amz_table_wk1.h"

#include <vector>

#include "amortization/amz_table_text.h"

namespace kvx {

namespace {

// The columns of a row: the date, the amount paid (extended options), the balance, the
// principal, the interest and the interest to date.
std::vector<Wk1Cell> Values(Wk1Cell first, const AmzTableRow& r, bool extended) {
  // The order must match the headings in WriteAmzWk1Heading. Six cells is the extended size; the
  // level layout uses five.
  std::vector<Wk1Cell> cells;
  cells.reserve(6);
  cells.push_back(std::move(first));
  if (extended) cells.push_back(Wk1Cell::Currency(r.paid));
  cells.push_back(Wk1Cell::Currency(r.balance));
  cells.push_back(Wk1Cell::Currency(r.principal));
  cells.push_back(Wk1Cell::Currency(r.interest));
  cells.push_back(Wk1Cell::Currency(r.interestToDate));
  return cells;
}

int DashRow(Wk1Sheet& sheet, int row, int cells) {
  const std::vector<Wk1Cell> dashes(static_cast<std::size_t>(cells), Wk1Cell::Dashes());
  WriteWk1Row(sheet, row, 0, dashes);
  return row + 1;
}

int LabelledValue(Wk1Sheet& sheet, int row, const char* label, double value) {
  // The label stands in column 0 and its value beside it in column 1.
  const Wk1Cell cells[] = {Wk1Cell::Label(label, kWk1RightAligned), Wk1Cell::Currency(value)};
  WriteWk1Row(sheet, row, 0, cells);
  return row + 1;
}

}  // namespace

int WriteAmzWk1Heading(Wk1Sheet& sheet, int row, bool extended) {
  // An empty cell holds a column's place, so the headings after it stay above their own values.
  const Wk1Cell none = Wk1Cell::Empty();
  if (extended) {
    const Wk1Cell top[] = {none, Wk1Cell::Heading("  Payment"), Wk1Cell::Heading("Outstanding"),
                           Wk1Cell::Heading(" Principal"), Wk1Cell::Heading(" Interest")};
    const Wk1Cell bottom[] = {Wk1Cell::Heading("Date"), Wk1Cell::Heading("  Amount"),
                              Wk1Cell::Heading("Principal"), Wk1Cell::Heading(" This Per'd"),
                              Wk1Cell::Heading(" This Period"), Wk1Cell::Heading(" To Date")};
    WriteWk1Row(sheet, row, 0, top);
    WriteWk1Row(sheet, row + 1, 0, bottom);
  } else {
    const Wk1Cell top[] = {none, Wk1Cell::Heading("Outstanding"), Wk1Cell::Heading(" Principal"),
                           Wk1Cell::Heading(" Interest")};
    const Wk1Cell bottom[] = {Wk1Cell::Heading("Date"), Wk1Cell::Heading("Principal"),
                              Wk1Cell::Heading(" This Per'd"), none, Wk1Cell::Heading(" To Date")};
    WriteWk1Row(sheet, row, 0, top);
    WriteWk1Row(sheet, row + 1, 0, bottom);
  }
  return row + 2;
}

int WriteAmzWk1Line(Wk1Sheet& sheet, int row, const AmzTableLine& line, bool extended) {
  switch (line.kind) {
    case AmzTableLineKind::kRow:
    case AmzTableLineKind::kSummaryRow:
      // The sheet has no payment number column, so detail and summary rows are written alike.
      WriteWk1Row(sheet, row, 0, Values(Wk1Cell::Date(line.row.date), line.row, extended));
      return row + 1;
    case AmzTableLineKind::kSubtotal:
      // DashRow moves the row on, so a subtotal takes two: begun at row 10, the dashes go there,
      // the figures in 11, and 12 is returned.
      row = DashRow(sheet, row, extended ? 7 : 5);
      WriteWk1Row(sheet, row, 0, Values(Wk1Cell::Label("Subtot:"), line.row, extended));
      return row + 1;
    case AmzTableLineKind::kNote: {
      // Commas in the note follow the sheet's currency format, not the setting used for the text
      // output, and the arrow is plain characters.
      const Wk1Cell note[] = {Wk1Cell::Label(AmzNoteText(line.note, Wk1CurrencyFormat() == kWk1CommaTwoDecimals, false))};
      WriteWk1Row(sheet, row, 0, note);
      return row + 1;
    }
  }
  // Nothing was written, so the row stays free for the next line.
  return row;
}

// Dashes and three labelled amounts take four rows: begun at row 40, the values stand in 41 to 43
// and 44 is returned.
int WriteAmzWk1End(Wk1Sheet& sheet, int row, const AmzTable& table) {
  row = DashRow(sheet, row, table.extended ? 7 : 5);
  row = LabelledValue(sheet, row, "Total:", table.TotalPayments());
  row = LabelledValue(sheet, row, "Principal:", table.amount);
  return LabelledValue(sheet, row, "Interest:", table.totalInterest);
}

}  // namespace kvx
