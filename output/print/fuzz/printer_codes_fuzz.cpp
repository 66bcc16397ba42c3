// Printer code strings come from PRINTERS.% and the settings file: any bytes at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/printer_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kvx::PrinterCodes codes = kvx::ParsePrinterCodes(text);
  // A failure names a place inside the text and gives no bytes.
  if (!codes.ok && (!codes.bytes.empty() || codes.errorPosition < 0 ||
                    static_cast<std::size_t>(codes.errorPosition) > size))
    std::abort();
  // Escapes never grow the text; list items give at most their own length.
  if (codes.bytes.size() > size) std::abort();
  return 0;
}
