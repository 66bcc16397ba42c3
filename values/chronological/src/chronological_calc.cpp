#include "chronological/chronological_calc.h"

#include <cmath>
#include <string>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "fincore/reporter.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "chronological/chronological_stream.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr double kZeroRate = 1e-10;
constexpr double kTinyAmount = 0.001;
constexpr double kMovedTarget = 0.01;  // a typed balance that moved more than this is replaced
constexpr int kCodeField = 0;          // the line's working field that keeps its code

// Deposit kinds of a line.
enum DepositKind : int {
  kNoDeposits = 0,    // a single deposit only
  kSumOnly = 1,       // the periodic deposits are given as their total
  kAmountGiven = 2,   // the periodic amount is given (or already derived)
  kAmountUnknown = 3, // per year given, neither a single deposit nor an amount
  kStreamSettled = 254,
};

struct Work {
  int kind = kNoDeposits;
  bool sumOnly = false;     // the deposits came as a sum: the amount is derived from it
  double single = 0;        // the single deposit or the sum of the periodic deposits
  double stream = 0;        // interest earned by the periodic deposits to the next date
  int code = 250;
};

std::string Num(int n) { return std::to_string(n); }

// A value that the data make impossible (a zero stream factor, a zero span): the
// inconsistency message instead of a division that would reach the screen as NaN.
void Inconsistent() {
  if (!CalcStopped()) ReportNumericFailure(kInconsistencyMessage);
  SetNumericFailure();
}

class Calculation {
 public:
  Calculation() : c_(ConventionsInForce(kCHR)), count_(LineCount(kChronBlock)), w_(count_ + 2) {}

  bool Run() {
    Prepare();
    if (CalcStopped()) return false;
    for (int i = 1; i < count_ && !CalcStopped(); ++i) Forward(i);
    for (int i = count_ - 1; i >= 1 && !CalcStopped(); --i) {
      if (w_[i].code == kChronOneShort && DateKnown(i + 1) && Known(i + 1, kChronPrincipal))
        Solve(i);
    }
    for (int i = 1; i <= count_; ++i) {
      if (LineRecord* line = FindLine(kChronBlock, i)) line->workInt[kCodeField] = w_[i].code;
    }
    return !CalcStopped();
  }

 private:
  // ---- the model ------------------------------------------------------------------------
  static const Cell* At(int i, ColumnId c) { return FindCell(kChronBlock, i, c); }
  static CellState State(int i, ColumnId c) {
    const Cell* cell = At(i, c);
    return cell != nullptr ? cell->state : CellState::kEmpty;
  }
  static bool Entered(int i, ColumnId c) { return IsGiven(State(i, c)); }
  static bool Known(int i, ColumnId c) { return State(i, c) != CellState::kEmpty; }
  static double Value(int i, ColumnId c) { return At(i, c)->number; }
  static CalDate Date(int i) { return At(i, kChronDate)->date; }
  static bool DateEntered(int i) { return Entered(i, kChronDate) && ValidMonth(Date(i)); }
  static bool DateKnown(int i) { return Known(i, kChronDate) && ValidMonth(Date(i)); }
  static double Rate(int i) { return Value(i, kChronTrueRate); }
  static int PerYear(int i) {
    const Cell* cell = At(i, kChronPerYear);
    return cell != nullptr && cell->state != CellState::kEmpty ? cell->integer : 0;
  }
  double Periods(int i) const { return PeriodsPerYear(PerYear(i), c_); }
  double Span(int i) const { return YearFraction(Date(i + 1), Date(i), c_); }

