/*
 * Finds the one option value left open on the amortization screen and shows it as computed.
 * SolveOptionUnknown picks the solver by the index set in optionUnknowns; the answer is then read
 * back from the loan's options and written to the cell on the line the entry came from.
 */
#include "amortization/amz_option_answers.h"

#include <cstddef>

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_option_solve.h"
#include "worksheet/cell_access.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_line.h"

namespace kvx {

namespace {

// The series end is found as payments on top of the regular ones: a stated balloon must
// not stand for the regular payment. A no (or Esc) ends the solve without a message.
bool PlusRegularForSeriesEnd(AmzLoan& loan) {
  if (loan.conv.balloonPlusRegular) return true;
  if (CurrentReporter().Question(kSeriesEndSettingQuestion) != YesNo::kYes) return false;
  SettingsInForce().balloonAddedOn = 1;
  // The schedule walk reads the loan's own flag, not the settings record, so both must change
  // together.
  loan.conv.balloonPlusRegular = true;
  SettingsLine(kAMZ);
  return true;
}

bool SolveEnd(AmzPrepared& p, std::size_t k) {
  AmzLoan& loan = p.loan;
  // The setting question stands last in the test, so it is put only when the amount, frequency and
  // first date are there.
  if (!p.amountGiven || !p.perYearGiven || !p.firstGiven || !PlusRegularForSeriesEnd(loan)) {
    SetCalcStop();
    return false;
  }
  if (!SolveSeriesEnd(loan, k)) return false;
  const AmzSeries& s = loan.options.series[k];
  return WriteNumber(s.line, kAmzSeriesCount, CellState::kComputed, s.count) &&
         WriteDate(s.line, kAmzSeriesEnd, CellState::kComputed, s.end);
}

}  // namespace

bool SolveOptionUnknown(AmzPrepared& p) {
  AmzLoan& loan = p.loan;
  const AmzOptionUnknowns& u = p.optionUnknowns;
  // Index 0 is the first entry, so only a negative index means that nothing is wanted here.
  if (u.balloon >= 0) {
    const std::size_t k = static_cast<std::size_t>(u.balloon);
    if (!SolveBalloon(loan, k)) return false;
    const AmzBalloon& b = loan.options.balloons[k];
    return WriteNumber(b.line, kAmzBalloonAmount, CellState::kComputed, b.amount);
  }
  if (u.seriesAmount >= 0) {
    const std::size_t k = static_cast<std::size_t>(u.seriesAmount);
    if (!SolveSeriesAmount(loan, k)) return false;
    const AmzSeries& s = loan.options.series[k];
    return WriteNumber(s.line, kAmzSeriesAmount, CellState::kComputed, s.amount);
  }
  if (u.seriesEnd >= 0) return SolveEnd(p, static_cast<std::size_t>(u.seriesEnd));
  return false;
}

}  // namespace kvx
