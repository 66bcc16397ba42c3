/*
 * Turns the stored settings bytes into the record that calculations read, replacing an
 * out-of-range basis or century year by its default.
 */
#include "fincore/conventions.h"

namespace kvx {

void SetBasis(Conventions& conventions, DayBasis basis) {
  conventions.basis = basis;
  // Basis 2 counts actual days but still divides by 360.
  conventions.daysPerYear = basis == DayBasis::k365 ? 365.25 : 360.0;
  conventions.yearsPerDay = 1.0 / conventions.daysPerYear;
}

bool ContinuousTimeScreen(int screen) { return screen == 1 || screen == 2 || screen == 5; }

Conventions DeriveConventions(const ConventionSettings& s, int screen) {
  Conventions c;
  // A basis byte from a damaged file falls back to the built-in 360.
  SetBasis(c, s.basis <= 2 ? static_cast<DayBasis>(s.basis) : DayBasis::k360);
  c.centuryYear = s.centuryYear <= 99 ? s.centuryYear : 50;
  c.screen = screen;
  c.compounding = s.compounding;
  c.canadian = s.compounding >= 128;
  c.daily = s.compounding == 64;
  // Compared with 1, so a stray byte such as 7 reads as off; the flags compared with 0 read it as
  // on.
  c.usRule = s.interestOnInterest == 1;
  c.prepaidFirstInterest = s.prepaidFirstInterest != 0;
  c.interestInAdvance = s.interestInAdvance == 1;
  c.balloonPlusRegular = s.balloonPlusRegular == 1;
  c.exactMethod = s.exactMethod != 0;
  c.rule78 = s.rule78 != 0;
  c.colaMonth = s.colaMonth;
  return c;
}

}  // namespace kvx
