// The conventions in force for a calculation, as one plain record that every fincore function
// reads. It is derived from the settings values (the settings library is not ours to use
// here: the caller copies the fields) and from the screen being calculated, which changes the
// meaning of the 365-day basis: the continuous-time screens count actual days over 365.25,
// the loan screens count each calendar year by its own length.
#pragma once
#include <cstdint>

namespace kvx {

// Day-count basis as the settings store it.
enum class DayBasis : uint8_t {
  k365 = 0,     // actual days
  k360 = 1,     // 30-day months, 360-day year
  k365_360 = 2, // actual days over a 360-day year
};

// The 365/360 uplift a stored rate carries on basis 2.
inline constexpr double kUplift365Over360 = 365.0 / 360.0;

// The computational fields of the settings record, byte for byte as stored.
struct ConventionSettings {
  uint8_t colaMonth = 99;           // 1..12, 99 anniversary ("Ann"), 98 continuous ("Cnt")
  uint8_t centuryYear = 50;         // two-digit years below it are 20xx
  uint8_t compounding = 12;         // frequency code; 64 daily, 128 or more Canadian
  uint8_t interestOnInterest = 0;   // 0 actuarial, 1 US rule
  uint8_t basis = 1;                // DayBasis
  uint8_t prepaidFirstInterest = 1; // flag
  uint8_t interestInAdvance = 0;    // 0 arrears, 1 advance
  uint8_t balloonPlusRegular = 0;   // 0 balloon includes the regular payment, 1 added on
  uint8_t exactMethod = 0;          // flag
  uint8_t rule78 = 0;               // flag
};

struct Conventions {
  DayBasis basis = DayBasis::k360;
  double daysPerYear = 360.0;       // 365.25 on basis 0, else 360
  double yearsPerDay = 1.0 / 360.0; // its reciprocal
  int centuryYear = 50;
  // The screen being calculated, 0 none, 1..6 as ScreenKind (PVL, CHR, MTG, AMZ, INV, RBT).
  int screen = 0;
  uint8_t compounding = 12;         // the settings' compounding code
  bool canadian = false;            // compounding code 128 or more
  bool daily = false;               // compounding code 64
  bool usRule = false;              // unpaid interest earns no interest
  bool prepaidFirstInterest = true;
  bool interestInAdvance = false;
  bool balloonPlusRegular = false;  // the regular payment is added to a stated balloon
  bool exactMethod = false;
  bool rule78 = false;
  uint8_t colaMonth = 99;
  char dateSeparator = '/';         // the cell editor switches it to '-' or '/'
};

// The conventions the settings values give, for the screen being calculated (0 none).
Conventions DeriveConventions(const ConventionSettings& settings, int screen = 0);

// Changes the basis and recomputes the days per year and its reciprocal (the amortization
// screen forces basis 365 for weekly and biweekly lines).
void SetBasis(Conventions& conventions, DayBasis basis);

// True on the present value, chronological and investment screens, whose rates are stored
// as continuous rates and whose 365-day basis counts actual days over 365.25.
bool ContinuousTimeScreen(int screen);

}  // namespace kvx
