// The mortgage screen's entry in the screen entry table: its paint, enter, leave and
// command operations.
#pragma once

namespace kvx {

// Puts the mortgage screen's operations into its slot of the screen entry table.
void RegisterMortgageScreen();

}  // namespace kvx
