/*
 * Works out the open figures of a present value problem: payment values, amounts and dates,
 * valuation totals, rates and as-of dates, and the POD amount. Prepare gives each line a code and
 * completes the determined ones; Solve then uses those codes, together with the two-unknowns index
 * in the outcome, so it must follow Prepare on the same problem and outcome. Results go straight
 * into the problem's fields with a state marking them computed or defaulted. Failures are reported
 * where they arise and set shared calculation flags, which the steps test before going on.
 */
#include "present_value/present_value_solve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/reporter.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "present_value/pod_value.h"
#include "present_value/present_value_messages.h"

namespace kvx {

namespace {

constexpr double kTinyRate = 1e-10;
constexpr double kBeyondLifeSpan = 1e-10;
constexpr double kTinyFactor = 1e-300;
constexpr double kTargetMoved = 0.01;
constexpr int kSingleBlock = 1;
constexpr int kStreamBlock = 2;
constexpr ColumnId kSingleAmountColumn = 2;
constexpr ColumnId kSingleValueColumn = 3;
constexpr ColumnId kStreamAmountColumn = 7;
constexpr ColumnId kStreamValueColumn = 9;
constexpr CalDate kDateSearchStart = MakeDate(2000, 1, 1);
constexpr CalDate kLastSolvedDate = MakeDate(2099, 12, 31);

// A value that the data make impossible: the inconsistency message instead of a number
// that would reach a cell (or a date) as NaN.
bool Finite(double v) {
  if (std::isfinite(v)) return true;
  if (!CalcStopped()) ReportNumericFailure(kInconsistencyMessage);
  SetNumericFailure();
  return false;
}

bool Put(PvNumber& field, double v, CellState state) {
  if (!Finite(v)) return false;
  field.Set(v, state);
  return true;
}

// NaN after the report, so that Put stores nothing.
double Quotient(double numerator, double denominator) {
  // Written as a negated comparison so that a NaN denominator is refused along with one near zero.
  if (!(std::fabs(denominator) > kTinyFactor)) {
    ReportNumericFailure(kInconsistencyMessage);
    return std::nan("");
  }
  return numerator / denominator;
}

// Works on references to the caller's problem and outcome, so both must outlive it. The engine is
// built on the same problem and sees each figure as it is filled in. The object's own progress is
// just twoSolved_, which starts false each time.
class Calculation {
 public:
  Calculation(PvProblem& p, PvOutcome& o) : p_(p), o_(o), e_(p) {}

  bool Prepare() {
    o_ = PvOutcome{};
    if (p_.variableRate) PrepareVariable();
    else PrepareFixed();
    return !CalcStopped();
  }

  bool Solve() {
    if (CalcStopped()) return false;
    if (o_.twoUnknownsBlock != 0 && o_.allDetermined) {
      ReportCalcError(kPvTooManyUnknowns);
      return false;
    }
    if (p_.variableRate) return SolveVariable();
    // The line with two unknowns is solved at the first valuation line, whose values are
    // then all given; once solved it counts in the other lines' totals like any other.
    const bool two = o_.twoUnknownsBlock != 0;
    if (two && !SolveTwoUnknowns(Basis(0), p_.valuations[0].value.value)) return false;
    for (int v = static_cast<int>(p_.valuations.size()) - 1; v >= 0 && !CalcStopped(); --v) {
      if (v == 0 && two) continue;
      Valuation(v);
    }
    // A solved two-unknowns line leaves the first valuation out of the loop, so the payments it
    // would complete are completed here.
    if (two && !CalcStopped()) ValuePayments();
    if (!CalcStopped()) Pod();
    return !CalcStopped();
  }

