#include "investment/investment_solve.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "present_value/present_value_solve.h"

namespace kvx {

namespace {

// A line whose date was found keeps the amount that balances exactly on the schedule's
// date when the entered one misses by more than this.
constexpr double kAmountMoved = 0.01;

PvNumber Number(double value, CellState state) {
  PvNumber n;
  n.value = value;
  n.state = state;
  return n;
}

int IndexOf(const std::vector<int>& lines, int sheetLine) {
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == sheetLine) return static_cast<int>(k);
  return -1;
}

// The value the other lines leave to line `sheetLine`: what balances them to zero.
bool ResidualWithout(const InvProblem& t, int sheetLine, double& residual) {
  PvProblem rest = t.problem;
  const int single = IndexOf(t.singleLine, sheetLine), stream = IndexOf(t.streamLine, sheetLine);
  if (single >= 0) rest.singles.erase(rest.singles.begin() + single);
  if (stream >= 0) rest.streams.erase(rest.streams.begin() + stream);
  rest.podSought = false;
  rest.valuations[0].value.Clear();
  PvOutcome o;
  if (!CalculatePresentValue(rest, o)) return false;
  residual = -rest.valuations[0].value.value;
  return std::isfinite(residual);
}

// The amount a stream whose date was found must have to be worth `target` exactly.
double BalancingAmount(const PvStream& s, double target) {
  if (!(std::fabs(s.value.value) > 0)) return s.amount.value;
  return s.amount.value * target / s.value.value;
}

class Solve {
 public:
  Solve(InvProblem& t, const InvSheet& sheet, InvAnswer& a) : t_(t), sheet_(sheet), a_(a) {}

  bool Run(InvSolve what) {
    if (what == InvSolve::kPayment) {
      a_.line = sheet_.lines[static_cast<size_t>(t_.unknownLine)];
      a_.line.date.changed = a_.line.from.changed = a_.line.through.changed = a_.line.amount.changed = false;
      if (ConversionDateMissing(a_.line)) return Folded();
    }
    PvOutcome o;
    const bool ok = CalculatePresentValue(t_.problem, o);
    Pod(o);
    if (!ok) return Stopped(o);
    if (what == InvSolve::kRate) {
      const PvNumber& rate = t_.problem.valuations[0].rate;
      if (rate.changed && rate.Known()) a_.rate = rate;
    }
    if (what == InvSolve::kPayment) CopyBack(t_.problem, false, 0);
    return !CalcStopped();
  }

 private:
  bool Stopped(const PvOutcome& o) {
    a_.pointAtAmount = o.pointAt.block != 0;
    return false;
  }

  void Pod(const PvOutcome& o) {
    a_.podSolved = o.podSolved;
    a_.podValue = o.podValue;
    a_.podAmount = -t_.problem.podAmount;
  }

  // The unknown line alone at the real rate, worth what the others leave to it in
  // constant dollars of the constant-dollars date.
  bool Folded() {
    double residual = 0;
    if (!ResidualWithout(t_, t_.unknownLine, residual)) return false;
    const PvProblem& p = t_.problem;
    PvProblem f;
    f.conventions = p.conventions;
    f.life = p.life;
    f.mode = p.mode;
    const int single = IndexOf(t_.singleLine, t_.unknownLine);
    if (single >= 0) {
      f.singles.push_back(p.singles[static_cast<size_t>(single)]);
    } else {
      f.streams.push_back(p.streams[static_cast<size_t>(IndexOf(t_.streamLine, t_.unknownLine))]);
      f.streams[0].cola = 0;
    }
    PvValuation v = p.valuations[0];
    const double grown = CurrentPerConstant(t_.inflation, v.asOf.date, t_.constantDate, t_.conventions);
    v.rate = Number(v.rate.value - t_.inflation, CellState::kDefault);
    v.value = Number(residual / grown, CellState::kDefault);
    f.valuations = {v};
    PvOutcome o;
    if (!CalculatePresentValue(f, o)) return Stopped(o);
    CopyBack(f, true, v.value.value);
    return !CalcStopped();
  }

  // The answers of the unknown line into the sheet's terms. inConstantDollars: the line was
  // solved alone, its amount in constant dollars, to be worth `target`.
  void CopyBack(const PvProblem& p, bool inConstantDollars, double target) {
    InvLine& l = a_.line;
    InvLine conversion = l;
    if (inConstantDollars) conversion.constant = false;
    const InvProblem& t = t_;
    if (!l.periodic) {
      const PvSingle& s = p.singles[static_cast<size_t>(inConstantDollars ? 0 : IndexOf(t.singleLine, t.unknownLine))];
      if (!l.date.Given() && s.date.Known()) l.date.Set(s.date.date, CellState::kComputed);
      if (!l.amount.Given() && s.amount.Known())
        l.amount.Set(SheetAmount(conversion, s.amount.value, s.date.date, t), CellState::kComputed);
      return;
    }
    const PvStream& s = p.streams[static_cast<size_t>(inConstantDollars ? 0 : IndexOf(t.streamLine, t.unknownLine))];
    if (!l.amount.Given()) {
      if (s.amount.Known()) l.amount.Set(SheetAmount(conversion, s.amount.value, s.from.date, t), CellState::kComputed);
      return;
    }
    if (!l.from.Given() && s.from.Known()) l.from.Set(s.from.date, CellState::kComputed);
    if (!l.through.Given() && s.through.Known()) l.through.Set(s.through.date, CellState::kComputed);
    if (!l.from.changed && !l.through.changed) return;
    if (!inConstantDollars && !ResidualWithout(t, t.unknownLine, target)) return;
    const double used = SheetAmount(conversion, BalancingAmount(s, target), s.from.date, t);
    if (std::isfinite(used) && std::fabs(used - l.amount.value) > kAmountMoved) l.amount.Set(used, CellState::kDefault);
  }

  InvProblem& t_;
  const InvSheet& sheet_;
  InvAnswer& a_;
};

}  // namespace

bool SolveInvestment(InvProblem& problem, const InvSheet& sheet, InvSolve what, InvAnswer& answer) {
  if (what == InvSolve::kPayment && problem.unknownLine < 0) return false;
  return Solve(problem, sheet, answer).Run(what);
}

}  // namespace kvx
