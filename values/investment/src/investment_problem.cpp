/*
 * Turns a classified sheet into a present value problem with one valuation line whose value is 0.
 * Amounts take their sign and their current-dollar factor on the way in, and SheetAmount undoes
 * both for answers on the way out. Payments keep their sheet order, and the index vectors, filled
 * in step with them, lead from a payment of the problem back to its line.
 */
#include "investment/investment_problem.h"

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/safe_math.h"

namespace kvx {

namespace {

PvNumber Number(double value, CellState state) {
  PvNumber n;
  n.value = value;
  n.state = state;
  return n;
}

// The date the problem is valued at: the first single payment's, else the first stream's,
// else the constant-dollars date. The total is zero at any date; this one keeps the
// discounting short.
PvDate ValuationDate(const PvProblem& p, const CalDate& constantDate) {
  PvDate d;
  d.state = CellState::kDefault;
  d.date = constantDate;
  for (const PvSingle& s : p.singles) {
    if (s.date.Given()) {
      d.date = s.date.date;
      return d;
    }
  }
  for (const PvStream& s : p.streams) {
    if (s.from.Given()) {
      d.date = s.from.date;
      return d;
    }
    // An open Through is no usable date, so such a stream is passed over.
    if (s.through.Given() && !IsOpenDate(s.through.date)) {
      d.date = s.through.date;
      return d;
    }
  }
  return d;
}

// A given amount as the problem counts it. A constant amount whose date is the unknown
// stays in constant dollars: its conversion is folded into the rate when it is solved.
double CountedAmount(const InvLine& l, const CalDate& on, const InvProblem& t) {
  // Only the sign is applied here, since there is no date to convert on.
  if (ConversionDateMissing(l)) return l.withdrawal ? -l.amount.value : l.amount.value;
  return ProblemAmount(l, l.amount.value, on, t);
}

}  // namespace

double CurrentPerConstant(double inflation, const CalDate& date, const CalDate& constantDate,
                          const Conventions& conventions) {
  if (inflation == 0) return 1;
  // At 0.03 inflation, a date two years after the constant-dollars date gives e^0.06, about
  // 1.0618; an earlier date gives a factor below 1.
  return SafeExp(inflation * YearFraction(date, constantDate, conventions));
}

double ProblemAmount(const InvLine& line, double amount, const CalDate& date, const InvProblem& p) {
  const double sign = line.withdrawal ? -1 : 1;
  if (!line.constant) return sign * amount;
  // A withdrawal of 1000 constant dollars at a factor of 1.0618 becomes -1061.80.
  return sign * amount * CurrentPerConstant(p.inflation, date, p.constantDate, p.conventions);
}

double SheetAmount(const InvLine& line, double problemAmount, const CalDate& date, const InvProblem& p) {
  const double sign = line.withdrawal ? -1 : 1;
  if (!line.constant) return sign * problemAmount;
  // The exact inverse of ProblemAmount for the same line and date: -1061.80 at 1.0618 comes back
  // as 1000.
  return sign * problemAmount / CurrentPerConstant(p.inflation, date, p.constantDate, p.conventions);
}

bool ConversionDateMissing(const InvLine& line) {
  if (!line.constant) return false;
  // A stream's missing Through does not count, because its conversion rests on the first payment
  // alone.
  return line.periodic ? !line.from.Given() : !line.date.Given();
}

InvProblem TranslateInvestment(const InvSheet& sheet, const Conventions& conventions,
                               const LifeContingency* life, double podAmount,
                               const CalDate& podLimit, bool podSought) {
  InvProblem t;
  t.conventions = conventions;
  // The inflation and the constant-dollars date have to be set before the loop, as CountedAmount
  // reads them from t.
  t.inflation = sheet.rates.inflation.Given() ? sheet.rates.inflation.value : 0;
  t.constantDate = sheet.rates.constantDate.date;
  PvProblem& p = t.problem;
  p.conventions = conventions;
  p.conventions.colaMonth = kColaContinuousMonth;
  p.life = life;
  p.mode = life != nullptr ? PvMode::kActuarial : PvMode::kPlain;
  p.podAmount = -podAmount;  // paid out on death: a withdrawal
  p.podLimit = podLimit;
  p.podSought = podSought;

  for (size_t i = 0; i < sheet.lines.size(); ++i) {
    const InvLine& l = sheet.lines[i];
    if (l.Unknowns() == 1) t.unknownLine = static_cast<int>(i);
    if (!l.periodic) {
      if (l.code < kInvOneUnknown) continue;
      PvSingle s;
      s.line = l.line;
      s.date = l.date;
      // Cleared so that a flag set later can only come from the solve.
      s.date.changed = false;
      // A missing amount stays not given, which leaves it as the unknown.
      if (l.amount.Given()) s.amount = Number(CountedAmount(l, l.date.date, t), l.amount.state);
      s.life = l.life;
      p.singles.push_back(s);
      t.singleLine.push_back(static_cast<int>(i));
    } else {
      PvStream s;
      s.line = l.line;
      s.from = l.from;
      s.through = l.through;
      s.from.changed = s.through.changed = false;
      s.perYear = l.perYear;
      // The amount is already in current dollars of the first payment, so only growth after From
      // is left to the COLA.
      s.cola = l.constant ? t.inflation : 0;
      if (l.amount.Given()) s.amount = Number(CountedAmount(l, l.from.date, t), l.amount.state);
      s.life = l.life;
      p.streams.push_back(s);
      t.streamLine.push_back(static_cast<int>(i));
    }
  }

  PvValuation v;
  v.line = 1;
  // Has to follow the loop, since the date is taken from the payments gathered there.
  v.asOf = ValuationDate(p, t.constantDate);
  // When the interest is not given, this rate is the problem's unknown.
  v.rate = sheet.rates.interest;
  v.rate.changed = false;
  v.value = Number(0, CellState::kDefault);
  p.valuations.push_back(v);
  return t;
}

}  // namespace kvx
