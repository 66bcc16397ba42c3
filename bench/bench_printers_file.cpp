// PRINTERS.% at its fullest: the 62 names a list can offer, listed, and the last one's
// definition applied.
#include <benchmark/benchmark.h>

#include <string>

#include "settings_ui/printers_file.h"

namespace kvx {
namespace {

// Builds one text of kMaxOfferedPrinters definitions that share the same codes and differ only in
// name, closed by a line of plain text. The benchmark builds that text once, then times listing
// its names and applying the last one listed to a settings record.
std::string FullFile() {
  SettingsRecord s = DefaultSettings();
  s.initCodes.Set("<Ec>E<Ec>(10U");
  s.resetCodes.Set("<Ec>E");
  s.emphasisOnCodes.Set("27,\"E\"");
  s.emphasisOffCodes.Set("27,\"F\"");
  std::string text;
  for (int i = 1; i <= kMaxOfferedPrinters; ++i) text += DefinitionText(s, "PRINTER NUMBER " + std::to_string(i));
  return text + "\nA note after the definitions.\n";
}

void BM_ListAndLoadLast(benchmark::State& state) {
  const std::string text = FullFile();
  const PortPresence present{true, true, false, false, false, false};
  for (auto _ : state) {
    const std::vector<std::string> names = OfferedPrinterNames(text);
    // Starting again from the defaults keeps one pass's definition out of the next.
    SettingsRecord s = DefaultSettings();
    benchmark::DoNotOptimize(ApplyPrinterDefinition(text, names.back(), s, present));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ListAndLoadLast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
