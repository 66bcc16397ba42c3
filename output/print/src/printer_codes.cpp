#include "print/printer_codes.h"

#include <cmath>

#include "worksheet/number_parse.h"

namespace kvx {

namespace {

constexpr std::string_view kEscapeMark = "<Ec>";
constexpr char kEscape = 27;

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }

// escape-text := "<Ec>" { "<Ec>" | any character }
void ParseEscapeForm(std::string_view text, PrinterCodes& out) {
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kEscapeMark.size()) == kEscapeMark) {
      out.bytes += kEscape;
      i += kEscapeMark.size();
    } else {
      out.bytes += text[i++];
    }
  }
}

// list := { separator } { item { separator } }
// item := '"' { character } [ '"' ] | number
// Positions are kept in the text as given (before trimming), so that the dialog's cursor
// lands on the faulty item even when the field starts with blanks.
void ParseListForm(std::string_view text, std::size_t begin, std::size_t end, PrinterCodes& out) {
  std::size_t i = begin;
  while (i < end) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos || close >= end) close = end;
      out.bytes.append(text.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    std::size_t stop = i;
    while (stop < end && !IsSeparator(text[stop])) ++stop;
    const ParsedNumber n = ParseNumber(text.substr(i, stop - i));
    if (!n.ok || !(n.value >= 0.0 && n.value <= 255.0)) {
      out.bytes.clear();
      out.ok = false;
      // One-based position just after the item, less two.
      out.errorPosition = static_cast<int>(stop) + 1 - 2;
      if (out.errorPosition < 0) out.errorPosition = 0;
      return;
    }
    // Rounding can reach 255 at most: 255.0 is the largest value let through.
    out.bytes += static_cast<char>(static_cast<unsigned char>(std::lround(n.value)));
    i = stop;
  }
}

}  // namespace

PrinterCodes ParsePrinterCodes(std::string_view text) {
  PrinterCodes out;
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return out;
  std::size_t end = text.find_last_not_of(' ') + 1;
  std::string_view trimmed = text.substr(begin, end - begin);
  if (trimmed.substr(0, kEscapeMark.size()) == kEscapeMark)
    ParseEscapeForm(trimmed, out);
  else
    ParseListForm(text, begin, end, out);
  return out;
}

}  // namespace kvx
