// What a mortgage really costs when it is held for a while: the value of its payments (and
// of the payoff when it is sold before its term) at a trial rate, the annual percentage
// rate that equates them to what the borrower received after points, and the holding
// period at which two mortgages cost the same.
#pragma once
#include <string>
#include <vector>

#include "mortgage/mortgage_calc.h"

namespace kvx {

// The value at continuous rate d of holding the mortgage for x years: the payments made
// in that time, a balloon paid by then, and the balance paid off at x (when x is within
// the term) at the mortgage's own rate. 0 once the numeric-failure flag is set.
double MortgagePV(const MortgageTerms& terms, double d, double x);

struct AprResult {
  double apr = 0;  // nominal, compounded monthly
  bool converged = false;
};
// The rate, as a nominal monthly rate, at which the mortgage held x years is worth what
// the borrower received. quiet: a failure is only reported in the result (the comparison
// says it in its report).
AprResult MortgageAPR(const MortgageTerms& terms, double x, bool quiet);
// Held to the end: every payment made, no payoff.
inline double FullTerm(const MortgageTerms& terms) { return terms.years + 1.0 / 12; }

struct Crossover {
  bool found = false;
  double rate = 0;   // continuous
  double years = 0;  // the holding period, cut to whole months
};
// The rate and holding period at which both mortgages have the same APR.
Crossover FindCrossover(const MortgageTerms& a, const MortgageTerms& b, const AprResult& aprA,
                        const AprResult& aprB);

// "4 years, 10 months"; a zero part is left out with its separator.
std::string DurationText(double years);

// The report lines of the comparison of two mortgages, lettered as on the screen.
std::vector<std::string> CompareMortgages(const MortgageTerms& a, char letterA, const MortgageTerms& b,
                                          char letterB);

// The text shown for one line: its APR if held to full term, or the failure.
std::string AprAtTermText(const MortgageTerms& terms);

inline constexpr const char* kAprHint =
    "(To compare two mortgage lines, 1) highlight one with double click, 2) locate cursorin "
    "the other, and 3) Select menu option for APR comparison.)";

}  // namespace kvx
