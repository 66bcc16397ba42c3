// The departures from a level loan that the amortization screen's option area describes,
// as plain records read from its blocks: additional periodic payments (or skipped regular
// ones), balloons, rate and payment changes, a date until which only interest is paid, a
// principal target per payment and months without payments. The schedule engine walks
// them; nothing here knows the screen. Each record keeps the block line it came from so
// that answers go back to their cells.
#pragma once
#include <array>
#include <limits>
#include <vector>

#include "fincore/caldate.h"
#include "amortization/skip_months.h"

namespace kvx {

// Block 10 always shows two lines.
inline constexpr int kAmzSeriesLines = 2;

struct AmzSeries {
  int line = 0;
  CalDate start = kEmptyDate;
  CalDate end = kEmptyDate;  // on the series' own schedule; no date while unknown
  int count = 0;
  int perYear = 12;
  double amount = 0;
  bool amountGiven = false;
  bool termGiven = false;    // count or end supplied
  bool endSolved = false;    // an open series given its end by the term search
};

struct AmzBalloon {
  int line = 0;
  CalDate date = kEmptyDate;
  double amount = 0;
  bool amountGiven = false;
};

struct AmzRateChange {
  int line = 0;
  CalDate date = kEmptyDate;
  double rate = 0;          // the stored form of the loan rate
  bool rateGiven = false;
  double payment = 0;       // the new regular payment
  bool paymentGiven = false;
  // Filled in by the schedule while it walks: the answers to store as Computed.
  bool rateSolved = false;
  bool paymentSolved = false;
};

struct AmzOptions {
  std::array<AmzSeries, kAmzSeriesLines> series{};
  int seriesCount = 0;                 // the lines in use come first
  std::vector<AmzBalloon> balloons;    // by date, one line a date
  std::vector<AmzRateChange> changes;  // by date
  CalDate interestOnlyUntil = kEmptyDate;
  // An absent target never binds.
  double principalTarget = -std::numeric_limits<double>::infinity();
  MonthSet skipMonths = 0;

  bool HasTarget() const { return principalTarget > -std::numeric_limits<double>::infinity(); }
};

}  // namespace kvx
