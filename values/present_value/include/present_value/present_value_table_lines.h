// The lines of the present-value table: every payment of the screen in date order (each
// single payment, and each payment of every stream with its COLA growth), valued at the
// first valuation line. Payments on the same date form one line, except in an actuarial
// table, where each payment keeps a line of its own so that it carries its own life code.
// A stream paying forever is listed for 50 years from its first payment.
#pragma once
#include <string>
#include <vector>

#include "fincore/caldate.h"
#include "life/life_code.h"
#include "present_value/present_value_problem.h"

namespace kvx {

inline constexpr int kPvTableOpenYears = 50;

struct PvTableLine {
  CalDate date = kEmptyDate;
  double payment = 0;
  double valueIfPaid = 0;  // the value without life contingencies
  double value = 0;        // weighted by the probability of payment in an actuarial table
  LifeCode life = LifeCode::kNotContingent;
  double probability = 1;
};

// The lines of a solved problem (the payments known, the first valuation line's date and
// rate known).
std::vector<PvTableLine> PvTableLines(const PvProblem& solved);

// The probability behind a value and its value if paid: 1 where nothing would be paid.
double PvProbability(double value, double valueIfPaid);

struct PvTableSums {
  double payments = 0, valueIfPaid = 0, value = 0;
  void Add(const PvTableLine& l) {
    payments += l.payment;
    valueIfPaid += l.valueIfPaid;
    value += l.value;
  }
};

// Texts as the screen shows them; files and printers put seven blanks in front.
struct PvTableHeading {
  std::string top, bottom;  // top is empty for a table without life contingencies
};
PvTableHeading PvHeading(bool actuarial);
std::string PvLineText(const PvTableLine& line, double cumulative, bool actuarial, bool commas);
// "   Subtotals:" or "Grand Totals:" with the sums.
std::string PvTotalsText(std::string_view label, const PvTableSums& sums, bool actuarial, bool commas);
// The payable-on-death line of an actuarial table.
std::string PvPodText(double amount, double value, bool commas);

}  // namespace kvx
