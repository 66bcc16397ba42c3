// The arbitrary loan ledger as plain records: the origination, each payment line as the
// user left it, and the rows the computation gives back. A lender's ledger runs from line
// to line: each line starts from the previous line's new balance, date, rate and exempt
// portion, accrues interest by the loan's method, and either takes its payment and finds
// its new balance or takes the new balance it must reach and finds its payment.
//
// The balance always moves the same way, whatever the method:
//   new balance = previous balance + interest - (payment - special charges),
// so the totals of a ledger always reconcile (amount + interest - payments net of charges
// = the last new balance). The methods differ only in how the interest accrues and in how
// the payment is split between principal and the exempt portion.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "fincore/caldate.h"
#include "fincore/conventions.h"

namespace kvx {

inline constexpr int kRbtOriginationBlock = 23;
inline constexpr int kRbtLedgerBlock = 24;

enum RbtColumn : int {
  kRbtAmount = 105,
  kRbtLoanDate = 106,
  kRbtLoanRate = 107,
  kRbtMethod = 108,
  kRbtPerYear = 109,
  kRbtFirstScheduled = 110,
  kRbtDate = 111,
  kRbtPayment = 112,
  kRbtRate = 113,
  kRbtInterest = 114,
  kRbtSpecial = 115,
  kRbtPrincipal = 116,
  kRbtNewBalance = 117,
  kRbtExempt = 118,
};

// The interest methods, by the code column 108 keeps.
enum LoanMethod : int {
  kMethodContinuous = 0,
  kMethodPeriodicToContinuous = 1,
  kMethodDaily = 2,
  kMethodPeriodic = 3,
  kMethodPaymentToPayment = 4,
  kMethodSkipPayment = 5,
  kMethodUsRule = 6,
  kMethodPrincipalFirst = 7,
};

// The payment schedule of the periodic and skipped-payment methods.
struct RbtSchedule {
  int perYear = 12;
  CalDate first = kEmptyDate;
};

struct RbtOrigination {
  double amount = 0;
  CalDate date = kEmptyDate;
  double rate = 0;  // as typed: read by the method (continuous for method 0, else nominal)
  int method = kMethodContinuous;
  RbtSchedule schedule;  // only methods 3 and 5 read it
};

// One payment line as given. Exactly one of payment and new balance is taken: the payment
// when it is given.
struct RbtEntry {
  CalDate date = kEmptyDate;
  double rate = 0;  // in force from this date on
  bool paymentGiven = true;
  double payment = 0;
  double newBalance = 0;
  double special = 0;  // 0 unless the user typed it
};

// What one line of the ledger shows. interest and principal are the screen's: everything
// since the previous payment line. Under the skipped-payment method the scheduled dates
// passed without a payment are rows of their own (line 0, payment 0); a line's
// skippedInterest is the part of its interest that those rows accrued, so its interest
// since the last skipped date is interest - skippedInterest.
struct RbtRow {
  int line = 0;  // the payment line (1..); 0 for a skipped scheduled date
  CalDate date = kEmptyDate;
  double payment = 0;
  double rate = 0;
  double interest = 0;
  double special = 0;
  double principal = 0;
  double newBalance = 0;
  double exempt = 0;
  double skippedInterest = 0;
};

// What the ledger carries from one line to the next.
struct RbtBalance {
  CalDate date = kEmptyDate;
  double balance = 0;
  double exempt = 0;  // the part of the balance on which no interest accrues
  double rate = 0;    // the rate in force since `date`
};

// The start of the ledger: the amount as the balance, no exempt portion.
RbtBalance OpeningBalance(const RbtOrigination& origination);

// Computes one payment line from the previous one and moves `previous` on to it. Skipped
// scheduled dates are appended to `skipped` when it is given. A numeric failure (a guard
// of the exponential) leaves the flags set; the caller stops.
RbtRow ComputeLedgerLine(const RbtEntry& entry, int lineNumber, RbtBalance& previous,
                         const RbtOrigination& origination, const Conventions& conventions,
                         std::vector<RbtRow>* skipped = nullptr);

// The whole ledger: the rows in date order (skipped scheduled dates included), and whether
// every special charge was zero (it chooses the table layout).
struct RbtLedger {
  RbtOrigination origination;
  std::vector<RbtRow> rows;
  bool allChargesZero = true;
  int lines = 0;  // payment lines computed
};
// onLine, when given, sees each payment line's row as soon as it is computed (the
// worksheet writes it back then, so a failure further down leaves the lines above filled).
using RbtLineSink = std::function<void(const RbtRow& row)>;
RbtLedger ComputeLedger(const RbtOrigination& origination, std::span<const RbtEntry> entries,
                        const Conventions& conventions, const RbtLineSink& onLine = {});

}  // namespace kvx
