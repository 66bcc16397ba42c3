// The investment screen's solves on its present value problem: the rate at which what is
// paid in and what is taken out balance, or the one payment value missing at a given rate
// (an amount, a date, a stream's first or last date). Answers come back in the sheet's own
// terms: constant dollars where the line is in constant dollars, withdrawals positive.
//
// A line in constant dollars whose date is the unknown cannot be converted before it is
// found. Its payments grow with inflation from the constant-dollars date whatever that
// date turns out to be, so its value at V is e^(i t(V, C)) times its constant amount
// valued at the real rate delta - i: it is solved alone on that footing against the value
// the other lines leave to it.
#pragma once
#include "investment/investment_problem.h"
#include "investment/investment_sheet.h"

namespace kvx {

struct InvAnswer {
  PvNumber rate;  // the interest rate found
  InvLine line;   // the line that held the unknown, its answers marked changed
  bool pointAtAmount = false;  // its given amount is 0: nothing can be solved around it
  double podAmount = 0;  // the sheet's POD amount (positive: paid out), found when sought
  bool podSolved = false;
  double podValue = 0;   // the POD's value in the problem (negative when paid out)
};

// Solves what the decision chose (kNothing only values the payments and the POD). False
// when the calculation stopped; its message was shown.
bool SolveInvestment(InvProblem& problem, const InvSheet& sheet, InvSolve what, InvAnswer& answer);

}  // namespace kvx