  // Writes an answer; a value that is not a number is never stored.
  static bool Put(int i, ColumnId c, double v) {
    if (!std::isfinite(v)) {
      Inconsistent();
      return false;
    }
    return WriteNumber(i, c, CellState::kComputed, v);
  }
  // Replaces a balance the user gave by the one reached; a typed value that moved becomes
  // a default, so that it no longer poses as the user's own figure.
  static void ReplacePrincipal(int i, double v) {
    CellState s = State(i, kChronPrincipal);
    if (!IsGiven(s)) return void(Put(i, kChronPrincipal, v));
    if (!std::isfinite(v)) return Inconsistent();
    if (s == CellState::kInput && std::fabs(v - Value(i, kChronPrincipal)) > kMovedTarget)
      s = CellState::kDefault;
    WriteNumber(i, kChronPrincipal, s, v);
  }

  StreamValue StreamTo(int i, const CalDate& to, double delta, const Conventions& c) const {
    return ValueStream(DepositStream{Date(i), to, PerYear(i), c_.exactMethod}, delta, c);
  }

  // ---- 1. preparation -------------------------------------------------------------------
  void Prepare() {
    StartCalculation(kCHR);
    const int settingsCode = SettingsInForce().paymentsPerYear;
    for (int i = 1; i <= count_; ++i) {
      if (i > 1 && DateEntered(i) && DateEntered(i - 1)) {
        const int order = CompareDates(Date(i), Date(i - 1));
        if (order < 0) {
          ReportCalcError("Your dates are out of order, lines " + Num(i - 1) + " and " + Num(i) + ".");
        } else if (order == 0 && !Known(i - 1, kChronTrueRate) && w_[i - 1].code == kChronOneShort) {
          ReportCalcError("Cannot compute a rate between two dates that are the same, lines " +
                          Num(i - 1) + " and " + Num(i) + ".");
        }
      }
      if (Known(i, kChronInterest)) ClearCell(kChronBlock, i, kChronInterest);

      Work& w = w_[i];
      const int perYear = PerYear(i);
      const bool periodic = Entered(i, kChronPeriodic);
      const bool single = Entered(i, kChronSingle);
      if (perYear > 0) {
        if (periodic && Value(i, kChronPeriodic) != 0) w.kind = kAmountGiven;
        else if (single && Value(i, kChronSingle) > 0) w.kind = kSumOnly;
        else if (!single && !periodic) w.kind = kAmountUnknown;
      } else if (periodic) {
        CellError(kChronBlock, i, kChronPerYear);
      }
      w.sumOnly = w.kind == kSumOnly;
      w.single = single ? Value(i, kChronSingle) : 0;

      if (static_cast<uint8_t>(State(i, kChronTrueRate)) == 3) Rebase(i, settingsCode);
      w.code = 250 + Entered(i, kChronTrueRate) + DateEntered(i) + Entered(i, kChronPrincipal) -
               (w.kind == kAmountUnknown);
    }
  }

  // A rate typed in Loan form keeps the number typed when the line's per year or the
  // compounding setting changes: the continuous rate is worked out again at the new basis.
  void Rebase(int i, int settingsCode) {
    Cell* cell = FindCell(kChronBlock, i, kChronTrueRate);
    const int perYear = PerYear(i);
    const int basis = settingsCode >= kDailyCompounding || perYear <= 0 ? settingsCode : perYear;
    if (cell->perYear == basis) return;
    const double was = PeriodsPerYear(cell->perYear, c_), now = PeriodsPerYear(basis, c_);
    if (was > 0 && now > 0) cell->number = ToContinuous(ToNominal(cell->number, cell->perYear, c_), basis, c_);
    cell->perYear = static_cast<uint8_t>(basis);
    DrawRateGroup(kChronBlock, i, kChronTrueRate);
  }

  // ---- 3. the stream of periodic deposits ------------------------------------------------
  void Settle(int i) {
    Work& w = w_[i];
    if (w.kind == kStreamSettled || w.kind == kNoDeposits || w.kind == kAmountUnknown) return;
    const StreamValue s = StreamTo(i, Date(i + 1), Rate(i), c_);
    double amount;
    if (w.kind == kAmountGiven) {
      amount = Value(i, kChronPeriodic);
      w.single = s.count * amount;
      Put(i, kChronSingle, w.single);
    } else {
      if (s.count == 0) return Inconsistent();  // a sum with no deposit date to spread it on
      amount = w.single / s.count;
      Put(i, kChronPeriodic, amount);
    }
    w.stream = s.factor * amount - w.single;
    if (w.kind == kSumOnly) Put(i, kChronInterest, w.stream);
    w.kind = kStreamSettled;
  }

