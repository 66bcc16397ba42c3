// The lines of the present-value table from a solved problem: payments on one date merge,
// an open stream runs for 50 years, a stream with an end date adds up to the value the
// screen finds for it, and an actuarial table keeps each payment apart with its own
// life code and probability.
#include "present_value/present_value_table_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fincore/conventions.h"
#include "fincore/dates.h"
#include "present_value/present_value_engine.h"

namespace kvx {
namespace {

constexpr double kDelta = 0.06;

PvProblem Problem() {
  PvProblem p;
  p.conventions = DeriveConventions(ConventionSettings{}, kPVL);  // the 360 basis
  PvValuation v;
  v.asOf.Set(MakeDate(2024, 1, 1), CellState::kInput);
  v.rate.Set(kDelta, CellState::kInput);
  p.valuations.push_back(v);
  return p;
}

void AddSingle(PvProblem& p, CalDate date, double amount, LifeCode life = LifeCode::kNotContingent) {
  PvSingle s;
  s.date.Set(date, CellState::kInput);
  s.amount.Set(amount, CellState::kInput);
  s.life = life;
  p.singles.push_back(s);
}

PvStream& AddStream(PvProblem& p, CalDate from, CalDate through, double amount, double colaYield = 0,
                    LifeCode life = LifeCode::kNotContingent) {
  PvStream s;
  s.from.Set(from, CellState::kInput);
  s.through.Set(through, CellState::kInput);
  s.perYear = 12;
  s.amount.Set(amount, CellState::kInput);
  s.cola = std::log(1 + colaYield);
  s.life = life;
  p.streams.push_back(s);
  return p.streams.back();
}

TEST(PvTableLines, ASingleAndAStreamOnOneDateMakeOneLine) {
  PvProblem p = Problem();
  AddStream(p, MakeDate(2024, 2, 1), MakeDate(2024, 4, 1), 100);
  AddSingle(p, MakeDate(2024, 3, 1), 1000);
  AddSingle(p, MakeDate(2024, 1, 15), 50);
  const std::vector<PvTableLine> lines = PvTableLines(p);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].date, MakeDate(2024, 1, 15));
  EXPECT_EQ(lines[2].date, MakeDate(2024, 3, 1));
  EXPECT_DOUBLE_EQ(lines[2].payment, 1100);
  // Two months after the as-of date on the 360 basis.
  EXPECT_NEAR(lines[2].value, 1100 * std::exp(-kDelta * 2 / 12), 1e-9);
}

TEST(PvTableLines, AnOpenStreamIsListedForFiftyYears) {
  PvProblem p = Problem();
  AddStream(p, MakeDate(2024, 1, 1), kOpenDate, 100);
  const std::vector<PvTableLine> lines = PvTableLines(p);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().date, MakeDate(2024, 1, 1));
  EXPECT_EQ(lines.back().date, MakeDate(2074, 1, 1));
  EXPECT_EQ(lines.size(), 50u * 12 + 1);
}

// The screen values a stream with an end date in closed form (stepwise for a COLA that
// rises once a year); the table lists it payment by payment. On the 360 basis each month
// is exactly a twelfth of a year, so the two agree to rounding.
TEST(PvTableLines, TheValuesOfAStreamWithAnEndAddUpToItsScreenValue) {
  struct Case {
    const char* name;
    double cola;
    uint8_t colaMonth;
    CalDate asOf;
  };
  const Case cases[] = {
      {"level, valued at its start", 0, 99, MakeDate(2024, 1, 1)},
      {"3% stepping up each anniversary", 0.03, 99, MakeDate(2024, 1, 1)},
      {"3% continuous, valued after its start", 0.03, 98, MakeDate(2026, 7, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PvProblem p = Problem();
    p.conventions.colaMonth = c.colaMonth;
    p.valuations[0].asOf.Set(c.asOf, CellState::kInput);
    PvStream& s = AddStream(p, MakeDate(2024, 1, 1), MakeDate(2028, 12, 1), 250, c.cola);
    s.count = 60;
    AddSingle(p, MakeDate(2025, 6, 1), 5000);
    const PvEngine engine(p);
    const PvBasis basis{c.asOf, kDelta};
    const double screen = 250 * engine.StreamFactor(basis, s) + 5000 * engine.ValueOfOne(basis, MakeDate(2025, 6, 1));
    double total = 0;
    for (const PvTableLine& l : PvTableLines(p)) total += l.value;
    EXPECT_NEAR(total, screen, 1e-6);
  }
}

TEST(PvTableLines, AnActuarialTableKeepsEachPaymentWithItsLifeCode) {
  PvProblem p = Problem();
  LifeContingency life;
  life.conventions = p.conventions;
  life.personBirth = MakeDate(1974, 1, 1);
  life.today = MakeDate(2024, 1, 1);
  // Survival 1 at the age on Today (50), half at 60, none at 70.
  life.person.count = 4;
  life.person.age = {0, 50, 60, 70};
  life.person.survival = {1, 1, 0.5, 0};
  p.life = &life;
  AddSingle(p, MakeDate(2034, 1, 1), 1000, LifeCode::kLiving);
  AddSingle(p, MakeDate(2034, 1, 1), 400, LifeCode::kDead);
  const std::vector<PvTableLine> lines = PvTableLines(p);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].life, LifeCode::kLiving);
  EXPECT_EQ(lines[1].life, LifeCode::kDead);
  const double discount = std::exp(-kDelta * 10);
  EXPECT_NEAR(lines[0].valueIfPaid, 1000 * discount, 1e-9);
  EXPECT_NEAR(lines[0].probability, 0.5, 1e-6);
  EXPECT_NEAR(lines[1].value, 400 * discount * 0.5, 1e-6);
  const std::string text = PvLineText(lines[1], 0, true, true);
  EXPECT_EQ(text.substr(0, 13), "      1/ 1/34");
  EXPECT_EQ(text.substr(46, 10), "D  0.50000");
}

}  // namespace
}  // namespace kvx
