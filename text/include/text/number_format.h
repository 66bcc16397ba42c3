// Fixed-width texts of currency, percent and integer values, as cells, reports and files
// show them. Formatting keeps no state.
#pragma once
#include <string>

namespace kvx {

// Rounded to cents (halves away from zero) and shown in exactly `width` characters with 2,
// 1 or 0 decimals, whichever fits; with `commas` the whole part is grouped by thousands
// when that still fits. Values beyond 2147483647 in magnitude, or too wide even without
// decimals, take the exponent form ("2.1474836E9"), which is longer than the width only
// when it cannot be shortened further. A value that rounds to zero never shows a minus.
std::string FormatCurrency(double value, int width, bool commas);
// The same text appended to `out`: tables build their rows with it, a cell at a time.
void AppendCurrency(std::string& out, double value, int width, bool commas);

// `percent` is already multiplied by 100. Up to 4 decimals, as many as fit in the width;
// a text that does not fit even with none is returned longer than the width.
std::string FormatPercent(double percent, int width);

// The exponent form on its own ("1.0000000E-6"): as many mantissa digits as fit the width,
// the exponent without a plus sign or leading zeros, right-aligned.
std::string FormatExponent(double value, int width);

// Right-aligned in the width; longer when it does not fit.
std::string FormatInteger(long long value, int width);

}  // namespace kvx