 private:
  // ---- the lines ----------------------------------------------------------------------
  PvBasis Basis(int v) const {
    const PvValuation& line = p_.valuations[static_cast<size_t>(v)];
    return PvBasis{line.asOf.date, line.rate.value};
  }
  bool Ready(int v) const {
    const PvValuation& line = p_.valuations[static_cast<size_t>(v)];
    return line.asOf.Known() && (p_.variableRate || line.rate.Known());
  }
  bool Weighted() const { return p_.life != nullptr; }
  bool IsTwoUnknowns(int block, size_t i) const {
    return o_.twoUnknownsBlock == block && o_.twoUnknownsIndex == static_cast<int>(i);
  }
  bool FirstLineComplete() const {
    return !p_.valuations.empty() && p_.valuations[0].code >= kPvDetermined;
  }
  void PointAt(int block, int line, ColumnId column) {
    o_.pointAt = PvCellRef{block, line, column};
    SetCalcStop();
  }
  // A second line with two unknowns: the fixed-rate screen stops; the rate table only
  // says so.
  void SecondTwoUnknowns(std::string_view text) {
    if (p_.variableRate) {
      if (!CalcStopped()) CurrentReporter().Message(text);
      return;
    }
    ReportCalcError(text);
  }
  // The first line taken keeps the place. Singles are classified before streams, so a single
  // payment wins over a stream.
  void TakeTwoUnknowns(int block, size_t i) {
    if (o_.twoUnknownsBlock != 0) return;
    o_.twoUnknownsBlock = block;
    o_.twoUnknownsIndex = static_cast<int>(i);
  }

  // ---- classification ---------------------------------------------------------------
  void ClassifySingle(size_t i) {
    PvSingle& s = p_.singles[i];
    const bool date = s.date.Given(), amount = s.amount.Given(), value = s.value.Given();
    if (!date && !amount && !value) return void(s.code = 0);
    if (p_.variableRate && !date) return void(s.code = 0);  // no date: an empty line here
    if (date && amount && value) {
      s.code = kPvOverGiven;
      ReportCalcError(PvAllThreeMessage(s.line));
      return;
    }
    // With a date, exactly one of amount and value settles the line; a date alone falls through to
    // two unknowns, as does a line with no date.
    if (date && (amount != value)) return void(s.code = kPvDetermined);
    s.code = kPvTwoUnknowns;
    if (o_.twoUnknownsBlock != 0 && !Weighted()) return SecondTwoUnknowns(kPvOneTwoUnknownsLine);
    // Discounting cannot turn a zero amount or value into another figure, so the cell is pointed
    // at rather than solved.
    if (amount && s.amount.value == 0) return PointAt(kSingleBlock, s.line, kSingleAmountColumn);
    if (value && s.value.value == 0) return PointAt(kSingleBlock, s.line, kSingleValueColumn);
    if (TwoUnknownsAllowed()) TakeTwoUnknowns(kSingleBlock, i);
  }

  bool TwoUnknownsAllowed() const {
    if (!p_.variableRate) return FirstLineComplete();
    return !p_.valuations.empty() && p_.valuations[0].asOf.Given() && p_.valuations[0].value.Given();
  }

  void ClassifyStream(size_t i) {
    PvStream& s = p_.streams[i];
    // Each missing figure takes one off and a typed value adds one. From, Through and a typed
    // value without an amount give kPvDetermined - 1 + 1, so the line is determined; From and
    // Through alone end one lower. Without a payment frequency the count starts from 250.
    s.code = (s.perYear > 0 ? kPvDetermined : 250) - !s.from.Given() - !s.through.Given() -
             !s.amount.Given() + s.value.Typed();
    if (s.code == kPvOverGiven) {
      ReportCalcError(PvTwoOfThreeMessage(s.line));
      return;
    }
    if (s.code != kPvTwoUnknowns) return;
    if (o_.twoUnknownsBlock != 0 && !Weighted()) return SecondTwoUnknowns(kPvOneTwoUnknownsRight);
    if (s.amount.Given() && s.amount.value == 0) return PointAt(kStreamBlock, s.line, kStreamAmountColumn);
    if (s.value.Given() && s.value.value == 0) return PointAt(kStreamBlock, s.line, kStreamValueColumn);
    if (TwoUnknownsAllowed()) TakeTwoUnknowns(kStreamBlock, i);
  }

  // From before Through, and Through moved onto the schedule, which gives the count.
  void ScheduleStream(PvStream& s) {
    if (!s.from.Given() || !s.through.Given() || s.perYear <= 0) return;
    if (CompareDates(s.from.date, s.through.date) >= 0) {
      ReportCalcError(p_.variableRate ? PvFromAfterThroughMessage(s.line) : PvOutOfOrderMessage(s.line));
      return;
    }
    CalDate through = s.through.date;
    // Through goes back to the last payment date on or before it: monthly from 1 January 2020 to
    // 20 March 2020 becomes 1 March, with 3 payments.
    s.count = CountPayments(s.from.date, through, s.perYear, SnapMode::kOnOrBefore);
    if (!(through == s.through.date))
      s.through.Set(through, p_.variableRate ? CellState::kDefault : s.through.state);
  }

