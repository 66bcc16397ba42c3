// Life contingencies: the chance that a payment on a date is made, given the life code of
// its line, the dates of birth of the person and the spouse, the date "Today" from which
// survival counts, and a life table for each (slot 1 the person, slot 2 the spouse).
//
// ActuarialValues are the values of the actuarial dialog (kept with saved present value
// and investment files and, for the table names, in the settings). LifeContingency is
// what a calculation weighs with once the tables are loaded. Nothing here touches the
// screen: loads report through the calculation-error channel.
#pragma once
#include <string>

#include "fincore/caldate.h"
#include "fincore/conventions.h"
#include "life/life_code.h"
#include "life/life_table.h"

namespace kvx {

struct ActuarialValues {
  CalDate personBirth = kEmptyDate;
  CalDate spouseBirth = kEmptyDate;
  CalDate today = kEmptyDate;  // "Today": the date from which survival is counted
  double podAmount = 0.0;      // payable on death
  CalDate podLimit = kEmptyDate;  // "if before"; no date: any time
  std::string personTable = "MALE";
  std::string spouseTable = "FEMALE";
};

struct LifeContingency {
  LifeTable person;  // slot 1
  LifeTable spouse;  // slot 2, loaded only when a spouse code is used
  bool spouseLoaded = false;
  CalDate personBirth = kEmptyDate;
  CalDate spouseBirth = kEmptyDate;
  CalDate today = kEmptyDate;
  Conventions conventions;  // the screen's: ages are YearFraction from the birth dates
};

// The age on a date of someone born on birth.
double AgeOn(const LifeContingency& lc, const CalDate& date, const CalDate& birth);

// The chance that a payment on `date` under `code` is made. N weighs 1. On or before
// Today L, E and B weigh 1 and D, "1" and "2" weigh 0. Later, with S1 and S2 the survival
// of the person and of the spouse to their ages on the date: L S1, D 1-S1, "1" S1(1-S2),
// "2" (1-S1)S2, E 1-(1-S1)(1-S2), B S1 S2. Without a spouse table S2 is 0.
double Survival(const LifeContingency& lc, const CalDate& date, LifeCode code);

// Loads the person's table (and the spouse's when withSpouse) from dir at their ages on
// Today into lc, which takes the dates and conventions given. False after the first failed
// load, which was reported.
bool LoadContingency(LifeContingency& lc, const ActuarialValues& in, bool withSpouse,
                     const Conventions& conventions, std::string_view dir);

// The date on which someone born on birth reaches age (invalid beyond 2155).
CalDate DateAtAge(const CalDate& birth, double age, const Conventions& conventions);

// The last date on which a loaded table still gives survival: the later of the two
// tables' closing ages from their birth dates. A calculation that walks payments whose
// weight starts at 0 (D, "1", "2") keeps walking until then. The open date when it lies
// beyond the day numbers.
CalDate ActuarialEndDate(const LifeContingency& lc);

// The actuarial state of the run: the dialog's values, the loaded tables, the weighting
// flag (on only during an actuarial calculation) and the payable-on-death markers.
struct ActuarialState {
  ActuarialValues values;
  LifeContingency tables;
  bool weighting = false;
  bool podSought = false;  // the POD amount is the unknown
  double podValue = 0.0;
};

ActuarialState& TheActuarial();
// Survival under the run's tables; 1 while the weighting is off.
double Survival(const CalDate& date, LifeCode code);

}  // namespace kvx
