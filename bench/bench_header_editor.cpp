// The header editor's keystroke: one character typed in insert mode on a full 24-line
// page of 80-character rows, and the row drawn again into the screen buffer.
#include <benchmark/benchmark.h>

#include <string>

#include "console/headless_console.h"
#include "headers/header_editor.h"
#include "headers/header_page.h"

namespace kvx {
namespace {

void BM_HeaderKeyOnFullPage(benchmark::State& state) {
  HeadlessConsole console;
  Console* previous = InstallConsole(&console);
  std::string bytes;
  for (int r = 0; r < kHeaderRows; ++r) bytes += std::string(kHeaderCols, static_cast<char>('a' + r % 26)) + "\n";
  HeaderPage page(ReadHeaderText(bytes).text);
  page.MoveTo(12, 40);
  for (auto _ : state) {
    page.Type(U'x', true);
    DrawHeaderRow(page.Text(), page.Row(), 0x1F);
    page.Left();
    benchmark::DoNotOptimize(console.Buffer());
  }
  InstallConsole(previous);
}
BENCHMARK(BM_HeaderKeyOnFullPage);

}  // namespace
}  // namespace kvx
