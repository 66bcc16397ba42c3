/*
 * Completes a one-line block holding a date and a balance: a readable date gives the balance owed
 * on it, and failing that a readable balance gives a date. The date is tried first, so with both
 * present the balance is recomputed.
 */
#include "amortization/amz_payoff_line.h"

#include <cmath>

#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_payoff.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_readers.h"
#include "worksheet/cell_store.h"

namespace kvx {

namespace {

constexpr int kLine = 1;
// A typed balance this close to the one found stays as typed.
constexpr double kSameBalance = 0.01;

bool Given(ColumnId column) {
  const Cell* c = FindCell(kAmzPayoffBlock, kLine, column);
  return c != nullptr && IsGiven(c->state);
}

}  // namespace

bool PayoffLineHoldsData() { return Given(kAmzPayoffDate) || Given(kAmzPayoffBalance); }

void AnswerPayoffLine(const AmzLoan& loan) {
  const DateCell date = ReadDateCell(kLine, kAmzPayoffDate);
  if (date.ok) {
    // PayoffBalanceOn gives up on such a date without a message, so it is reported here.
    if (CompareDates(date.date, loan.loanDate) < 0) {
      CurrentReporter().Message(kPayoffBeforeLoanMessage);
      return;
    }
    const PayoffAnswer a = PayoffBalanceOn(loan, date.date);
    if (a.ok) WriteNumber(kLine, kAmzPayoffBalance, CellState::kComputed, a.balance);
    return;
  }
  const NumberCell typed = ReadNumberCell(kLine, kAmzPayoffBalance);
  if (!typed.ok) return;
  const PayoffAnswer a = PayoffDateFor(loan, typed.value);
  if (!a.ok || !WriteDate(kLine, kAmzPayoffDate, CellState::kComputed, a.date)) return;
  // The date found need not owe exactly the typed amount: 5000 typed against 4950 found is
  // replaced, 5000 against 4999.995 stays.
  if (std::fabs(a.balance - typed.value) > kSameBalance)
    WriteNumber(kLine, kAmzPayoffBalance, CellState::kDefault, a.balance);
}

}  // namespace kvx
