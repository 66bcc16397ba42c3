// A present value problem as plain records: the single payments, the streams of periodic
// payments, the valuation lines (or, with variable rates, the rate list and its one
// valuation), the conventions and whether payments are weighted by life contingencies.
// The present value screen builds one from its lines; the investment screen builds its
// own. The calculation reads and completes the records and never touches a worksheet:
// each field says whether it was given, and a calculation marks what it changed so that
// its caller can write exactly that back.
#pragma once
#include <cstdint>
#include <vector>

#include "fincore/caldate.h"
#include "fincore/conventions.h"
#include "life/life_code.h"
#include "life/life_contingency.h"
#include "worksheet/catalogue.h"

namespace kvx {

// A number of the problem with the state of the cell it stands for.
struct PvNumber {
  double value = kEmptyNumber;
  CellState state = CellState::kEmpty;
  bool changed = false;

  bool Given() const { return IsGiven(state); }
  bool Typed() const { return state == CellState::kInput; }
  bool Known() const { return state != CellState::kEmpty; }
  void Set(double v, CellState s) {
    value = v;
    state = s;
    changed = true;
  }
  void Clear() { Set(kEmptyNumber, CellState::kEmpty); }
};

struct PvDate {
  CalDate date = kEmptyDate;
  CellState state = CellState::kEmpty;
  bool changed = false;

  bool Given() const { return IsGiven(state) && (date.month & 0x80) == 0; }
  bool Known() const { return state != CellState::kEmpty && (date.month & 0x80) == 0; }
  void Set(const CalDate& d, CellState s) {
    date = d;
    state = s;
    changed = true;
  }
  void Clear() { Set(kEmptyDate, CellState::kEmpty); }
};

// Line codes (see the classification of each kind of line).
inline constexpr int kPvDetermined = 254;    // a payment line whose value follows
inline constexpr int kPvTwoUnknowns = 253;   // a payment line short of two values
inline constexpr int kPvOverGiven = 255;     // every column of a payment line given

struct PvSingle {
  int line = 0;  // the line on the screen, for messages
  PvDate date;
  PvNumber amount;
  PvNumber value;
  LifeCode life = LifeCode::kLiving;
  int code = 0;
};

struct PvStream {
  int line = 0;
  PvDate from;
  PvDate through;  // may be the open date: payments forever
  int perYear = 0;  // frequency code; 0 when not given
  double cola = 0;  // yearly increase as a continuous rate ln(1 + c)
  PvNumber amount;  // of the first year when a COLA applies
  PvNumber value;
  LifeCode life = LifeCode::kLiving;
  int code = 0;
  int count = 0;  // payments from From through Through (32767 for an open stream)
};

struct PvValuation {
  int line = 0;
  PvDate asOf;
  PvNumber rate;  // continuous; the given state tells the form typed (2, 3, 4)
  PvNumber value;
  bool infinite = false;  // the value of an open stream cannot be finite at this rate
  int code = 0;
};

// One line of the rate list: the continuous rate that applies from its date on (the
// first line applies from the beginning).
struct PvRatePeriod {
  int line = 0;
  PvDate from;
  PvNumber rate;
};

// What a calculation is asked to do, besides the plain calculation.
enum class PvMode : uint8_t { kPlain, kTable, kActuarial };

struct PvProblem {
  std::vector<PvSingle> singles;
  std::vector<PvStream> streams;
  // Fixed rates: up to three lines, the first one's values shown in the payment lines.
  // Variable rates: exactly one, the as-of date and total value of the rate table.
  std::vector<PvValuation> valuations;
  bool variableRate = false;
  std::vector<PvRatePeriod> rates;  // variable rates only
  bool simpleInterest = false;      // variable rates only
  Conventions conventions;          // with the COLA month and the exact method
  PvMode mode = PvMode::kPlain;
  // Life contingencies: set while an actuarial calculation weights the payments.
  const LifeContingency* life = nullptr;
  double podAmount = 0;        // payable on death
  CalDate podLimit = kEmptyDate;
  bool podSought = false;      // the POD amount is the unknown
};

// A cell the calculation points the user at (a zero that cannot be solved around).
struct PvCellRef {
  int block = 0;  // 1 single payments, 2 periodic payments; 0 none
  int line = 0;
  ColumnId column = 0;
};

// What the calculation leaves besides the completed records.
struct PvOutcome {
  bool allDetermined = false;
  int twoUnknownsBlock = 0;  // 1 or 2 when a line holds two unknowns
  int twoUnknownsIndex = -1; // its index in singles or streams
  PvCellRef pointAt;
  double podValue = 0;       // the POD amount's value at the first valuation
  bool podSolved = false;
  bool insufficient = false;  // nothing to value (the screen decides what to say)
};

}  // namespace kvx
