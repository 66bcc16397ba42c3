#include "shell/screen_registry.h"

#include <array>

#include "loans/amz_screen.h"
#include "shell/placeholder_screens.h"
#include "worksheet/screen_entry.h"

namespace kvx {

void RegisterAllScreens() {
  static constexpr std::array<ScreenRegistration, 2> kRegistrations = {
      &RegisterPlaceholderScreens,
      &RegisterAmzScreen,
  };
  RegisterScreens(kRegistrations);
}

}  // namespace kvx
