// The arbitrary loan table: the computed ledger listed line by line, with rate-change
// notes, subtotals or summary rows per summary period, and the totals of the loan, to the
// screen, a printer, a word-processor file or a spreadsheet file.
#pragma once
#include <string_view>

#include "arbitrary/rbt_ledger.h"

namespace kvx {

inline constexpr std::string_view kRbtTableEndPrompt = "Any key to return (<Ctrl-O>\xF9Output)...";

// The table of a computed ledger of at least two lines: the output options are asked,
// then the table goes where they say. Esc in the options, at the printer check or during
// the output ends it.
void LedgerTable(const RbtLedger& ledger);

// Fills the arbitrary loan screen's table hook.
void WireRbtTables();

}  // namespace kvx
