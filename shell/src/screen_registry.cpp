#include "shell/screen_registry.h"

#include <array>

#include "loans/amz_screen.h"
#include "loans/mortgage_screen.h"
#include "shell/placeholder_screens.h"
#include "values/chronological_screen.h"
#include "worksheet/screen_entry.h"

namespace kvx {

void RegisterAllScreens() {
  static constexpr std::array<ScreenRegistration, 4> kRegistrations = {
      &RegisterPlaceholderScreens,
      &RegisterChronologicalScreen,
      &RegisterMortgageScreen,
      &RegisterAmzScreen,
  };
  RegisterScreens(kRegistrations);
}

}  // namespace kvx