  // ---- 4. forward pass --------------------------------------------------------------------
  void Forward(int i) {
    const int code = w_[i].code;
    const bool nextDate = DateEntered(i + 1), nextPrincipal = Entered(i + 1, kChronPrincipal);
    if (code >= kChronComplete) {
      if (code == kChronComplete && nextDate && nextPrincipal) {
        ReportCalcError("Line " + Num(i) + " is over-determined by the line below it.");
        return;
      }
      if (nextDate) NextPrincipal(i, false);
      else if (nextPrincipal) NextDate(i);
    } else if (code == kChronOneShort && nextDate && nextPrincipal) {
      Solve(i);
    }
  }

  // 5. The next line's balance from this line's balance and rate. afterDate: the next date
  // was just found for a typed balance, which is now replaced by the one reached on it.
  void NextPrincipal(int i, bool afterDate) {
    if (!Known(i, kChronPrincipal) || !Known(i, kChronTrueRate)) return;
    Work& w = w_[i];
    const double p0 = Value(i, kChronPrincipal), delta = Rate(i);
    const double growth = SafeExp(delta * Span(i)) - 1;
    double interest;
    if (w.kind != kNoDeposits) {
      Settle(i);
      interest = growth * p0 + w.stream;
    } else {
      interest = (p0 + w.single) * growth;
    }
    if (CalcStopped()) return;
    Put(i, kChronInterest, interest);
    const double p1 = p0 + w.single + interest;
    // A balance the user typed is never turned into a computed one: it is replaced in place.
    if (afterDate || Entered(i + 1, kChronPrincipal)) return ReplacePrincipal(i + 1, p1);
    if (Put(i + 1, kChronPrincipal, p1)) ++w_[i + 1].code;
  }

  // 6. The next line's date from this line's balance and rate and the next balance.
  void NextDate(int i) {
    if (!Known(i, kChronPrincipal) || !Known(i, kChronTrueRate)) return;
    Work& w = w_[i];
    const double p0 = Value(i, kChronPrincipal), p1 = Value(i + 1, kChronPrincipal);
    const double delta = Rate(i);
    const bool deposits = w.kind != kNoDeposits;
    double amount = 0, years;
    if (!deposits) {
      const double base = p0 + w.single;
      if (base == 0 || delta == 0) return ReportTimeTooLong();
      years = SafeLn(p1 / base) / delta;
    } else {
      if (w.sumOnly) {
        ReportCalcError(kChronNotImplemented);
        return;
      }
      amount = Value(i, kChronPeriodic);
      const double n = Periods(i);
      if (std::fabs(delta) < kZeroRate) {
        if (amount == 0 || n == 0) return Inconsistent();
        years = (p1 - p0) / (n * amount) - 1 / n;
      } else if (std::fabs(amount) < kTinyAmount) {
        years = SafeLn(p1 / p0) / delta;
      } else {
        const double g = SafeExp(delta / n) - 1;
        years = SafeLn((g * p1 + amount) / (g * p0 + amount)) / delta;
      }
    }
    if (CalcStopped() || !std::isfinite(years)) return;
    CalDate next = Date(i);
    AddYears(next, years, c_);
    if (CalcStopped() || !ValidMonth(next)) return;
    // The estimate is only written once the refinement has found the whole-day date.
    if (deposits && std::fabs(amount) >= kTinyAmount && !Refine(i, next)) return;
    if (!WriteDate(i + 1, kChronDate, CellState::kComputed, next)) return;
    ++w_[i + 1].code;
    if (w.kind == kStreamSettled) w.kind = kAmountGiven;
    NextPrincipal(i, true);
  }