  void SetAllDetermined() {
    bool any = false, open = false;
    const auto look = [&](int code) {
      any = any || code == kPvDetermined;
      // Code 0 is an empty line and neither settles nor opens the screen; a screen of empty lines
      // is therefore not all determined.
      open = open || (code >= 1 && code <= kPvTwoUnknowns);
    };
    for (const PvSingle& s : p_.singles) look(s.code);
    for (const PvStream& s : p_.streams) look(s.code);
    o_.allDetermined = any && !open;
  }

  void PrepareFixed() {
    // These codes come first because classifying a payment asks whether the first valuation line
    // is complete. The code runs from 251 with nothing given to 254 with all three.
    for (PvValuation& v : p_.valuations)
      v.code = 251 + v.rate.Given() + v.asOf.Given() + v.value.Given();
    for (size_t i = 0; i < p_.singles.size() && !CalcStopped(); ++i) ClassifySingle(i);
    if (CalcStopped()) return;
    if (Ready(0)) ValueSingles(Basis(0), true);
    for (PvStream& s : p_.streams) {
      if (CalcStopped()) return;
      ScheduleStream(s);
    }
    for (size_t i = 0; i < p_.streams.size() && !CalcStopped(); ++i) ClassifyStream(i);
    if (CalcStopped()) return;
    // Needs both passes above: the schedule sets the payment count and the classification sets the
    // code that ValueStreams goes by.
    if (Ready(0)) ValueStreams(Basis(0), 0);
    SetAllDetermined();
  }

  // ---- valuing the payments ---------------------------------------------------------
  // Each determined line completed at a valuation: the value from the amount, the amount
  // from the value, or a single payment's date from both.
  void ValueSingles(const PvBasis& b, bool store) {
    for (size_t i = 0; i < p_.singles.size() && !CalcStopped(); ++i) {
      if (IsTwoUnknowns(kSingleBlock, i)) continue;
      PvSingle& s = p_.singles[i];
      const bool date = s.date.Given(), amount = s.amount.Given(), value = s.value.Given();
      if (s.code == kPvOverGiven) return void(ReportCalcError(PvTwoOfThreeMessage(s.line)));
      if (!store) continue;
      if (date && amount && !value) {
        Put(s.value, e_.SingleValue(b, s.date.date, s.amount.value, s.life), CellState::kComputed);
      } else if (date && value && !amount) {
        const double w = e_.Weight(s.date.date, s.life);
        if (Weighted() && w <= kBeyondLifeSpan) return void(ReportCalcError(PvBeyondLifeSpanMessage(s.line)));
        // Undoes value = amount * value of one * weight: a value of 855 with 0.95 and 0.9 gives
        // 855 / 0.855 = 1000.
        Put(s.amount, Quotient(s.value.value, e_.ValueOfOne(b, s.date.date) * w), CellState::kComputed);
      } else if (amount && value && !date && !p_.variableRate) {
        DateOfSingle(b, s);
      }
    }
  }

  // The date on which the amount is worth the value: V - ln(value / amount) / delta.
  void DateOfSingle(const PvBasis& b, PvSingle& s) {
    if (Weighted()) return void(ReportCalcError(kPvNoDateTargets));
    if (std::fabs(b.delta) < kTinyRate) return void(ReportCalcError(PvRateTooSmallMessage(s.line)));
    const double ratio = Quotient(s.value.value, s.amount.value);
    if (NumericFailed()) return;
    // Half the amount at a rate of 0.1 gives ln 0.5 / 0.1 = -6.93 years, and AddYears with the
    // sign turned puts the payment 6.93 years after the as-of date.
    const double years = SafeLn(ratio) / b.delta;
    if (NumericFailed() || !Finite(years)) return;
    CalDate d = b.asOf;
    AddYears(d, -years, p_.conventions);
    if (!CalcStopped() && ValidMonth(d)) s.date.Set(d, CellState::kComputed);
  }

  double Factor(const PvBasis& b, const PvStream& s, int v) {
    bool infinite = false;
    const double f = e_.StreamFactor(b, s, &infinite);
    // When the engine reports an infinite factor, the valuation line is flagged and its value
    // becomes 1 in its present state; Valuation and SolveVariable then leave that 1 in place of a
    // total.
    if (infinite && v >= 0) {
      PvValuation& line = p_.valuations[static_cast<size_t>(v)];
      line.infinite = true;
      line.value.Set(1, line.value.state);
    }
    return f;
  }

