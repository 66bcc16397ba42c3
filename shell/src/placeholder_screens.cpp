/*
 * Registers entries for screens 1 to 6 that can do no more than paint themselves through
 * PaintWorksheetScreen; the other three slots of each entry are null.
 */
#include "shell/placeholder_screens.h"

#include "worksheet/catalogue.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"

namespace kvx {

namespace {

// The registered function receives only the variant flag, so the screen number is fixed by the
// template argument, with one instance per screen.
template <int Screen>
void PaintPlaceholder(bool variant) {
  PaintWorksheetScreen(static_cast<ScreenKind>(Screen), variant);
}

}  // namespace

void RegisterPlaceholderScreens() {
  RegisterScreenEntry(1, ScreenEntry{&PaintPlaceholder<1>, nullptr, nullptr, nullptr});
  RegisterScreenEntry(2, ScreenEntry{&PaintPlaceholder<2>, nullptr, nullptr, nullptr});
  RegisterScreenEntry(3, ScreenEntry{&PaintPlaceholder<3>, nullptr, nullptr, nullptr});
  RegisterScreenEntry(4, ScreenEntry{&PaintPlaceholder<4>, nullptr, nullptr, nullptr});
  RegisterScreenEntry(5, ScreenEntry{&PaintPlaceholder<5>, nullptr, nullptr, nullptr});
  RegisterScreenEntry(6, ScreenEntry{&PaintPlaceholder<6>, nullptr, nullptr, nullptr});
}

}  // namespace kvx
