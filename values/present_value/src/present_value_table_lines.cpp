/*
 * Turns a solved present value problem into dated, valued table lines and formats lines and totals
 * as fixed-width text. PvTableLines gathers the single payments, has StreamPayments spread out
 * each stream, puts everything in date order and values it against the first valuation. The text
 * functions depend on common column positions, so a width changed in one must be matched in the
 * heading, lines, totals and POD row.
 */
#include "present_value/present_value_table_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "present_value/present_value_engine.h"
#include "text/number_format.h"

namespace kvx {

namespace {

constexpr double kSmallValue = 1e-10;
constexpr int kNumberWidth = 14;
// A 13-character label plus 15 ends at column 28, the same place as the 14 characters that open
// the POD row plus kNumberWidth.
constexpr int kFirstTotalWidth = 15;

// A payment before it is valued: the table's order is its date, singles before streams.
struct Payment {
  CalDate date;
  double amount;
  LifeCode life;
};

// The payments of a stream: its dates and COLA levels as the screen's valuation steps
// them, an open end replaced by 50 years on from its first payment.
void StreamPayments(const PvProblem& solved, const PvStream& s, std::vector<Payment>& out) {
  // Life is cleared on a copy, so the listed weights hold no survival odds. PvTableLines applies
  // those later; leaving them in here would count them twice.
  PvProblem unweighted = solved;
  unweighted.life = nullptr;
  PvStream bounded = s;
  bounded.count = 0;
  if (IsOpenDate(s.through.date)) {
    CalDate end = s.from.date;
    // The cap keeps the new end below the open year, so it is not taken for an open date again. A
    // start on 29 February 2028 would end in 2078, which has no such day, hence the clamp.
    end.year = static_cast<uint8_t>(std::min<int>(end.year + kPvTableOpenYears, kOpenYear - 1));
    ClampDay(end);
    bounded.through.date = end;
  }
  const PvEngine engine(unweighted);
  const PvBasis basis{solved.valuations.front().asOf.date, solved.valuations.front().rate.value};
  const PvTermList terms = engine.ListTerms(basis, bounded);
  // A weight of 1.03 on an amount of 100 gives a payment of 103, still undiscounted.
  for (size_t k = 0; k < terms.dates.size(); ++k)
    out.push_back({terms.dates[k], s.amount.value * terms.weight[k], s.life});
}

}  // namespace

// Serves lines and totals alike. When almost nothing would be paid the ratio means nothing, and 1
// is returned instead of dividing by a value near zero.
double PvProbability(double value, double valueIfPaid) {
  return std::fabs(valueIfPaid) < kSmallValue ? 1.0 : value / valueIfPaid;
}

std::vector<PvTableLine> PvTableLines(const PvProblem& solved) {
  std::vector<PvTableLine> lines;
  if (solved.valuations.empty()) return lines;
  std::vector<Payment> payments;
  for (const PvSingle& s : solved.singles)
    if (s.date.Known() && s.amount.Known()) payments.push_back({s.date.date, s.amount.value, s.life});
  std::stable_sort(payments.begin(), payments.end(),
                   [](const Payment& a, const Payment& b) { return CompareDates(a.date, b.date) < 0; });
  // Kept as an index because the stream payments appended next can reallocate the vector and
  // invalidate iterators.
  const size_t singles = payments.size();
  for (const PvStream& s : solved.streams)
    if (s.from.Known() && s.through.Known() && s.amount.Known() && s.perYear > 0) StreamPayments(solved, s, payments);
  std::stable_sort(payments.begin() + static_cast<std::ptrdiff_t>(singles), payments.end(),
                   [](const Payment& a, const Payment& b) { return CompareDates(a.date, b.date) < 0; });
  // Both halves must be sorted by now. The merge is stable, so on equal dates the singles stay
  // ahead of the streams.
  std::inplace_merge(payments.begin(), payments.begin() + static_cast<std::ptrdiff_t>(singles), payments.end(),
                     [](const Payment& a, const Payment& b) { return CompareDates(a.date, b.date) < 0; });

  const PvEngine engine(solved);
  const PvBasis basis{solved.valuations.front().asOf.date, solved.valuations.front().rate.value};
  const bool actuarial = solved.life != nullptr;
  for (const Payment& p : payments) {
    if (!ValidMonth(p.date)) break;  // a damaged date ends the table
    // Without life codes, payments of 100 and 250 on one date become a single line of 350.
    // Actuarial lines stay apart because each may carry a different code.
    if (!actuarial && !lines.empty() && lines.back().date == p.date) {
      lines.back().payment += p.amount;
      continue;
    }
    PvTableLine l;
    l.date = p.date;
    l.payment = p.amount;
    l.life = actuarial ? p.life : LifeCode::kNotContingent;
    lines.push_back(l);
  }
  for (PvTableLine& l : lines) {
    // Valued only after joining, so the value covers the whole line. A payment of 1000 with a
    // factor of 0.9 and a weight of 0.8 is worth 900 if paid and 720 as weighted.
    l.valueIfPaid = l.payment * engine.ValueOfOne(basis, l.date);
    l.value = actuarial ? engine.Weight(l.date, l.life) * l.valueIfPaid : l.valueIfPaid;
    l.probability = PvProbability(l.value, l.valueIfPaid);
  }
  return lines;
}

PvTableHeading PvHeading(bool actuarial) {
  if (!actuarial) return {"", "         Date        Payment          Value      Cum Value"};
  return {"                                      Value    Actuarial",
          "         Date        Payment        if paid  Probability         Value"};
}

namespace {

std::string Probability(double p, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*.5f", width, p);
  return buf;
}

}  // namespace

std::string PvLineText(const PvTableLine& l, double cumulative, bool actuarial, bool commas) {
  std::string s = "     " + DateText(l.date) + " " + FormatCurrency(l.payment, kNumberWidth, commas) + " ";
  if (!actuarial)
    return s + FormatCurrency(l.value, kNumberWidth, commas) + " " + FormatCurrency(cumulative, kNumberWidth, commas);
  return s + FormatCurrency(l.valueIfPaid, kNumberWidth, commas) + "   " + LifeCodeLetter(static_cast<uint8_t>(l.life)) +
         Probability(l.probability, 9) + FormatCurrency(l.value, kNumberWidth, commas);
}

std::string PvTotalsText(std::string_view label, const PvTableSums& sums, bool actuarial, bool commas) {
  std::string s = std::string(label) + FormatCurrency(sums.payments, kFirstTotalWidth, commas) + " ";
  if (!actuarial) return s + FormatCurrency(sums.value, kNumberWidth, commas);
  // The width of 13 equals the three spaces, life letter and nine-wide probability of a detail
  // line, so the values stay in one column.
  return s + FormatCurrency(sums.valueIfPaid, kNumberWidth, commas) +
         Probability(PvProbability(sums.value, sums.valueIfPaid), 13) + FormatCurrency(sums.value, kNumberWidth, commas);
}

std::string PvPodText(double amount, double value, bool commas) {
  return "     On death " + FormatCurrency(amount, kNumberWidth, commas) + std::string(kNumberWidth + 4, ' ') + "POD" +
         std::string(7, ' ') + FormatCurrency(value, kNumberWidth, commas);
}

}  // namespace kvx
