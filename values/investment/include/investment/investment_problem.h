// The investment screen has no solver of its own: its lines become a present value problem
// whose total value is zero (what is paid in is worth what is taken out) and the present
// value calculation solves it. The problem is a value of its own, built afresh for every
// calculation: the present value screen's lines and the settings are never touched.
//
// Deposits count as they are and withdrawals negated. An amount in constant dollars of the
// date C, paid on D, is worth A e^(i t(D, C)) current dollars at the inflation rate i; a
// stream in constant dollars grows by the inflation rate as its COLA, continuously (the
// COLA month of the problem's conventions is set to continuous), from its first payment's
// current amount.
#pragma once
#include <vector>

#include "fincore/conventions.h"
#include "investment/investment_sheet.h"
#include "life/life_contingency.h"
#include "present_value/present_value_problem.h"

namespace kvx {

inline constexpr uint8_t kColaContinuousMonth = 98;

struct InvProblem {
  PvProblem problem;
  std::vector<int> singleLine;  // the sheet line behind each single payment of the problem
  std::vector<int> streamLine;  // ... and behind each stream
  int unknownLine = -1;         // the sheet line that holds the one payment value missing
  double inflation = 0;         // continuous
  CalDate constantDate = kEmptyDate;
  Conventions conventions;      // the screen's, as the calculation was asked under
};

// How much current dollars one constant dollar of `constantDate` is on `date`.
double CurrentPerConstant(double inflation, const CalDate& date, const CalDate& constantDate,
                          const Conventions& conventions);

// The amount of a line as the problem counts it: current dollars on `date` (the line's date
// or first payment date), withdrawals negated. And back again.
double ProblemAmount(const InvLine& line, double amount, const CalDate& date, const InvProblem& p);
double SheetAmount(const InvLine& line, double problemAmount, const CalDate& date, const InvProblem& p);

// True when a line in constant dollars misses the very date its conversion rests on (a
// single payment's date, a stream's From): the inflation is then folded into the rate.
bool ConversionDateMissing(const InvLine& line);

// Builds the problem of a classified sheet whose inflation rate and constant-dollars date
// are known. `life`: the tables of an actuarial calculation, null otherwise; podAmount is
// the sheet's (paid out when positive).
InvProblem TranslateInvestment(const InvSheet& sheet, const Conventions& conventions,
                               const LifeContingency* life = nullptr, double podAmount = 0,
                               const CalDate& podLimit = kEmptyDate, bool podSought = false);

}  // namespace kvx
