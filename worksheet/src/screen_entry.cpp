/*
 * Keeps a table of handlers per screen and forwards paint, enter, leave and command calls to them.
 * RegisterScreens must run before the calls have any effect; an unknown screen or an unset handler
 * does nothing.
 */
#include "worksheet/screen_entry.h"

#include <array>
#include <cstddef>

namespace kvx {
namespace {

std::array<ScreenEntry, kScreenKindCount>& Table() {
  // Built on first use, so registration does not depend on the order in which static objects are
  // set up.
  static std::array<ScreenEntry, kScreenKindCount> table{};
  return table;
}

bool ValidScreen(int screen) { return screen >= 1 && screen < kScreenKindCount; }

bool g_calculateKey = false;

}  // namespace

void SetCalculateKeyPressed(bool pressed) { g_calculateKey = pressed; }
bool CalculateKeyPressed() { return g_calculateKey; }

void RegisterScreenEntry(int screen, const ScreenEntry& entry) {
  if (ValidScreen(screen)) Table()[static_cast<std::size_t>(screen)] = entry;
}

const ScreenEntry& LookupScreenEntry(int screen) {
  // Static because a reference to it is returned.
  static const ScreenEntry kEmpty{};
  return ValidScreen(screen) ? Table()[static_cast<std::size_t>(screen)] : kEmpty;
}

void ClearScreenEntries() { Table().fill(ScreenEntry{}); }

void RegisterScreens(std::span<const ScreenRegistration> registrations) {
  // Cleared first, so a screen absent from the new list keeps no old handlers.
  ClearScreenEntries();
  for (ScreenRegistration r : registrations)
    if (r) r();
}

void PaintScreen(int screen, bool variant) {
  if (auto f = LookupScreenEntry(screen).paint) f(variant);
}
void EnterScreen(int screen) {
  if (auto f = LookupScreenEntry(screen).enter) f();
}
void LeaveScreen(int screen) {
  if (auto f = LookupScreenEntry(screen).leave) f();
}
void SendScreenCommand(int screen, int code) {
  if (auto f = LookupScreenEntry(screen).command) f(code);
}

}  // namespace kvx
