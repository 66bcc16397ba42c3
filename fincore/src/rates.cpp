#include "fincore/rates.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/frequency.h"
#include "fincore/safe_math.h"

namespace kvx {

namespace {

// The periods of a conversion; a code with none is an inconsistency, not a division by 0.
bool Periods(int code, const Conventions& c, double& p) {
  p = PeriodsPerYear(code, c);
  if (p > 0) return true;
  ReportNumericFailure(kInconsistencyMessage);
  return false;
}

double Uplift(const Conventions& c) { return c.basis == DayBasis::k365_360 ? kUplift365Over360 : 1; }

}  // namespace

// The guards are SafeExp's and SafeLn's; inside them expm1 and log1p keep every digit of
// small per-period rates, so that a conversion and its inverse give the rate back exactly.
NominalRate ToNominal(ContinuousRate delta, int code, const Conventions& c) {
  double p;
  if (!Periods(code, c, p)) return 0;
  const double x = delta / p;
  const double e = SafeExp(x);
  if (e == 0) return 0;  // the overflow guard tripped: e^x is never 0 otherwise
  return x < -70 ? p * (e - 1) : p * std::expm1(x);
}

ContinuousRate ToContinuous(NominalRate j, int code, const Conventions& c) {
  double p;
  if (!Periods(code, c, p)) return 0;
  const double g = j / p + 1;
  if (!(g > 0) || std::isinf(g)) {
    SafeLn(g);  // shows the guard's message and sets the flags
    return 0;
  }
  return p * std::log1p(j / p);
}

NominalRate ToCompoundingForm(NominalRate j, int linePerYear, const Conventions& c) {
  if (c.compounding < kDailyCompounding) return j;
  return ToNominal(ToContinuous(j, linePerYear, c), c.compounding, c);
}

NominalRate FromCompoundingForm(NominalRate x, int linePerYear, const Conventions& c) {
  if (c.compounding < kDailyCompounding) return x;
  return ToNominal(ToContinuous(x, c.compounding, c), linePerYear, c);
}

double RoundToCents(double amount) {
  if (!std::isfinite(amount)) return 0;
  // Beyond 2^53 cents a double holds no fraction of a cent to round away.
  if (std::fabs(amount) > 9e13) return amount;
  const double nudged = amount > 0 ? amount + 0.0049999999 : amount - 0.0049999999;
  return std::trunc(nudged * 100) / 100;
}

double RateEntry(RateColumn column, double x, int perYear, const Conventions& c) {
  const double k = Uplift(c);
  const bool upliftOn = c.basis == DayBasis::k365_360;
  const int cc = c.compounding;
  // A chronological line with its own payments per year converts at that frequency unless
  // the compounding is daily or Canadian.
  const int p = (perYear > 0 && cc < kDailyCompounding) ? perYear : cc;
  switch (column) {
    case RateColumn::kTrue:
      return upliftOn ? ToContinuous(k * ToNominal(x, p, c), p, c) : x;
    case RateColumn::kLoan: return ToContinuous(x * k, p, c);
    case RateColumn::kYield: {
      const double delta = ToContinuous(x, 1, c);
      return upliftOn ? ToContinuous(k * ToNominal(delta, cc, c), cc, c) : delta;
    }
    case RateColumn::kGrowth: return ToContinuous(x, 1, c);
    case RateColumn::kMortgage: return ToContinuous(x, 12, c);
    case RateColumn::kAmzRate: return FromCompoundingForm(x, perYear, c) * k;
    case RateColumn::kAmzApr:
    case RateColumn::kPlain: return x;
  }
  return x;
}

double RateDisplay(RateColumn column, double s, int perYear, const Conventions& c) {
  const double k = Uplift(c);
  const bool upliftOn = c.basis == DayBasis::k365_360;
  const int cc = c.compounding;
  const int p = (perYear > 0 && cc < kDailyCompounding) ? perYear : cc;
  switch (column) {
    case RateColumn::kTrue:
      return upliftOn ? ToContinuous(ToNominal(s, p, c) / k, p, c) : s;
    case RateColumn::kLoan: return ToNominal(s, p, c) / k;
    case RateColumn::kYield: {
      const double delta = upliftOn ? ToContinuous(ToNominal(s, cc, c) / k, cc, c) : s;
      return ToNominal(delta, 1, c);
    }
    case RateColumn::kGrowth: return ToNominal(s, 1, c);
    case RateColumn::kMortgage: return ToNominal(s, 12, c);
    // The uplift comes off before the re-expression, so that the rate typed is the rate
    // shown again under daily and Canadian compounding as well.
    case RateColumn::kAmzRate: return ToCompoundingForm(s / k, perYear, c);
    case RateColumn::kAmzApr: return ToCompoundingForm(s, perYear, c);
    case RateColumn::kPlain: return s;
  }
  return s;
}

}  // namespace kvx
