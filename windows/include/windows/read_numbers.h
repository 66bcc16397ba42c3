// The number-list prompt: one line of up to 80 characters edited at the cursor, from which
// the numbers are taken as runs of number characters separated by anything else.
#pragma once
#include <string_view>
#include <vector>

namespace kvx {

struct NumberList {
  bool cancelled = false;  // Esc
  int found = 0;           // runs found on the line, even beyond the maximum
  std::vector<double> values;  // at most the maximum asked for; integers rounded
};

// Runs are digits and "-" for integers, digits, "-", ".", "E" and "e" for reals. A run that
// is not a number counts and stores 0; integers are rounded and held within 32 bits.
NumberList ParseNumberList(std::string_view line, int maximum, bool integers);

NumberList ReadNumbers(int maximum, bool integers);

}  // namespace kvx