  void ValueStreams(const PvBasis& b, int v) {
    for (size_t i = 0; i < p_.streams.size() && !CalcStopped(); ++i) {
      if (IsTwoUnknowns(kStreamBlock, i)) continue;
      PvStream& s = p_.streams[i];
      if (s.code == kPvOverGiven) return void(ReportCalcError(PvTwoOfThreeMessage(s.line)));
      if (s.code != kPvDetermined) continue;
      if (s.from.Given() && s.through.Given()) {
        const double f = Factor(b, s, v);
        if (CalcStopped()) return;
        if (s.amount.Given()) Put(s.value, f * s.amount.value, CellState::kComputed);
        else if (s.value.Given()) Put(s.amount, Quotient(s.value.value, f), CellState::kComputed);
      } else if (s.amount.Given() && s.value.Typed()) {
        StreamDate(b, s, s.value.value, v);  // the missing date that gives the typed value
      }
    }
  }

  void ValuePayments() {
    if (!Ready(0)) return;
    ValueSingles(Basis(0), true);
    if (!CalcStopped()) ValueStreams(Basis(0), 0);
  }

  // ---- totals -------------------------------------------------------------------------
  // A payment's value at valuation line v. Values are those of the first valuation line:
  // there a given (or computed) value stands; at another line the amount is valued anew,
  // and a value stands only where no amount is known yet.
  double SingleAt(const PvBasis& b, const PvSingle& s, int v) const {
    if (v == 0 && s.value.Given()) return s.value.value;
    if (s.amount.Known() && s.date.Known()) return e_.SingleValue(b, s.date.date, s.amount.value, s.life);
    return s.value.Known() ? s.value.value : 0;
  }
  double StreamAt(const PvBasis& b, const PvStream& s, int v, const PvTermList* terms) {
    if (v == 0 && s.value.Given()) return s.value.value;
    if (s.amount.Known() && s.from.Known() && s.through.Known()) {
      const double f = terms != nullptr ? e_.SumTerms(b, s, *terms) : Factor(b, s, v);
      return f * s.amount.value;
    }
    return s.value.Known() ? s.value.value : 0;
  }
  double PodAt(const PvBasis& b) const {
    if (!Weighted() || p_.podAmount == 0) return 0;
    return p_.podAmount * PodOfOne(b);
  }
  double PodOfOne(const PvBasis& b) const {
    if (!p_.variableRate) return PodValueOfOne(*p_.life, b.asOf, p_.podLimit, b.delta);
    // The lambda captures nothing, so the engine and basis travel through the plain pointer. ctx
    // is a local and must not be used after the call returns.
    struct Ctx {
      const PvEngine* e;
      PvBasis b;
    } ctx{&e_, b};
    return PodValueOfOne(
        *p_.life, p_.podLimit,
        [](const CalDate& d, const void* c) {
          const Ctx* x = static_cast<const Ctx*>(c);
          return x->e->ValueOfOne(x->b, d);
        },
        &ctx);
  }

 public:
  // Every payment that is settled: determined lines, and lines whose missing values were
  // found (the two-unknowns line once solved, a single payment's computed date).
  double Total(const PvBasis& b, int v, const std::vector<PvTermList>* terms) {
    double total = 0;
    for (size_t i = 0; i < p_.singles.size(); ++i) {
      const PvSingle& s = p_.singles[i];
      // The line being solved must stay out of its own remainder, so it counts only after
      // twoSolved_ is set, even if all its fields are already known.
      const bool settled = s.code == kPvTwoUnknowns && s.date.Known() && s.amount.Known() && s.value.Known() &&
                           (!IsTwoUnknowns(kSingleBlock, i) || twoSolved_);
      if (PaymentDetermined(s.code) || settled) total += SingleAt(b, s, v);
    }
    for (size_t i = 0; i < p_.streams.size() && !CalcStopped(); ++i) {
      const PvStream& s = p_.streams[i];
      if (!PaymentDetermined(s.code) && !(IsTwoUnknowns(kStreamBlock, i) && twoSolved_)) continue;
      const bool listed = terms != nullptr && !(*terms)[i].dates.empty();
      total += StreamAt(b, s, v, listed ? &(*terms)[i] : nullptr);
    }
    return total + PodAt(b);
  }

