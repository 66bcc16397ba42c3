/*
 * Picks numbers out of a typed line: runs of number characters are values and other characters
 * separate them. ReadNumbers gets the line from EditLine and parses it unless Esc ended the entry.
 */
#include "windows/read_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/edit_line.h"

namespace kvx {

namespace {

constexpr int kLineLength = 80;

bool InRun(char c, bool integers) {
  if ((c >= '0' && c <= '9') || c == '-') return true;
  return !integers && (c == '.' || c == 'E' || c == 'e');
}

// The whole run as a number, or 0 when it is not one ("--", "1-2", "e").
double RunValue(const std::string& run, bool integers) {
  char* end = nullptr;
  double v = std::strtod(run.c_str(), &end);
  if (end != run.c_str() + run.size() || !std::isfinite(v)) return 0;
  if (integers) {
    v = std::round(v);
    // Clamped so the value fits a 32-bit integer: 9999999999 becomes 2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
  }
  return v;
}

}  // namespace

NumberList ParseNumberList(std::string_view line, int maximum, bool integers) {
  NumberList out;
  size_t i = 0;
  while (i < line.size()) {
    // With integers the point separates too, so "2.5" gives 2 and 5 where otherwise it is one
    // number.
    if (!InRun(line[i], integers)) {
      ++i;
      continue;
    }
    std::string run;
    while (i < line.size() && InRun(line[i], integers)) run.push_back(line[i++]);
    // Runs past the maximum are still counted, so found can exceed the number of values.
    ++out.found;
    if (static_cast<int>(out.values.size()) < maximum) out.values.push_back(RunValue(run, integers));
  }
  return out;
}

NumberList ReadNumbers(int maximum, bool integers) {
  EditResult r = EditLine("", kLineLength, "", true);
  if (r.end.ch == 27) {
    NumberList cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  return ParseNumberList(r.text, maximum, integers);
}

}  // namespace kvx
