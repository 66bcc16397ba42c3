// The amortization screen in the screen entry table: its paint operation draws the frame,
// the menu bar and title, the cells of the loan and payoff lines, the rate label and the
// settings line; its command operation is CalculateAmortization.
#pragma once

namespace kvx {

void PaintAmzScreen(bool extendedOptions);
// Switches the option area on or off: the layout follows, the option blocks get their
// fixed lines, and the screen (settings line included) is drawn again when it is shown.
void ToggleExtendedOptions();
// The registration function the shell calls from its list at start-up.
void RegisterAmzScreen();

}  // namespace kvx
