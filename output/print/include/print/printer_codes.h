// Printer code strings: the bytes sent to the printer before a job, around output cells
// and after a job, as the user writes them. Two written forms, told apart by the first
// characters once blanks are trimmed from both ends:
//   escape form  "<Ec>E<Ec>(10U": every "<Ec>" is the byte 27, every other character
//                itself;
//   list form    27,"@";27 "x" 1: items split by blanks, commas and semicolons; a quoted
//                item gives its characters (up to the closing quote or the end), any other
//                item is a number 0..255, rounded, giving one byte.
// An empty text gives no bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

inline constexpr int kMaxCodeText = 80;

struct PrinterCodes {
  std::string bytes;  // the bytes to send, as chars
  bool ok = true;
  // When !ok: where the dialog puts the cursor, counted from the field's first column
  // (the position just after the failing item, less two, never below 0).
  int errorPosition = 0;
};

PrinterCodes ParsePrinterCodes(std::string_view text);

}  // namespace kvx
