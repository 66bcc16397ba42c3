// The investment screen's lines as its calculation sees them: money paid in (deposits) and
// taken out (withdrawals), each a single payment or a stream of periodic payments, each
// amount in current dollars or in constant dollars of the constant-dollars date, and the
// one line of rates. A line's code says how much of it is given; the counts over all lines
// decide what a calculation can solve: the rate when every payment is settled, or the one
// payment value missing when the rate is given.
#pragma once
#include <cstdint>
#include <vector>

#include "life/life_code.h"
#include "present_value/present_value_problem.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr BlockId kInvDepositSingles = 16;
inline constexpr BlockId kInvDepositStreams = 17;
inline constexpr BlockId kInvWithdrawalSingles = 18;
inline constexpr BlockId kInvWithdrawalStreams = 19;
inline constexpr BlockId kInvRatesBlock = 20;

// The deposit blocks' columns; a withdrawal block's column is ten further on.
enum InvColumn : int {
  kInvDate = 81,
  kInvAmount = 82,
  kInvDollars = 83,
  kInvFrom = 84,
  kInvThrough = 85,
  kInvPerYear = 86,
  kInvStreamAmount = 87,
  kInvStreamDollars = 88,
  kInvInterest = 101,
  kInvInflation = 102,
  kInvConstantDate = 103,
};
inline constexpr int kInvWithdrawalOffset = 10;
inline constexpr uint8_t kInvConstantDollars = 1;  // the Dollars choice "CONSTANT"

// Line codes: every value given, one missing, nothing at all. A stream short of two or
// three values has 252 or 251 (which counts as empty).
inline constexpr int kInvSettled = 254;
inline constexpr int kInvOneUnknown = 253;

struct InvLine {
  BlockId block = 0;
  int line = 0;
  bool periodic = false;
  bool withdrawal = false;
  bool constant = false;  // the amount is in constant dollars
  PvDate date;            // a single payment's
  PvDate from, through;   // a stream's
  int perYear = 0;        // 0 when not given
  PvNumber amount;        // as the user sees it: constant or current dollars, always as typed in sign
  LifeCode life = LifeCode::kLiving;
  int code = 0;

  // The screen column of a deposit column on this line's block.
  ColumnId Column(InvColumn depositColumn) const {
    return depositColumn + (withdrawal ? kInvWithdrawalOffset : 0);
  }
  // 0 settled, 1 for one value missing, 2 for more.
  int Unknowns() const { return code == kInvSettled || code == 0 ? 0 : code == kInvOneUnknown ? 1 : 2; }
};

struct InvRates {
  PvNumber interest;   // continuous
  PvNumber inflation;  // continuous
  PvDate constantDate;
};

struct InvSheet {
  std::vector<InvLine> lines;  // the lines in use of blocks 16 to 19, in block order
  InvRates rates;
};

int SingleLineCode(bool dateGiven, bool amountGiven);
int StreamLineCode(bool fromGiven, bool throughGiven, bool amountGiven);

// The sheet as the worksheet holds it, every line classified.
InvSheet ReadInvestmentSheet();

struct InvCounts {
  int unknowns = 0;  // over the payment lines
  int deposits = 0;
  int withdrawals = 0;
  int unknownLine = -1;  // index in the sheet of the (last) line with a value missing
};
InvCounts CountInvestment(const InvSheet& sheet);

enum class InvSolve : uint8_t { kNothing, kRate, kPayment };
// With money both paid in and taken out: the rate when no payment value is missing and the
// rate is not given, the one missing payment value when the rate is given.
InvSolve DecideInvestment(const InvCounts& counts, bool rateGiven);

}  // namespace kvx
