// The arbitrary loan screen's entry in the screen entry table: its paint (the layout of
// the method the origination holds) and its command operation (calculate, Enter, table).
#pragma once

namespace kvx {

// The command operation: 0 calculates the ledger; 1 (Enter) calculates it when a
// calculation is requested and then moves the cursor on; 2 calculates it and makes the
// table. Other codes do nothing here.
void CalculateArbitraryLoan(int code);

// Puts the arbitrary loan screen's operations into its slot of the screen entry table.
void RegisterRbtScreen();

}  // namespace kvx