 private:
  // ---- valuation lines (fixed rates) -----------------------------------------------
  void Valuation(int v) {
    PvValuation& line = p_.valuations[static_cast<size_t>(v)];
    // Past this test the first missing figure, in the order value, rate, as-of date, is worked
    // out. With another code nothing is solved, and the first line only completes its payments.
    if (line.code != kPvTwoUnknowns) {
      if (v == 0) ValuePayments();
      return;
    }
    if (!line.value.Given()) {
      const double total = Total(Basis(v), v, nullptr);
      if (!CalcStopped() && !line.infinite) Put(line.value, total, CellState::kComputed);
    } else if (!line.rate.Given()) {
      SolveRate(v);
    } else {
      SolveAsOf(v);
    }
    // The first line's rate or as-of date may just have been found, and the payments can only now
    // be valued at it.
    if (!CalcStopped() && v == 0) ValuePayments();
  }

  // Secant steps on the rate. Two successive totals show how the total moves with the rate, and
  // that gives the next step. The first round starts at 0.1 for up to 30 steps, the second at 0
  // for up to 256, and it runs only if the first did not converge. A numeric failure ends both,
  // and without a result the rate is cleared.
  void SolveRate(int v) {
    PvValuation& line = p_.valuations[static_cast<size_t>(v)];
    const double target = line.value.value;
    PvBasis b{line.asOf.date, 0.1};
    // The payments' dates and weights do not move with the rate: list them once.
    std::vector<PvTermList> terms(p_.streams.size());
    for (size_t i = 0; i < p_.streams.size(); ++i) {
      const PvStream& s = p_.streams[i];
      if (e_.TermByTerm(s) && s.from.Known() && s.through.Known() && s.amount.Known())
        terms[i] = e_.ListTerms(b, s);
    }
    ShowPatience();
    const auto total = [&](double delta) {
      b.delta = delta;
      return Total(b, v, &terms);
    };
    bool converged = false;
    double delta = 0.1;
    for (int round = 0; round < 2 && !converged; ++round) {
      const int limit = round == 0 ? 30 : 256;
      if (round == 1) delta = 0;
      double h = 0, previous = 0;
      for (int it = 1; it <= limit; ++it) {
        if (NumericFailed()) break;
        const double t = total(delta);
        if (NumericFailed()) break;
        if (it == 1) {
          h = 0.001;
        } else {
          double dt = t - previous;
          if (it == 2 && dt == 0) {
            // The total does not move with the rate: every payment came as its value.
            ReportCalcError(kPvRateNotDetermined);
            line.rate.Clear();
            return;
          }
          if (std::fabs(dt) < 1e-10) dt = 1e-10;
          // h is how far the rate goes down. For 1000 due in one year and a target of 951.23, 0.1
          // gives 904.84 and 0.099 gives 905.74, so h = 45.49 * 0.001 / 0.905 = 0.050, cut to
          // 0.04, and the next rate is 0.059.
          h = (target - t) * h / dt;
        }
        // The limited step is stored back in h because the next pass divides by it and needs the
        // step really taken.
        h = std::clamp(h, -0.04, 0.04);
        previous = t;
        delta -= h;
        if (std::fabs(h) < 1e-10) {
          converged = true;
          break;
        }
      }
      if (NumericFailed()) break;
    }
    if (!converged || !Finite(delta)) {
      if (!NumericFailed()) ReportCalcError(PvRateNotConvergedMessage(line.line));
      line.rate.Clear();
      return;
    }
    line.rate.Set(delta, CellState::kComputed);
  }

  void SolveAsOf(int v) {
    PvValuation& line = p_.valuations[static_cast<size_t>(v)];
    const double delta = line.rate.value, target = line.value.value;
    if (std::fabs(delta) < kTinyRate) return void(ReportCalcError(PvRateTooSmallMessage(line.line)));
    ShowPatience();
    CalDate d = kDateSearchStart;
    double total = 0;
    bool converged = false;
    for (int it = 0; it <= 10 && !NumericFailed(); ++it) {
      total = Total(PvBasis{d, delta}, v, nullptr);
      if (NumericFailed()) break;
      const double ratio = Quotient(target, total);
      if (NumericFailed()) break;
      // A zero ratio or one below zero cannot be bridged by moving the date, as discounting only
      // scales the total and keeps its sign.
      if (!(ratio > 0)) {
        ReportNumericFailure(kInconsistencyMessage);
        break;
      }
      // A later as-of date raises the total by the rate: from 500 to a target of 1000 at 0.1 is ln
      // 2 / 0.1 = 6.93 years later. The total is then taken again at the new date.
      const double step = SafeLn(ratio) / delta;
      if (!Finite(step)) break;
      // 0.002 of a year is under one day, so a further move would hardly change the date.
      if (std::fabs(step) < 0.002) {
        converged = true;
        break;
      }
      if (it == 10) break;
      AddYears(d, step, p_.conventions);
      if (CalcStopped() || !ValidMonth(d) || CompareDates(d, kLastSolvedDate) > 0) break;
    }
    if (!converged) {
      if (!NumericFailed()) ReportCalcError(PvAsOfNotConvergedMessage(line.line));
      line.asOf.Clear();
      return;
    }
    line.asOf.Set(d, CellState::kComputed);
    // A calendar date seldom meets the target exactly; a total more than 0.01 off replaces the
    // entered value, marked as a default.
    if (std::fabs(total - target) > kTargetMoved) line.value.Set(total, CellState::kDefault);
  }

