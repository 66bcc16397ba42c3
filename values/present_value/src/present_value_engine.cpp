#include "present_value/present_value_engine.h"

#include <algorithm>
#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "present_value/present_value_messages.h"

namespace kvx {

namespace {

constexpr double kTinyExponent = 1e-10;
constexpr double kSmallTerm = 1e-10;
constexpr int kColaContinuous = 98;
constexpr int kColaAnniversary = 99;

CalDate YearsOn(CalDate d, int years) {
  d.year = static_cast<uint8_t>(d.year + years);
  ClampDay(d);
  return d;
}

bool BeyondCalendar(const CalDate& d) { return !ValidMonth(d) || Julian(d) > kLastJulian; }

// The payments a stream makes in one year, and so the window whose successor is the same
// payments a year on.
int PaymentsPerYear(int perYear) { return perYear > 0 ? perYear : 12; }

void ReportInfinite() { ReportCalcError(kPvInfiniteMessage); }

}  // namespace

double OneMinusExp(double z) {
  if (z > 70) return 1.0 - SafeExp(z);  // overflow: reported, and the calculation stops
  return -std::expm1(z);
}

double GeometricSum(double y, double m, bool open) {
  if (std::fabs(y) < kTinyExponent) return m;
  const double numerator = open ? 1.0 : OneMinusExp(m * y);
  return numerator / OneMinusExp(y);
}

CalDate FirstColaIncrease(const CalDate& from, int colaMonth) {
  if (colaMonth >= 1 && colaMonth <= 12) {
    CalDate d{1, static_cast<uint8_t>(colaMonth), from.year};
    if (from.month >= colaMonth) d.year = static_cast<uint8_t>(d.year + 1);
    return d;
  }
  return YearsOn(from, 1);
}

double PvEngine::ValueOfOne(const PvBasis& basis, const CalDate& date) const {
  const Conventions& c = p_.conventions;
  if (!p_.variableRate) return SafeExp(basis.delta * YearFraction(basis.asOf, date, c));
  // The rate periods between the payment and the as-of date, each at its own rate.
  const bool before = CompareDates(date, basis.asOf) <= 0;
  const CalDate& lo = before ? date : basis.asOf;
  const CalDate& hi = before ? basis.asOf : date;
  double integral = 0;
  const size_t n = p_.rates.size();
  for (size_t k = 0; k < n; ++k) {
    CalDate a = lo, b = hi;
    if (k > 0 && CompareDates(p_.rates[k].from.date, a) > 0) a = p_.rates[k].from.date;
    if (k + 1 < n && CompareDates(p_.rates[k + 1].from.date, b) < 0) b = p_.rates[k + 1].from.date;
    if (CompareDates(a, b) < 0) integral += p_.rates[k].rate.value * YearFraction(b, a, c);
  }
  if (!p_.simpleInterest) return SafeExp(before ? integral : -integral);
  if (!(1.0 + integral > 0)) {
    ReportNumericFailure(kInconsistencyMessage);
    return 0;
  }
  return before ? 1.0 + integral : 1.0 / (1.0 + integral);
}

double PvEngine::Weight(const CalDate& date, LifeCode code) const {
  return p_.life != nullptr ? Survival(*p_.life, date, code) : 1.0;
}

double PvEngine::SingleValue(const PvBasis& basis, const CalDate& date, double amount,
                             LifeCode code) const {
  return amount * ValueOfOne(basis, date) * Weight(date, code);
}

bool PvEngine::Stepwise(const PvStream& s) const {
  return s.cola != 0 && p_.conventions.colaMonth != kColaContinuous && s.perYear >= 2;
}

bool PvEngine::TermByTerm(const PvStream& s) const {
  if (p_.variableRate || Actuarial() || p_.conventions.exactMethod) return true;
  return Stepwise(s) && (s.perYear == 26 || s.perYear == 52);
}

double PvEngine::StreamFactor(const PvBasis& basis, const PvStream& s, bool* infinite) const {
  if (infinite != nullptr) *infinite = false;
  const double n = PeriodsPerYear(s.perYear, p_.conventions);
  if (!(n > 0)) {
    ReportNumericFailure(kInconsistencyMessage);
    return 0;
  }
  if (IsOpenDate(s.through.date) && !Actuarial()) {
    // The last rate of the list runs on forever; simple interest discounts too slowly for
    // any open stream to have a value.
    const double delta = p_.variableRate ? (p_.rates.empty() ? 0 : p_.rates.back().rate.value)
                                         : basis.delta;
    if ((p_.variableRate && p_.simpleInterest) || s.cola - delta > -kTinyExponent) {
      ReportInfinite();
      if (infinite != nullptr) *infinite = true;
      return 1;
    }
  }
  if (TermByTerm(s)) return SumTerms(basis, s, ListTerms(basis, s));
  if (Stepwise(s)) return StepwiseClosed(basis, s);
  return ClosedForm(basis, s);
}

double PvEngine::ClosedForm(const PvBasis& basis, const PvStream& s) const {
  const Conventions& c = p_.conventions;
  const double n = PeriodsPerYear(s.perYear, c);
  const double delta = basis.delta;
  const double x = (s.cola - delta) / n;
  const bool open = IsOpenDate(s.through.date);
  const double count = s.count;
  if (std::fabs(x) < kTinyExponent) return count * SafeExp(delta * YearFraction(basis.asOf, s.from.date, c));
  if (open || CompareDates(basis.asOf, s.from.date) <= 0) {
    CalDate w = s.from.date;
    StepDate(w, s.perYear, s.from.date.day, true);
    return SafeExp(delta * YearFraction(basis.asOf, w, c)) * SafeExp(-delta / n) *
           GeometricSum(x, count, open);
  }
  double f = SafeExp(delta * YearFraction(basis.asOf, s.through.date, c)) * GeometricSum(-x, count);
  if (s.cola != 0) f *= SafeExp(s.cola * YearFraction(s.through.date, s.from.date, c));
  return f;
}

// A COLA that steps up once a year: the first year's payments (up to the first increase)
// one by one, then whole years in closed form, then the payments of the last part-year.
double PvEngine::StepwiseClosed(const PvBasis& basis, const PvStream& s) const {
  const Conventions& c = p_.conventions;
  const double n = PeriodsPerYear(s.perYear, c);
  const double delta = basis.delta;
  const bool open = IsOpenDate(s.through.date);
  const int anchor = s.from.date.day;
  const CalDate& through = s.through.date;
  CalDate d = s.from.date;
  CalDate increase = FirstColaIncrease(d, c.colaMonth);
  const auto notPast = [&](const CalDate& x) { return open || CompareDates(x, through) <= 0; };
  const auto value = [&](const CalDate& x) { return SafeExp(delta * YearFraction(basis.asOf, x, c)); };
  double sum = 0;
  const int month = c.colaMonth;
  if (month >= 1 && month <= 12) {
    while (notPast(d) && CompareDates(d, increase) < 0 && !NumericFailed()) {
      sum += value(d);
      StepDate(d, s.perYear, anchor, false);
    }
    if (!notPast(d)) return sum;
  }
  double level = 1;
  if (CompareDates(d, increase) >= 0) level = SafeExp(s.cola);
  // Whole years of payments from d on that end by Through.
  int years = 0;
  if (open) {
    return sum + value(d) * level * GeometricSum(-delta / n, n) * GeometricSum(s.cola - delta, 0, true);
  }
  CalDate w = d;
  StepDate(w, s.perYear, anchor, true);
  years = through.year - w.year;
  if (years > 0 && CompareDates(YearsOn(w, years), through) > 0) --years;
  if (years > 0) {
    sum += value(d) * level * GeometricSum(-delta / n, n) * GeometricSum(s.cola - delta, years);
    d = YearsOn(d, years);
    if (d.day < anchor) {  // a schedule on the 29th to 31st keeps its day where the month has it
      d.day = static_cast<uint8_t>(anchor);
      ClampDay(d);
    }
    level *= SafeExp(s.cola * years);
  }
  while (notPast(d) && !NumericFailed()) {
    sum += level * value(d);
    StepDate(d, s.perYear, anchor, false);
  }
  return sum;
}

PvTermList PvEngine::ListTerms(const PvBasis& basis, const PvStream& s) const {
  const Conventions& c = p_.conventions;
  PvTermList t;
  t.perYearPayments = PaymentsPerYear(s.perYear);
  const bool open = IsOpenDate(s.through.date);
  const bool stepwise = Stepwise(s);
  const double g = SafeExp(s.cola);
  CalDate increase = FirstColaIncrease(s.from.date, c.colaMonth);
  // Payments on a death start at weight 0: the small-term stop must not end them there.
  const bool onDeath = Actuarial() && (s.life == LifeCode::kDead || s.life == LifeCode::kSurvivesSpouse ||
                                       s.life == LifeCode::kSpouseSurvives);
  const CalDate tableEnd = onDeath ? ActuarialEndDate(*p_.life) : kEmptyDate;
  double level = 1;
  CalDate d = s.from.date;
  const int anchor = d.day;
  const size_t reserve = open ? 0 : static_cast<size_t>(std::max(0, s.count));
  t.dates.reserve(reserve);
  t.years.reserve(reserve);
  t.weight.reserve(reserve);
  while (!NumericFailed()) {
    if (!open && CompareDates(d, s.through.date) > 0) break;
    if (BeyondCalendar(d)) {
      t.cutAtCalendarEnd = open;
      break;
    }
    const double lv = stepwise ? level : (s.cola != 0 ? SafeExp(s.cola * YearFraction(d, s.from.date, c)) : 1.0);
    t.dates.push_back(d);
    t.years.push_back(YearFraction(basis.asOf, d, c));
    t.weight.push_back(lv * Weight(d, s.life));
    t.holdOn.push_back(onDeath && (IsOpenDate(tableEnd) || CompareDates(d, tableEnd) <= 0));
    StepDate(d, s.perYear, anchor, false);
    if (stepwise && CompareDates(d, increase) >= 0) {
      level *= g;
      increase = YearsOn(increase, 1);
    }
  }
  return t;
}

double PvEngine::SumTerms(const PvBasis& basis, const PvStream& s, const PvTermList& t) const {
  const size_t m = t.dates.size();
  const auto term = [&](size_t k) {
    const double v = p_.variableRate ? ValueOfOne(basis, t.dates[k]) : SafeExp(basis.delta * t.years[k]);
    return t.weight[k] * v;
  };
  double sum = 0;
  for (size_t k = 0; k < m; ++k) {
    const double v = term(k);
    sum += v;
    if (std::fabs(v) <= kSmallTerm && !t.holdOn[k]) return sum;  // the rest adds nothing
  }
  const size_t n = static_cast<size_t>(t.perYearPayments);
  if (!t.cutAtCalendarEnd || m < n + 1) return sum;
  // Each following year repeats the last one grown by a year's COLA and discounted by a
  // year's interest: the rest of the stream is a geometric series of that ratio.
  const double span = t.years[m - 1 - n] - t.years[m - 1];  // one year of payments
  const double delta = p_.variableRate ? (p_.rates.empty() ? 0 : p_.rates.back().rate.value) : basis.delta;
  const double q = SafeExp((s.cola - delta) * span);
  if (!(q < 1)) return sum;  // only weighted streams get here; the table has ended them
  double lastYear = 0;
  for (size_t k = m - n; k < m; ++k) lastYear += term(k);
  return sum + lastYear * q / (1 - q);
}

}  // namespace kvx
