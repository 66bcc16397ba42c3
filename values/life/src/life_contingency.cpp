/*
 * Gives the chance that a payment depending on one or two lives is due on a date. LoadContingency
 * stores the dates and loads survival tables that start from the ages at "today"; Survival turns a
 * date into ages, looks them up and combines them by code, taking the two lives as independent.
 * The overload without tables reads the shared TheActuarial state.
 */
#include "life/life_contingency.h"

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "life/life_table_file.h"

namespace kvx {

double AgeOn(const LifeContingency& lc, const CalDate& date, const CalDate& birth) {
  return YearFraction(date, birth, lc.conventions);
}

double Survival(const LifeContingency& lc, const CalDate& date, LifeCode code) {
  if (code == LifeCode::kNotContingent) return 1.0;
  // Up to and including "today" both people count as alive, so codes that need a death give 0.
  if (CompareDates(date, lc.today) <= 0) {
    return (code == LifeCode::kLiving || code == LifeCode::kEither || code == LifeCode::kBoth) ? 1.0
                                                                                                : 0.0;
  }
  const double s1 = SurvivalAtAge(lc.person, AgeOn(lc, date, lc.personBirth));
  // Without a spouse table s2 is 0, so kEither comes down to s1 and kBoth to 0.
  const double s2 = lc.spouseLoaded ? SurvivalAtAge(lc.spouse, AgeOn(lc, date, lc.spouseBirth)) : 0.0;
  switch (code) {
    case LifeCode::kLiving: return s1;
    case LifeCode::kDead: return 1.0 - s1;
    case LifeCode::kSurvivesSpouse: return s1 * (1.0 - s2);
    case LifeCode::kSpouseSurvives: return (1.0 - s1) * s2;
    // One minus the chance that both are dead: with 0.8 and 0.5 this is 1 - 0.2 * 0.5 = 0.9.
    case LifeCode::kEither: return 1.0 - (1.0 - s1) * (1.0 - s2);
    case LifeCode::kBoth: return s1 * s2;
    case LifeCode::kNotContingent: break;
  }
  return 1.0;
}

bool LoadContingency(LifeContingency& lc, const ActuarialValues& in, bool withSpouse,
                     const Conventions& conventions, std::string_view dir) {
  lc = LifeContingency{};
  // Must be set before the tables are loaded, because AgeOn reads the conventions from lc.
  lc.conventions = conventions;
  lc.personBirth = in.personBirth;
  lc.spouseBirth = in.spouseBirth;
  lc.today = in.today;
  if (!LoadLifeTable(dir, in.personTable, AgeOn(lc, in.today, in.personBirth), lc.person))
    return false;
  if (!withSpouse) return true;
  if (!LoadLifeTable(dir, in.spouseTable, AgeOn(lc, in.today, in.spouseBirth), lc.spouse))
    return false;
  lc.spouseLoaded = true;
  return true;
}

// Age 120 is added as 100 and then 20. An invalid birth date comes back unchanged.
CalDate DateAtAge(const CalDate& birth, double age, const Conventions& conventions) {
  CalDate d = birth;
  // Moving a date is limited to 128 years at a time; a table may run to 150.
  for (; age > 100.0 && ValidMonth(d); age -= 100.0) AddYears(d, 100.0, conventions);
  if (ValidMonth(d)) AddYears(d, age, conventions);
  return d;
}

// The later of the two dates on which the tables run out, or the open date when there is no birth
// date, no table or no valid result.
CalDate ActuarialEndDate(const LifeContingency& lc) {
  if (!ValidMonth(lc.personBirth) || lc.person.count == 0) return kOpenDate;
  CalDate end = DateAtAge(lc.personBirth, LastAge(lc.person), lc.conventions);
  if (lc.spouseLoaded && ValidMonth(lc.spouseBirth)) {
    const CalDate other = DateAtAge(lc.spouseBirth, LastAge(lc.spouse), lc.conventions);
    if (CompareDates(other, end) > 0) end = other;
  }
  return ValidMonth(end) ? end : kOpenDate;
}

ActuarialState& TheActuarial() {
  static ActuarialState state;
  return state;
}

double Survival(const CalDate& date, LifeCode code) {
  const ActuarialState& s = TheActuarial();
  // Payments keep their full weight until weighting is switched on.
  return s.weighting ? Survival(s.tables, date, code) : 1.0;
}

}  // namespace kvx
