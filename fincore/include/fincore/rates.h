// Rate forms and the conversions between them. One rate can be held three ways, tied by
// (1 + j/p)^p = e^delta = 1 + y: the continuous rate delta (force of interest, "True"), the
// nominal rate j compounded p times a year ("Loan", "Daily", "Canadian") and the effective
// annual rate y ("Yield"). On the 365/360 basis a stored rate carries the 365/360 uplift.
#pragma once

#include "fincore/conventions.h"

namespace kvx {

using ContinuousRate = double;  // force of interest, per year
using NominalRate = double;     // annual rate compounded at a frequency code
using EffectiveRate = double;   // effective annual rate

// j = p (e^(delta/p) - 1). A guard that trips gives 0 (and the flags are set).
NominalRate ToNominal(ContinuousRate delta, int code, const Conventions& conventions);
// delta = p ln(1 + j/p). A guard that trips gives 0.
ContinuousRate ToContinuous(NominalRate j, int code, const Conventions& conventions);
// A nominal rate at the line's payments per year re-expressed at the settings' compounding
// code; the identity unless that code is daily or Canadian.
NominalRate ToCompoundingForm(NominalRate j, int linePerYear, const Conventions& conventions);
NominalRate FromCompoundingForm(NominalRate x, int linePerYear, const Conventions& conventions);

// Whole cents, a hair below half a cent rounding away from zero (computed in double, so
// exact for amounts of any size).
double RoundToCents(double amount);

// The kinds of rate column, each with its own entry and display conversion.
enum class RateColumn : uint8_t {
  kTrue,       // present value "True", the chronological true rate, the investment rate
  kLoan,       // present value "Loan", the chronological loan rate
  kYield,      // present value "Yield"
  kGrowth,     // effective growth: present value "COLA%", investment second percent
  kMortgage,   // mortgage "Rate"
  kAmzRate,    // amortization "Loan Rate" and rate-change "Rate"
  kAmzApr,     // amortization "APR"
  kPlain,      // points, percent down, arbitrary loan rates, other percents
};

// perYear: for kAmzRate and kAmzApr the line's payments per year; for kTrue and kLoan the
// chronological line's own payments per year (0 when the line has none, or elsewhere).
// The typed value (a fraction) to the stored value.
double RateEntry(RateColumn column, double typed, int perYear, const Conventions& conventions);
// The stored value to the value shown, copied or reported.
double RateDisplay(RateColumn column, double stored, int perYear,
                   const Conventions& conventions);

}  // namespace kvx
