// The checks the actuarial dialog makes before it loads the tables, as a pure function of
// its values: the dates that must be there, birth dates typed with the wrong century, and
// a POD limit that lies in the past. It repairs what it may and names the field to go back
// to otherwise.
#pragma once
#include <string>

#include "fincore/caldate.h"
#include "life/life_contingency.h"

namespace kvx {

// The dialog's fields, in the order Tab visits them.
enum class ActuarialField : int {
  kPersonBirth = 0,
  kPersonTable,
  kSpouseBirth,
  kSpouseTable,
  kToday,
  kPodAmount,
  kPodLimit,
};
inline constexpr int kActuarialFieldCount = 7;

struct ActuarialCheck {
  bool ok = true;
  ActuarialField field = ActuarialField::kPersonBirth;  // where the cursor goes when not ok
  std::string message;
};

struct ActuarialNeeds {
  bool spouse = false;       // a line is marked "1", "2", "E" or "B"
  bool podSought = false;    // the POD amount is the unknown
  bool allFixed = true;      // every payment and the total value are determined
};

// In order: "Please specify date of birth."; "Please specify spouse's date of birth." when
// a spouse code is used; "Please specify today's date."; a birth date after Today typed as
// a year of this century (2000 on) goes back 100 years, one before 2000 gives "DOB should
// not be in the future."; a POD sought needs everything else fixed ("To compute an amount
// POD, total value and all amounts must be fixed."); a limit date before systemToday moves
// on 100 years.
ActuarialCheck CheckActuarialInputs(ActuarialValues& in, const ActuarialNeeds& needs,
                                    const CalDate& systemToday);

}  // namespace kvx
