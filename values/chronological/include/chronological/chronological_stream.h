// A stream of periodic deposits on a dated account: one unit deposited on every schedule
// date from a line's date up to, but not including, the next line's date, grown at the
// line's continuous rate to that next date. The stream factor is what the chronological
// computation multiplies the deposit amount by.
#pragma once
#include "fincore/caldate.h"
#include "fincore/conventions.h"

namespace kvx {

struct DepositStream {
  CalDate from;       // the line's date: the first deposit
  CalDate to;         // the next line's date: deposits stop before it
  int perYear = 0;    // frequency code of the deposits
  bool exact = false; // add up every deposit instead of the geometric sum
};

struct StreamValue {
  int count = 0;       // deposits made before `to` (0 when `to` is not after `from`)
  CalDate last;        // the last of them
  double factor = 0;   // value at `to` of one unit per deposit
};

// The payment count and the stream factor at continuous rate delta. A zero rate gives the
// count itself; otherwise each deposit grows e^(delta * years to `to`), in the closed
// geometric form unless the exact setting asks for the sum term by term.
StreamValue ValueStream(const DepositStream& stream, double delta, const Conventions& conventions);

}  // namespace kvx