  // ---- the line with two unknowns --------------------------------------------------
  // The residual the line must make up: the target less the POD and every other payment.
  bool SolveTwoUnknowns(const PvBasis& b, double target) {
    // Total leaves out the line being solved, since twoSolved_ is still false. A target of 1000
    // with 600 in other payments and 50 of POD leaves 350.
    const double r = target - Total(b, 0, nullptr);
    if (CalcStopped()) return false;
    const size_t i = static_cast<size_t>(o_.twoUnknownsIndex);
    if (o_.twoUnknownsBlock == kSingleBlock) SolveSingle(b, p_.singles[i], r);
    else SolveStream(b, p_.streams[i], r);
    twoSolved_ = !CalcStopped();
    return twoSolved_;
  }

  void SolveSingle(const PvBasis& b, PvSingle& s, double r) {
    if (s.date.Given()) {
      const double w = e_.Weight(s.date.date, s.life);
      if (Weighted() && w <= kBeyondLifeSpan) {
        ReportCalcError(PvBeyondLifeSpanMessage(s.line));
        return;
      }
      Put(s.value, r, CellState::kComputed);
      Put(s.amount, Quotient(r, e_.ValueOfOne(b, s.date.date) * w), CellState::kComputed);
      return;
    }
    if (!s.amount.Given()) {
      ReportCalcError(PvSpecifyDateOrAmountMessage(s.line));
      return;
    }
    if (Weighted()) {
      ReportCalcError(kPvNoDateTargets);
      return;
    }
    const double a = s.amount.value;
    // Discounting keeps the sign, so amount and remainder must agree in sign; a remainder of 0
    // against a positive amount is refused too.
    if ((a > 0) != (r > 0)) {
      ReportCalcError(kPvNegativeValue);
      return;
    }
    // Newton steps on the date from the as-of date.
    CalDate d = b.asOf;
    for (int it = 0;; ++it) {
      if (it >= 30 || NumericFailed()) break;
      const double f = a * e_.ValueOfOne(b, d);
      const double slope = f * LocalRate(b, d);
      if (std::fabs(slope) < kTinyFactor) {
        ReportCalcError(PvRateTooSmallMessage(s.line));
        return;
      }
      // h is in years towards an earlier date. With an amount of 1000, a rate of 0.1 and a
      // remainder of 500, the first pass has f = 1000 and slope = 100, so h = -5 and the date
      // moves five years on; the next has f = 606.5 and h = -1.76, nearing 6.93 years. The bound
      // of 20 years limits the leap a flat slope would cause.
      const double h = std::clamp((r - f) / slope, -20.0, 20.0);
      if (!Finite(h)) return;
      if (std::fabs(h) < 0.003) {
        s.date.Set(d, CellState::kComputed);
        Put(s.value, r, CellState::kComputed);
        return;
      }
      AddYears(d, -h, p_.conventions);
      if (CalcStopped() || !ValidMonth(d) || CompareDates(d, kLastSolvedDate) > 0) break;
    }
    if (!NumericFailed()) ReportCalcError(PvDateNotConvergedMessage(s.line));
    return;
  }

  // The rate at which the value of a payment on d grows as d moves earlier.
  double LocalRate(const PvBasis& b, const CalDate& d) const {
    if (!p_.variableRate) return b.delta;
    double rate = p_.rates.empty() ? 0 : p_.rates[0].rate.value;
    // The list ascends by date, which PrepareVariable checks, so the last match is the period in
    // force; a date before them takes the first rate.
    for (const PvRatePeriod& k : p_.rates)
      if (CompareDates(k.from.date, d) <= 0) rate = k.rate.value;
    return rate;
  }

