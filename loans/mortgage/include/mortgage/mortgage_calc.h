// The mortgage screen's calculation: one home loan per line, compared by price, points,
// down payment, cash needed at closing, amount borrowed, term, rate, monthly taxes and
// insurance, monthly total and an optional balloon. All payments are monthly and time
// runs continuously in years; the rate cell keeps a continuous rate. A calculation fills
// in whichever of price, monthly total or balloon amount is left blank on each line.
#pragma once
#include <string_view>

namespace kvx {

inline constexpr int kMortgageBlock = 5;
enum MortgageColumn : int {
  kMtgPrice = 20,
  kMtgPoints = 21,
  kMtgDown = 22,
  kMtgCash = 23,
  kMtgAmount = 24,
  kMtgYears = 25,
  kMtgRate = 26,
  kMtgTax = 27,
  kMtgTotal = 28,
  kMtgBalloonYears = 29,
  kMtgBalloonAmount = 30,
};

// A line's loan as the APR computations read it: amount borrowed, points (a fraction),
// term in years, continuous rate, monthly principal and interest, and its balloon.
struct MortgageTerms {
  double amount = 0;
  double points = 0;
  int years = 0;
  double delta = 0;
  double payment = 0;
  int balloonYears = 0;     // 0: no balloon
  double balloonAmount = 0;
};

// The value at time 0, at continuous rate d, of 12 t monthly payments of 1 at each month's
// end; 12 t at a zero rate.
double MortgageAnnuity(double d, double years);

// The checks of one line before it is computed; false (with the message or the cell
// error) when the line cannot be computed.
bool CheckMortgageLine(int line);
// Cash required, amount borrowed and percent down that follow from a price.
void FillDownPayment(int line);
// Price, monthly total or balloon amount, whichever the line leaves to be found.
void ComputeMortgageLine(int line);
// What a line holding typed data would have had found but cannot, for want of a down
// payment, a term, a rate, or both price and monthly total: "monthly total", "price" or
// "balloon amount". Empty for a line that can be calculated or holds nothing typed.
std::string_view MortgageLineShortOf(int line);
// Every line; a numeric failure stops the loop, any other problem skips its line.
void CalculateMortgages();
// Only this line (the Enter rule).
void CalculateMortgageLine(int line);

// True when the line holds amount borrowed, monthly total, rate and years.
bool MortgageComplete(int line);
// The line's loan; false when it is not complete.
bool ReadMortgageTerms(int line, MortgageTerms& terms);

}  // namespace kvx
