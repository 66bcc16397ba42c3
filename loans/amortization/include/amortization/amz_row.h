// One row of an amortization schedule: a payment with its date and how it divides between
// interest and principal, as the schedule engine hands it to a table.
#pragma once
#include <functional>

#include "fincore/caldate.h"

namespace kvx {

struct AmzRow {
  int number = 0;  // 1-based
  CalDate date = kEmptyDate;
  double payment = 0;
  double interest = 0;
  double principal = 0;
  double balance = 0;   // after this payment
  bool regular = true;  // falls on a regular payment date (not a balloon or extra alone)
};

// Return false to stop the walk.
using AmzRowSink = std::function<bool(const AmzRow&)>;

}  // namespace kvx