  void SolveStream(const PvBasis& b, PvStream& s, double r) {
    if (s.from.Given() && s.through.Given() && s.perYear > 0) {
      const double f = Factor(b, s, 0);
      if (CalcStopped()) return;
      Put(s.value, r, CellState::kComputed);
      Put(s.amount, Quotient(r, f), CellState::kComputed);
      return;
    }
    if (s.amount.Given() && s.perYear > 0 && (s.from.Given() || s.through.Given())) {
      StreamDate(b, s, r, 0);
      return;
    }
    ReportCalcError(PvSpecifyOtherDateMessage(s.line));
    return;
  }

  // The missing From or Through date on the stream's schedule whose value comes nearest
  // the target: the value grows with the count of payments, so the count is bisected.
  bool StreamDate(const PvBasis& b, PvStream& s, double target, int v) {
    // If From is given, Through is sought; otherwise the count runs backwards from Through. Trials
    // go into a copy, so a failed search leaves the stream as it was.
    const bool seekThrough = s.from.Given();
    const CalDate known = seekThrough ? s.from.date : s.through.date;
    PvStream trial = s;
    const auto valueWith = [&](int count, CalDate& end) {
      // A run of count payments spans count - 1 periods: 13 monthly payments from 1 January 2020
      // end on 1 January 2021.
      AddPeriods(known, end, s.perYear, seekThrough ? count - 1 : -(count - 1));
      if (!ValidMonth(end) || Julian(end) > kLastJulian || Julian(end) < 1) return std::nan("");
      (seekThrough ? trial.through : trial.from).Set(end, CellState::kComputed);
      trial.count = count;
      return s.amount.value * Factor(b, trial, v);
    };
    CalDate end{};
    const double first = valueWith(1, end);
    if (CalcStopped()) return false;
    // More payments only enlarge the size of the value, so a first payment worth nothing or of the
    // wrong sign cannot lead to the target.
    if (!std::isfinite(first) || std::fabs(first) == 0 || (first > 0) != (target > 0)) {
      ReportCalcError(PvDateNotConvergedMessage(s.line));
      return false;
    }
    // The smallest count whose value reaches the target, then the nearer of it and the one before.
    int lo = 1, hi = 1;
    double hiValue = first;
    // Doubling brackets the target. With payments worth 100 each and a target of 640, counts 1, 2,
    // 4 and 8 give lo = 4 and hi = 8; halving narrows that to 6 and 7, worth 600 and 700, and 6 is
    // nearer.
    while (std::fabs(hiValue) < std::fabs(target)) {
      lo = hi;
      hi = hi * 2;
      // The cap keeps the count below kOpenEndedCount; a target not reached even there is reported
      // as not found.
      if (hi > kOpenEndedCount - 1) hi = kOpenEndedCount - 1;
      hiValue = valueWith(hi, end);
      if (CalcStopped()) return false;
      if (!std::isfinite(hiValue) || (hi == kOpenEndedCount - 1 && std::fabs(hiValue) < std::fabs(target))) {
        ReportCalcError(PvDateNotConvergedMessage(s.line));
        return false;
      }
    }
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      const double mv = valueWith(mid, end);
      if (CalcStopped()) return false;
      if (std::isfinite(mv) && std::fabs(mv) >= std::fabs(target)) hi = mid;
      else lo = mid;
    }
    const double loValue = valueWith(lo, end);
    const double hv = valueWith(hi, end);
    const int count = std::fabs(target - loValue) < std::fabs(hv - target) ? lo : hi;
    // Run once more because valueWith also leaves its date in end, which the call for hi has just
    // overwritten.
    const double value = valueWith(count, end);
    if (CalcStopped()) return false;
    (seekThrough ? s.through : s.from).Set(end, CellState::kComputed);
    s.count = count;
    // A typed value that the schedule cannot meet to the cent gives way to the value met.
    if (!s.value.Typed()) Put(s.value, value, CellState::kComputed);
    else if (std::fabs(value - target) > kTargetMoved) Put(s.value, value, CellState::kDefault);
    return true;
  }

