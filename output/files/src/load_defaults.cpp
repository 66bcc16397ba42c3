/*
 * Decides which of the ten settings bytes in a data file matter to a screen. FieldsFor builds two
 * masks, compared and taken; FileDefaultsDiffer uses the first and TakeFileDefaults the second,
 * both skipping bytes the file does not give. TakeFileDefaults neither compares nor asks, so the
 * caller must do that beforehand.
 */
#include "files/load_defaults.h"

#include "fincore/reporter.h"

namespace kvx {

namespace {

// Indexes into the copied bytes (settings offset - 31).
enum : int {
  kCola = 0, kCentury = 1, kPerYear = 2, kInterestOnInterest = 3, kBasis = 4,
  kPrepaid = 5, kArrears = 6, kBalloon = 7, kExact = 8, kRuleOf78 = 9,
};
constexpr uint8_t kCanadianDailyBits = 0xC0;  // bit 7 Canadian, 64 daily

struct FieldSet {
  std::array<bool, kSettingsCopyBytes> compared{};
  std::array<bool, kSettingsCopyBytes> taken{};
};

FieldSet FieldsFor(ScreenKind screen) {
  FieldSet f;
  switch (screen) {
    case kAMZ:
      // The loops differ in their start: a file whose COLA byte alone differs raises no question,
      // yet that byte is taken along with the rest. Rule of 78 is in neither set.
      for (int i = kCentury; i <= kExact; ++i) f.compared[static_cast<size_t>(i)] = true;
      for (int i = kCola; i <= kExact; ++i) f.taken[static_cast<size_t>(i)] = true;
      return f;
    case kMTG:
      f.compared[kPerYear] = f.taken[kPerYear] = true;
      return f;
    default:
      for (int i : {kCentury, kPerYear, kBasis, kExact}) f.compared[static_cast<size_t>(i)] = true;
      if (screen == kPVL) f.compared[kCola] = true;
      f.taken = f.compared;
      return f;
  }
}

}  // namespace

bool FileDefaultsDiffer(ScreenKind screen, const SettingsBytes& file, const SettingsRecord& current,
                        const SettingsGiven& given) {
  const FieldSet f = FieldsFor(screen);
  const uint8_t* now = current.Bytes() + kSettingsCopyOffset;
  for (size_t i = 0; i < file.size(); ++i) {
    if (!f.compared[i] || !given[i]) continue;
    // With the mask, 0x0C against 0x01 counts as equal (both 0), while 0x8C against 0x0C differs
    // (0x80 against 0).
    const uint8_t mask = screen == kMTG && i == kPerYear ? kCanadianDailyBits : 0xFF;
    if ((file[i] & mask) != (now[i] & mask)) return true;
  }
  return false;
}

void TakeFileDefaults(ScreenKind screen, const SettingsBytes& file, SettingsRecord& settings,
                      const SettingsGiven& given) {
  const FieldSet f = FieldsFor(screen);
  uint8_t* now = settings.Bytes() + kSettingsCopyOffset;
  // The whole byte is replaced, so on the mortgage screen the low six bits change too, though they
  // were not compared.
  for (size_t i = 0; i < file.size(); ++i)
    if (f.taken[i] && given[i]) now[i] = file[i];
}

bool AskLoadDefaults() { return CurrentReporter().Question(kLoadDefaultsText) == YesNo::kYes; }

}  // namespace kvx