  // 6a. Walks the deposit dates around the estimate to the one on which the balance
  // reaches the target, and puts the date on the day it is reached.
  bool Refine(int i, CalDate& date) {
    enum class Where { kNone, kInside, kAtPayment, kNextPayment } where = Where::kNone;
    Conventions c = c_;
    if (!c_.exactMethod) SetBasis(c, DayBasis::k360);
    const int perYear = PerYear(i);
    const double delta = Rate(i), amount = Value(i, kChronPeriodic);
    const double p0 = Value(i, kChronPrincipal), p1 = Value(i + 1, kChronPrincipal);
    const double g = SafeExp(delta / Periods(i));
    CalDate d;
    AddPeriods(date, d, perYear, -5);
    if (CompareDates(d, Date(i)) < 0) d = Date(i);
    SnapToSchedule(Date(i), d, perYear, SnapMode::kOnOrBefore);
    double after = 0;
    auto between = [p1](double a, double b) { return (p1 >= a && p1 <= b) || (p1 >= b && p1 <= a); };
    for (int trial = 0; trial < 8 && where == Where::kNone && !NumericFailed(); ++trial) {
      const StreamValue s = StreamTo(i, d, delta, c);
      const double sum = s.count * amount;
      const double interest = (SafeExp(delta * YearFraction(d, Date(i), c)) - 1) * p0 + s.factor * amount - sum;
      const double before = p0 + sum + interest;
      after = before + amount;
      double grown = after * g;
      if (c_.exactMethod) {
        CalDate step = d;
        StepDate(step, perYear, Date(i).day, false);
        grown = after * SafeExp(delta * YearFraction(step, d, c));
      }
      if (between(after, grown)) where = Where::kInside;
      else if (between(before, after))
        where = std::fabs(p1 - grown) <= std::fabs(p1 - after) ? Where::kAtPayment : Where::kNextPayment;
      else
        StepDate(d, perYear, Date(i).day, false);
    }
    if (NumericFailed()) return false;
    if (where == Where::kInside && std::fabs(delta) < kZeroRate) where = Where::kAtPayment;
    CalDate stepped = d;
    StepDate(stepped, perYear, Date(i).day, false);
    switch (where) {
      case Where::kAtPayment:
        date = d;
        AddDays(date, 1);
        return true;
      case Where::kNextPayment:
        date = stepped;
        return true;
      case Where::kInside: {
        const double t = std::fabs(after) >= 1e-5 && std::fabs(p1) >= 1e-5 ? SafeLn(p1 / after) / delta : 0;
        CalDate candidate = d;
        AddYears(candidate, t, c_);
        if (CalcStopped()) return false;
        if (CompareDates(candidate, stepped) <= 0) {
          date = candidate;
          return true;
        }
        ReportCalcError("Internal error in date computation, line " + Num(i + 1) + ".");
        return false;
      }
      case Where::kNone: break;
    }
    ReportCalcError("Could not compute date, line " + Num(i + 1) + ".");
    return false;
  }

  // ---- 7. solving a line from the next line's date and balance ---------------------------
  void Solve(int i) {
    if (CalcStopped()) return;
    const bool date = DateKnown(i), principal = Known(i, kChronPrincipal);
    const bool rate = Known(i, kChronTrueRate);
    switch (w_[i].kind) {
      case kNoDeposits:
      case kStreamSettled:
        if (date && principal) return SolveRate(i);
        if (date && rate) return SolvePrincipal(i, false);
        if (principal && rate) return SolveDateBack(i);
        return;
      case kSumOnly:
      case kAmountGiven:
        if (date && principal) return IterateRate(i);
        if (date && rate) return SolvePrincipal(i, false);
        if (principal && rate) {
          // A date behind a stream given only as its sum has no rule to find it by.
          if (w_[i].sumOnly) return void(ReportCalcError(kChronNotImplemented));
          return IterateDate(i);
        }
        return;
      case kAmountUnknown:
        if (date && principal && rate) return SolveAmount(i);
        return;
      default: return;
    }
  }

