// The figures and lines of the truth-in-lending report of an amortization loan: the APR,
// the finance charge, the amount financed and the total of payments in four boxes, then
// the number, amount and timing of the payments. The four boxes agree with each other and
// with the APR to the cent: the amount financed is what the APR search discounts the
// payments to (the amount less the points, the closing costs and the interest prepaid at
// settlement), and the finance charge is the printed total less the printed amount
// financed. Pure: no screen, no cell, no message.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "amortization/amz_loan.h"
#include "amortization/amz_solve.h"

namespace kvx {

inline constexpr std::string_view kAprReportTitle = "Truth in Lending Report of APR";
inline constexpr std::string_view kScheduleNoteText = "Payment amounts described in attached schedule.";
inline constexpr std::string_view kExtrasNoteText = "Extra payments as described in attached schedule.";

struct AprReportInputs {
  double points = 0;            // a fraction of the amount, as the Pts cell holds it
  double closingCosts = 0;      // other closing costs, an amount
  double extraEachPayment = 0;  // a cost paid with every regular payment
};

struct AprReportFigures {
  AprResult apr;                // nominal at the line's payments per year
  double amountFinanced = 0;    // rounded to cents
  double totalOfPayments = 0;   // rounded to cents
  double financeCharge = 0;     // the total less the amount financed
  double payment = 0;           // the regular payment with the extra cost
  int payments = 0;
  bool paymentsVary = false;    // interest-only date, principal target or rate changes
  bool extraPayments = false;   // balloons or additional series
};

// What the borrower receives: the amount less the points, the closing costs and the
// prepaid interest. Not positive: there is no credit to describe.
double AmountFinanced(const AmzLoan& loan, const AprReportInputs& in);

// The loan's points are replaced by in.points plus the closing costs as a share of the
// amount; the payment is the loan's own, the extra cost paid beside it.
AprReportFigures ComputeAprReport(const AmzLoan& loan, const AprReportInputs& in);

// The report as it is shown, printed or filed, line by line.
std::vector<std::string> AprReportLines(const AmzLoan& loan, const AprReportFigures& figures);

}  // namespace kvx