  // ---- variable rates -----------------------------------------------------------------
  void PrepareVariable() {
    // Needs a valuation line at index 0. Its rate plays no part; the code drops by one each for a
    // missing as-of date or value.
    PvValuation& total = p_.valuations[0];
    total.code = kPvDetermined - !total.asOf.Given() - !total.value.Given();
    for (size_t k = 0; k < p_.rates.size(); ++k) {
      const PvRatePeriod& r = p_.rates[k];
      if (!r.rate.Known()) return PointAt(3, r.line, 11);
      // Dates must rise strictly from one rate to the next; the first entry's date is not tested.
      // LocalRate depends on this order.
      if (k > 0 && (!r.from.Known() || CompareDates(r.from.date, p_.rates[k - 1].from.date) <= 0)) {
        if (!r.from.Known()) return PointAt(3, r.line, 10);
        return void(ReportCalcError(PvRateListOrderMessage(p_.rates[k - 1].line, r.line)));
      }
    }
    for (size_t i = 0; i < p_.singles.size() && !CalcStopped(); ++i) ClassifySingle(i);
    for (PvStream& s : p_.streams) {
      if (CalcStopped()) return;
      ScheduleStream(s);
    }
    for (size_t i = 0; i < p_.streams.size() && !CalcStopped(); ++i) ClassifyStream(i);
    if (CalcStopped()) return;
    if (total.asOf.Known()) {
      ValueSingles(Basis(0), true);
      if (!CalcStopped()) ValueStreams(Basis(0), 0);
    }
    SetAllDetermined();
  }

  bool SolveVariable() {
    PvValuation& line = p_.valuations[0];
    if (!line.asOf.Known()) return true;
    const bool typed = line.asOf.Given() && line.value.Given();
    // An entered total with every payment determined leaves no unknown, so it is reported rather
    // than overwritten.
    if (typed && o_.allDetermined) {
      ReportCalcError(kPvLowerRightDetermined);
      return false;
    }
    if (o_.twoUnknownsBlock != 0 && line.value.Given()) {
      SolveTwoUnknowns(Basis(0), line.value.value);
      if (CalcStopped()) return false;
    }
    if (!line.value.Given()) {
      const double total = Total(Basis(0), 0, nullptr);
      if (!CalcStopped() && !line.infinite) Put(line.value, total, CellState::kComputed);
    }
    if (!CalcStopped()) Pod();
    return !CalcStopped();
  }

  // ---- payable on death ---------------------------------------------------------------
  void Pod() {
    if (!Weighted() || p_.valuations.empty() || !Ready(0)) return;
    const PvBasis b = Basis(0);
    const PvValuation& line = p_.valuations[0];
    if (p_.podSought && line.value.Known()) {
      double payments = 0;
      const double saved = p_.podAmount;
      // The POD amount is set to 0 while the other payments are added up, so that Total does not
      // include the very amount being sought, and is put back before the solve in case that fails.
      p_.podAmount = 0;
      payments = Total(b, 0, nullptr);
      p_.podAmount = saved;
      double amount = 0;
      if (!SolvePodAmount(line.value.value, payments, PodOfOne(b), amount) || !Finite(amount)) return;
      p_.podAmount = amount;
      o_.podSolved = true;
    }
    o_.podValue = PodAt(b);
  }

  PvProblem& p_;
  PvOutcome& o_;
  PvEngine e_;
  bool twoSolved_ = false;  // the two-unknowns line counts in totals once solved
};

}  // namespace

bool PaymentDetermined(int code) { return code == kPvDetermined; }

bool PreparePresentValue(PvProblem& problem, PvOutcome& outcome) {
  return Calculation(problem, outcome).Prepare();
}

bool SolvePresentValue(PvProblem& problem, PvOutcome& outcome) {
  // A new Calculation is made here, so what Prepare found passes over only through problem and
  // outcome, chiefly the line codes and the two-unknowns fields.
  return Calculation(problem, outcome).Solve();
}

bool CalculatePresentValue(PvProblem& problem, PvOutcome& outcome) {
  Calculation c(problem, outcome);
  return c.Prepare() && c.Solve();
}

double PresentValueTotal(const PvProblem& problem, int v, const PvOutcome& outcome) {
  // Total can flag a valuation line as infinite and change its value, so it is given copies and
  // the caller's problem stays as it is.
  PvProblem copy = problem;
  PvOutcome o = outcome;
  Calculation c(copy, o);
  const PvValuation& line = problem.valuations[static_cast<size_t>(v)];
  return c.Total(PvBasis{line.asOf.date, line.rate.value}, v, nullptr);
}

}  // namespace kvx