  double NextPrincipalValue(int i) const { return Value(i + 1, kChronPrincipal); }

  // 7a. The rate of a line without periodic deposits.
  void SolveRate(int i) {
    const double p0 = Value(i, kChronPrincipal), p1 = NextPrincipalValue(i);
    const double base = p0 + w_[i].single, t = Span(i);
    const double interest = p1 - p0 - w_[i].single;
    Put(i, kChronInterest, interest);
    if (std::fabs(base) < 1e-5 || t == 0) return Inconsistent();
    const double delta = SafeLn(interest / base + 1) / t;
    if (!CalcStopped() && Put(i, kChronTrueRate, delta)) ++w_[i].code;
  }

  // 7b. The periodic amount that takes the balance to the next line's.
  void SolveAmount(int i) {
    Work& w = w_[i];
    const double delta = Rate(i), p0 = Value(i, kChronPrincipal), p1 = NextPrincipalValue(i);
    const StreamValue s = StreamTo(i, Date(i + 1), delta, c_);
    const double growth = SafeExp(delta * Span(i));
    if (s.factor == 0) return Inconsistent();  // no deposit date before the next line
    const double amount = (p1 - p0 * growth) / s.factor;
    if (!Put(i, kChronPeriodic, amount)) return;
    w.kind = kAmountGiven;
    w.single = s.count * amount;
    w.stream = s.factor * amount - w.single;
    Put(i, kChronSingle, w.single);
    Put(i, kChronInterest, p1 - p0 - w.single);
    w.code = kChronSettled;
  }

  // 7c. The balance a line must start from to reach the next line's. replace: after a date
  // found by iteration, the line's own balance is replaced rather than found.
  void SolvePrincipal(int i, bool replace) {
    Work& w = w_[i];
    const double delta = Rate(i), p1 = NextPrincipalValue(i), t = Span(i);
    double p0, interest;
    if (w.kind != kNoDeposits) {
      Settle(i);
      p0 = SafeExp(-delta * t) * (p1 - w.single - w.stream);
      interest = p1 - p0 - w.single;
    } else {
      interest = (1 - SafeExp(-delta * t)) * p1;
      p0 = p1 - w.single - interest;
    }
    if (CalcStopped()) return;
    Put(i, kChronInterest, interest);
    if (replace) ReplacePrincipal(i, p0);
    else if (Put(i, kChronPrincipal, p0)) ++w.code;
  }

  // 7d. A line's date from its balance and rate, without periodic deposits.
  void SolveDateBack(int i) {
    const double p0 = Value(i, kChronPrincipal), p1 = NextPrincipalValue(i), delta = Rate(i);
    const double base = p0 + w_[i].single;
    Put(i, kChronInterest, p1 - p0 - w_[i].single);
    // As forward: no growth, or nothing to grow, never reaches the balance.
    if (base == 0 || delta == 0) return ReportTimeTooLong();
    const double years = SafeLn(p1 / base) / delta;
    if (CalcStopped()) return;
    CalDate d = Date(i + 1);
    AddYears(d, -years, c_);
    if (!CalcStopped() && ValidMonth(d) && WriteDate(i, kChronDate, CellState::kComputed, d)) ++w_[i].code;
  }

