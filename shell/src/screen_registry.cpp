#include "shell/screen_registry.h"

#include <array>

#include "loans/amz_screen.h"
#include "loans/mortgage_screen.h"
#include "loans/rbt_screen.h"
#include "shell/placeholder_screens.h"
#include "values/chronological_screen.h"
#include "values/present_value_screen.h"
#include "values/investment_screen.h"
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
