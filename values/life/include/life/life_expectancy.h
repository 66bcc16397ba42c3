// Life expectancy from the loaded tables. Deaths are taken, on average, half-way through
// the year in which they fall, so the expected age at death is the years lived in full
// plus half a year:
//   one life:  e = 0.5 + sum over entries of (a_i - a_(i-1)) * S_i, counted from birth;
//   two lives: Today + 0.5 + the chances that either is alive 1, 2, 3... years on, summed
//              until a year adds less than 0.0001.
#pragma once
#include "fincore/caldate.h"
#include "life/life_contingency.h"

namespace kvx {

// The expected age at death of the person, in years from birth.
double LifeExpectancyYears(const LifeTable& table);

// Years from Today until the last of the two dies, on average (one life without a spouse
// table).
double JointExpectancyYears(const LifeContingency& lc);

// The life expectancy date: birth plus the person's expectancy, or, with a spouse table,
// Today plus the joint expectancy. Invalid when it lies beyond the dates.
CalDate LifeExpectancyDate(const LifeContingency& lc);

}  // namespace kvx
