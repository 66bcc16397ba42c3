/*
 * Solves each mortgage line for its one blank among price, monthly total and balloon amount, by
 * setting the amount borrowed equal to the present value of the payments and balloon. Typed cells
 * are inputs and results are written back as computed cells, which is how a later step tells them
 * apart. A line is checked, its down payment cells are filled from the price, and then the blank
 * is found; when the price is the blank, the filling comes last. ReadMortgageTerms afterwards
 * hands typed and computed cells alike to the APR code.
 */
#include "mortgage/mortgage_calc.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "fincore/safe_math.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"

namespace kvx {

namespace {

constexpr double kZeroRate = 1e-10;
constexpr double kMostDown = 0.995;  // a down payment at or above this leaves nothing to borrow

CellState State(int line, ColumnId c) { return ReadNumber(kMortgageBlock, line, c).state; }
// On this screen a value is an input only when the user typed it.
bool Typed(int line, ColumnId c) { return State(line, c) == CellState::kInput; }
bool Known(int line, ColumnId c) { return State(line, c) != CellState::kEmpty; }
double Value(int line, ColumnId c) { return ReadNumber(kMortgageBlock, line, c).value; }
// Points and taxes default to a hidden zero.
double ValueOrZero(int line, ColumnId c) { return Known(line, c) ? Value(line, c) : 0; }

bool Put(int line, ColumnId c, double v) {
  // An infinite or undefined result is never stored. It is reported only if nothing has stopped
  // the calculation yet, so one problem gives one message.
  if (!std::isfinite(v)) {
    if (!CalcStopped()) ReportNumericFailure(kInconsistencyMessage);
    return false;
  }
  return WriteNumber(line, c, CellState::kComputed, v);
}

enum class Balloon { kNone, kGiven, kToCompute };
Balloon BalloonOf(int line) {
  // The years decide whether there is a balloon at all; with years typed and no amount, the amount
  // becomes the unknown.
  if (!Typed(line, kMtgBalloonYears)) return Balloon::kNone;
  return Typed(line, kMtgBalloonAmount) ? Balloon::kGiven : Balloon::kToCompute;
}

// The down payment as a fraction of the price, from whichever of the three was typed.
double DownFraction(int line, double price) {
  // FillDownPayment stores the fraction when cash was typed but not when the amount was, so that
  // case is worked out here: 240000 on a price of 300000 gives 0.2.
  if (Typed(line, kMtgDown) || !Typed(line, kMtgAmount)) return Value(line, kMtgDown);
  return 1 - Value(line, kMtgAmount) / price;
}

}  // namespace

double MortgageAnnuity(double d, double years) {
  // Near a zero rate the closed form below tends to 0 / 0, so the payments are simply counted: 30
  // years give 360.
  if (std::fabs(d) < kZeroRate) return 12 * years;
  const double u = SafeExp(-d / 12);
  return (1 - SafeExp(-d * years)) * u / (1 - u);
}

bool CheckMortgageLine(int line) {
  if (Typed(line, kMtgYears) && Value(line, kMtgYears) <= 0) {
    ReportCalcError("Mortgage term (\"Yrs\") must be a positive number.");
    CellError(kMortgageBlock, line, kMtgYears);
    return false;
  }
  if (!Typed(line, kMtgBalloonYears) && Typed(line, kMtgBalloonAmount)) {
    ReportCalcError("You must specify how many years from now the balloon payment is to be made.");
    return false;
  }
  if (Typed(line, kMtgPrice) && Known(line, kMtgAmount) && Value(line, kMtgAmount) > 0 &&
      Value(line, kMtgAmount) > Value(line, kMtgPrice)) {
    ReportCalcError("Amount borrowed cannot exceed price.");
    CellError(kMortgageBlock, line, kMtgAmount);
    return false;
  }
  return true;
}

void FillDownPayment(int line) {
  const double price = Value(line, kMtgPrice);
  if (std::fabs(price) < 1e-10) {
    ReportCalcError("Error - price too small. ");
    return;
  }
  const double p = ValueOrZero(line, kMtgPoints);
  // If several of the three cells are typed, percent down goes before cash, and cash before
  // amount.
  if (Typed(line, kMtgDown)) {
    const double down = Value(line, kMtgDown);
    // Points are charged on the loan, not the price: 300000 with 20% down and 2 points needs
    // 300000 * (0.2 + 0.02 * 0.8) = 64800 in cash.
    Put(line, kMtgCash, price * (down + p * (1 - down)));
    Put(line, kMtgAmount, price * (1 - down));
  } else if (Typed(line, kMtgCash)) {
    // The same relation solved for the down payment: 64800 / 300000 is 0.216, and (0.216 - 0.02) /
    // 0.98 gives back 0.2.
    const double down = (Value(line, kMtgCash) / price - p) / (1 - p);
    if (down < kMostDown) {
      Put(line, kMtgAmount, (1 - down) * price);
      Put(line, kMtgDown, down);
    } else {
      CellError(kMortgageBlock, line, kMtgCash);
    }
  } else if (Typed(line, kMtgAmount)) {
    const double down = 1 - Value(line, kMtgAmount) / price;
    if (down < kMostDown) Put(line, kMtgCash, (down + (1 - down) * p) * price);
    else CellError(kMortgageBlock, line, kMtgAmount);
  }
}

void ComputeMortgageLine(int line) {
  const bool downGiven = Typed(line, kMtgDown) || Typed(line, kMtgCash) || Typed(line, kMtgAmount);
  if (!downGiven || !Typed(line, kMtgYears) || !Typed(line, kMtgRate)) return;
  const bool priceTyped = Typed(line, kMtgPrice);
  // This has to run before DownFraction is used, which reads the percent down cell that typed cash
  // fills in.
  if (priceTyped) FillDownPayment(line);
  if (CalcStopped()) return;
  const double delta = Value(line, kMtgRate);
  // The payments run for the whole term even when there is a balloon; the balloon only lowers what
  // they must repay.
  const double annuity = MortgageAnnuity(delta, Value(line, kMtgYears));
  const Balloon balloon = BalloonOf(line);
  const double by = Value(line, kMtgBalloonYears);
  const double balloonValue =
      balloon == Balloon::kGiven ? Value(line, kMtgBalloonAmount) * SafeExp(-delta * by) : 0;
  const double tax = ValueOrZero(line, kMtgTax);
  if (priceTyped) {
    const double borrowed = (1 - DownFraction(line, Value(line, kMtgPrice))) * Value(line, kMtgPrice);
    if (Typed(line, kMtgTotal)) {
      if (balloon == Balloon::kToCompute) {
        // What the payments leave unpaid, valued today, is grown at the loan's rate to the
        // balloon's due date.
        Put(line, kMtgBalloonAmount,
            SafeExp(delta * by) * (borrowed - (Value(line, kMtgTotal) - tax) * annuity));
      } else {
        ReportCalcError("Leave PRICE or MONTHLY PAYMENT or ANY BALLOON AMOUNT blank, to be computed.");
      }
    } else if (balloon != Balloon::kToCompute) {
      // At a zero rate over 30 years, 240000 with no balloon gives 240000 / 360 = 666.67, and
      // taxes of 200 make the total 866.67.
      Put(line, kMtgTotal, (borrowed - balloonValue) / annuity + tax);
    }
    return;
  }
  if (!Typed(line, kMtgTotal) || balloon == Balloon::kToCompute) return;
  const double canBorrow = annuity * (Value(line, kMtgTotal) - tax) + balloonValue;
  double price;
  if (Typed(line, kMtgDown)) {
    price = canBorrow / (1 - Value(line, kMtgDown));
  } else if (Typed(line, kMtgCash)) {
    // Cash is the price less the loan plus the points on the loan, so the price is the cash plus
    // the loan net of points: 64800 + 0.98 * 240000 = 300000.
    price = (1 - ValueOrZero(line, kMtgPoints)) * canBorrow + Value(line, kMtgCash);
  } else {
    ReportCalcError("Fill in Percent Down or Cash Required for computation of price. ");
    return;
  }
  // FillDownPayment reads the price from its cell, so the price must be stored first.
  if (Put(line, kMtgPrice, price)) FillDownPayment(line);
}

std::string_view MortgageLineShortOf(int line) {
  const bool downGiven = Typed(line, kMtgDown) || Typed(line, kMtgCash) || Typed(line, kMtgAmount);
  const bool priceTyped = Typed(line, kMtgPrice), totalTyped = Typed(line, kMtgTotal);
  const bool anyTyped = downGiven || priceTyped || totalTyped || Typed(line, kMtgYears) ||
                        Typed(line, kMtgRate) || Typed(line, kMtgBalloonYears);
  if (!anyTyped) return {};
  if (downGiven && Typed(line, kMtgYears) && Typed(line, kMtgRate) && (priceTyped || totalTyped)) return {};
  if (!totalTyped) return "monthly total";
  if (!priceTyped) return "price";
  return BalloonOf(line) == Balloon::kToCompute ? "balloon amount" : "monthly total";
}

void CalculateMortgageLine(int line) {
  // Flags left by the line before would otherwise stop this one.
  ResetCalcFlags();
  if (CheckMortgageLine(line)) ComputeMortgageLine(line);
}

void CalculateMortgages() {
  StartCalculation(kMTG);
  const int count = LineCount(kMortgageBlock);
  for (int line = 1; line <= count; ++line) {
    CalculateMortgageLine(line);
    if (NumericFailed()) break;
  }
  // Each line's problem was its own: the lines after it were still computed.
  ResetCalcFlags();
  RedisplayScreen(kMTG);
}

bool MortgageComplete(int line) {
  // Computed cells count here as well as typed ones, so the line should be calculated before it is
  // asked.
  return Known(line, kMtgAmount) && Known(line, kMtgTotal) && Known(line, kMtgRate) &&
         Known(line, kMtgYears) && Value(line, kMtgYears) > 0;
}

bool ReadMortgageTerms(int line, MortgageTerms& t) {
  if (!MortgageComplete(line)) return false;
  t.amount = Value(line, kMtgAmount);
  t.points = ValueOrZero(line, kMtgPoints);
  t.years = static_cast<int>(Value(line, kMtgYears));
  t.delta = Value(line, kMtgRate);
  // Taxes and insurance do not repay the loan and are taken out before the APR is sought.
  t.payment = Value(line, kMtgTotal) - ValueOrZero(line, kMtgTax);
  const bool balloon = Known(line, kMtgBalloonYears) && Known(line, kMtgBalloonAmount) &&
                       Value(line, kMtgBalloonYears) > 0;
  t.balloonYears = balloon ? static_cast<int>(Value(line, kMtgBalloonYears)) : 0;
  t.balloonAmount = balloon ? Value(line, kMtgBalloonAmount) : 0;
  return true;
}

}  // namespace kvx