  // 7e. The rate of a line with periodic deposits, by Newton steps with a numerical slope;
  // a rate that leaves +-100 % restarts a little higher.
  void IterateRate(int i) {
    Work& w = w_[i];
    const double p0 = Value(i, kChronPrincipal), p1 = NextPrincipalValue(i), t = Span(i);
    const StreamValue s0 = StreamTo(i, Date(i + 1), 0, c_);
    double amount;
    if (w.kind == kSumOnly) {
      if (s0.count == 0) return Inconsistent();
      amount = w.single / s0.count;
      Put(i, kChronPeriodic, amount);
    } else {
      amount = Value(i, kChronPeriodic);
      w.single = s0.count * amount;
      Put(i, kChronSingle, w.single);
    }
    Put(i, kChronInterest, p1 - p0 - w.single);
    if (CalcStopped()) return;
    ShowPatience();
    double delta = 0.1, h = 0.0001, previous = 0;
    int restarts = 0;
    bool converged = false, fresh = true;
    for (int k = 0; k < 200 && !NumericFailed(); ++k) {
      const double f = p0 * SafeExp(delta * t) + StreamTo(i, Date(i + 1), delta, c_).factor * amount;
      if (fresh) {
        // The first step, and the first after a restart, only measure the slope.
        h = 0.0001;
        fresh = false;
      } else {
        const double slope = (previous - f) / h;
        if (slope == 0 || !std::isfinite(slope)) return Inconsistent();
        h = (f - p1) / slope;
      }
      previous = f;
      delta -= h;
      if (std::fabs(delta) > 1) {
        ++restarts;
        delta = (1 + 0.5 * restarts) * 0.1;
        h = 0.0001;
        fresh = true;
      }
      if (std::fabs(h) < 1e-10) {
        converged = true;
        break;
      }
    }
    if (NumericFailed()) return;
    if (!converged) {
      ReportCalcError("Computation of rate did not converge in line " + Num(i) + ".");
      return;
    }
    if (Put(i, kChronTrueRate, delta)) ++w.code;
  }

  // 7f. A line's date from its balance, rate and periodic amount, by correcting the span
  // until the balance grown over it reaches the next line's.
  void IterateDate(int i) {
    Work& w = w_[i];
    const double delta = Rate(i), amount = Value(i, kChronPeriodic);
    const double p0 = Value(i, kChronPrincipal), p1 = NextPrincipalValue(i);
    if (std::fabs(delta) < kZeroRate) return Inconsistent();  // the span is not found by logs
    const double v = SafeExp(-delta / Periods(i));
    const double annuity = amount / (1 - v);
    double t = SafeLn((p1 + annuity) / (p0 + annuity)) / delta;
    if (CalcStopped()) return;
    ShowPatience();
    bool converged = false;
    CalDate d;
    for (int k = 0; k < 30 && !NumericFailed(); ++k) {
      d = Date(i + 1);
      AddYears(d, -t, c_);
      if (CalcStopped() || !ValidMonth(d)) return;
      const StreamValue s = ValueStream(DepositStream{d, Date(i + 1), PerYear(i), c_.exactMethod}, delta, c_);
      const double sum = s.count * amount;
      const double interest = (SafeExp(delta * t) - 1) * p0 + s.factor * amount - sum;
      const double correction = SafeLn(p1 / (p0 + sum + interest)) / delta;
      t += correction;
      if (std::fabs(correction) < 0.003) {
        converged = true;
        break;
      }
    }
    if (NumericFailed()) return;
    if (!converged) {
      // The calculation goes on, but a date that was never reached is not written.
      CurrentReporter().Message(kChronDateNotConverged);
      return;
    }
    d = Date(i + 1);
    AddYears(d, -t, c_);
    if (CalcStopped() || !ValidMonth(d) || !WriteDate(i, kChronDate, CellState::kComputed, d)) return;
    w.kind = kAmountGiven;
    Settle(i);
    Put(i, kChronInterest, p1 - p0 - w.single);
    w.code = kChronSettled;
    SolvePrincipal(i, true);
  }

  Conventions c_;
  int count_;
  std::vector<Work> w_;  // w_[i] for line i
};

}  // namespace

bool CalculateChronological() {
  Calculation calculation;
  const bool ok = calculation.Run();
  FinishCalculation(kCHR);
  return ok;
}

int ChronLineCode(int line) {
  const LineRecord* l = FindLine(kChronBlock, line);
  return l != nullptr ? l->workInt[kCodeField] : 0;
}

}  // namespace kvx
