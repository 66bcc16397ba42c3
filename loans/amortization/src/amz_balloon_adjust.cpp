#include "amortization/amz_balloon_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_option_solve.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"

namespace kvx {

namespace {

// A terminating balloon that moves by this much is worth telling the user about.
constexpr double kNoticeable = 1.00;

bool Applies(const AmzPrepared& p) {
  const AmzOptions& o = p.loan.options;
  if (!p.loan.extended || !p.amountGiven || !p.rateGiven || p.optionUnknowns.balloon >= 0) return false;
  if (o.balloons.size() >= static_cast<std::size_t>(kMaxLines)) return false;
  if (o.changes.empty()) return p.paymentGiven;
  return std::all_of(o.changes.begin(), o.changes.end(),
                     [](const AmzRateChange& c) { return c.rateGiven && c.paymentGiven; });
}

bool EmptyLine(int line) {
  for (ColumnId column : {kAmzBalloonDate, kAmzBalloonAmount}) {
    const Cell* c = FindCell(kAmzBalloonBlock, line, column);
    if (c == nullptr || c->state != CellState::kEmpty || c->unknownMark != 0) return false;
  }
  return true;
}

// The line a new balloon goes on: the first empty one (the sort keeps those after every
// dated line), else a new line at the end; 0 when the block is full.
int FreeBalloonLine() {
  const int count = LineCount(kAmzBalloonBlock);
  for (int line = 1; line <= count; ++line)
    if (EmptyLine(line)) return line;
  return count < kMaxLines ? count + 1 : 0;
}

// The regular payment in force on a date: that of the last rate change on or before it.
double PaymentOn(const AmzLoan& loan, const CalDate& date) {
  double payment = loan.payment;
  for (const AmzRateChange& c : loan.options.changes)
    if (c.paymentGiven && CompareDates(c.date, date) <= 0) payment = c.payment;
  return payment;
}

}  // namespace

bool AdjustTerminatingBalloon(AmzPrepared& p) {
  if (!Applies(p)) return true;
  AmzLoan& loan = p.loan;
  std::vector<AmzBalloon>& balloons = loan.options.balloons;
  const CalDate final = FinalScheduleDate(loan);
  if (!ValidMonth(final)) return true;
  const bool existing = !balloons.empty() && balloons.back().date == final;
  if (!existing) {
    const int line = FreeBalloonLine();
    if (line == 0) return true;
    const double provisional = loan.conv.balloonPlusRegular ? 0 : PaymentOn(loan, final);
    balloons.push_back(AmzBalloon{line, final, provisional, true});
  }
  const std::size_t k = balloons.size() - 1;
  const double noted = balloons[k].amount;
  AmzLoan solved = loan;
  if (!SolveBalloon(solved, k)) return false;
  const double amount = solved.options.balloons[k].amount;
  const bool moved = std::fabs(amount - noted) >= kNoticeable;
  const int line = balloons[k].line;
  if (existing) {
    // A typed balloon that already ends the loan (to within a dollar) stays as typed.
    if (!moved) return true;
    balloons[k].amount = amount;
    if (!WriteNumber(line, kAmzBalloonAmount, CellState::kComputed, amount)) return false;
    CurrentReporter().Message(kBalloonAdjustedMessage);
    return !CalcStopped();
  }
  balloons[k].amount = amount;
  if (!WriteDate(line, kAmzBalloonDate, CellState::kComputed, final) ||
      !WriteNumber(line, kAmzBalloonAmount, CellState::kComputed, amount))
    return false;
  // A final payment that differs from the regular one is shown, but the rest of the
  // calculation goes on with the schedule as the user gave it.
  if (moved) balloons.pop_back();
  return true;
}

}  // namespace kvx
