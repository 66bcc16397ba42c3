// The investment screen's entry in the screen entry table: its paint, enter and command
// operations. It keeps nothing of the present value screen: its calculation builds a
// problem of its own every time.
#pragma once

namespace kvx {

// Puts the investment screen's operations into its slot of the screen entry table.
void RegisterInvestmentScreen();

}  // namespace kvx
