#include "life/actuarial_validation.h"

#include "fincore/dates.h"

namespace kvx {

namespace {

// The year byte of 2000: a two-digit year read into this century can be a slip for the
// last one, while a 20th-century date in the future cannot be mended.
constexpr int kYear2000 = 100;

ActuarialCheck Refuse(ActuarialField field, std::string message) {
  return ActuarialCheck{false, field, std::move(message)};
}

// False when the birth date is in the future and cannot be moved back a century.
bool MendBirth(CalDate& birth, const CalDate& today) {
  if (CompareDates(birth, today) <= 0) return true;
  if (birth.year < kYear2000) return false;
  birth.year = static_cast<uint8_t>(birth.year - 100);
  ClampDay(birth);  // 29 February 2000 becomes 28 February 1900
  return true;
}

}  // namespace

ActuarialCheck CheckActuarialInputs(ActuarialValues& in, const ActuarialNeeds& needs,
                                    const CalDate& systemToday) {
  if (!ValidMonth(in.personBirth))
    return Refuse(ActuarialField::kPersonBirth, "Please specify date of birth.");
  if (needs.spouse && !ValidMonth(in.spouseBirth))
    return Refuse(ActuarialField::kSpouseBirth, "Please specify spouse's date of birth.");
  if (!ValidMonth(in.today)) return Refuse(ActuarialField::kToday, "Please specify today's date.");
  constexpr const char* kFuture = "DOB should not be in the future.";
  if (!MendBirth(in.personBirth, in.today)) return Refuse(ActuarialField::kPersonBirth, kFuture);
  if (needs.spouse && !MendBirth(in.spouseBirth, in.today))
    return Refuse(ActuarialField::kSpouseBirth, kFuture);
  if (needs.podSought && !needs.allFixed)
    return Refuse(ActuarialField::kPodAmount,
                  "To compute an amount POD, total value and all amounts must be fixed.");
  if (ValidMonth(in.podLimit) && !IsOpenDate(in.podLimit) && CompareDates(in.podLimit, systemToday) < 0 &&
      in.podLimit.year + 100 <= 255) {
    in.podLimit.year = static_cast<uint8_t>(in.podLimit.year + 100);
    ClampDay(in.podLimit);
  }
  return ActuarialCheck{};
}

}  // namespace kvx
