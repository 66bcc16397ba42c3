/*
 * Gathers the registration functions of the screens in one constant table and hands it to
 * RegisterScreens in a single call, placeholders first. RunSession calls it before the screen
 * loop, which enters and paints screens by number.
 */
#include "shell/screen_registry.h"

#include <array>

#include "amortization/amz_screen.h"
#include "mortgage/mortgage_screen.h"
#include "arbitrary/rbt_screen.h"
#include "shell/placeholder_screens.h"
#include "chronological/chronological_screen.h"
#include "present_value/present_value_screen.h"
#include "investment/investment_screen.h"
#include "worksheet/screen_entry.h"

namespace kvx {

void RegisterAllScreens() {
  static constexpr ScreenRegistration kRegistrations[] = {
      &RegisterPlaceholderScreens,
      &RegisterPresentValueScreen,
      &RegisterChronologicalScreen,
      &RegisterMortgageScreen,
      &RegisterAmzScreen,
      &RegisterInvestmentScreen,
      &RegisterRbtScreen,
  };
  RegisterScreens(kRegistrations);
}

}  // namespace kvx
