// PRINTERS.% as any bytes: the names offered, each applied, and the file with a definition
// saved into it, which must read back with that definition.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings_ui/printers_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kvx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PortPresence present{};
  present[0] = present[1] = true;
  present[4] = size % 2 == 0;
  SettingsRecord s = DefaultSettings();
  for (const std::string& name : OfferedPrinterNames(text)) {
    if (!ApplyPrinterDefinition(text, name, s, present)) std::abort();  // an offered name is found
    if (s.pageLength != 0 && s.pageLength <= s.topMargin + s.bottomMargin) std::abort();
  }
  const PrintersUpdate up = PrintersWithDefinition(text, s, "FUZZ SAVED");
  if (up.ok && !HasPrinterDefinition(up.text, "FUZZ SAVED")) std::abort();
  return 0;
}
