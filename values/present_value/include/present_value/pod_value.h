// The value of an amount payable on the death of the person (slot 1 only), optionally only
// if death comes before a limit date. Deaths are taken in the middle of each table
// interval: each interval from Today on adds the chance of dying in it, discounted from its
// middle age to the valuation date; an interval cut by the limit adds the share of its
// deaths that falls before the limit, discounted from the limit.
#pragma once
#include "fincore/caldate.h"
#include "life/life_contingency.h"

namespace kvx {

// The value at the valuation date of 1 payable on death, at continuous rate delta. A limit
// without a valid month means no limit (the whole table).
double PodValueOfOne(const LifeContingency& lc, const CalDate& valuation, const CalDate& limit,
                     double delta);

// The same with a discount of the caller's: the value of 1 paid on a date (the variable-rate
// screen walks its rate list). The dates are the birth date plus the interval's middle age
// (or the limit).
using ValueOfOneAt = double (*)(const CalDate& date, const void* context);
double PodValueOfOne(const LifeContingency& lc, const CalDate& limit, ValueOfOneAt valueAt,
                     const void* context);

// The amount times its value of one; 0 for no amount. (The investment screen negates it.)
double PodValue(const LifeContingency& lc, const ActuarialValues& in, const CalDate& valuation,
                double delta);

// The amount that makes the payments and the POD worth the total: (total - payments) over
// the value of 1. False, with the inconsistency reported, when 1 payable on death is worth
// nothing (the limit lies before Today).
bool SolvePodAmount(double totalValue, double paymentsValue, double podValueOfOne, double& amount);

}  // namespace kvx
