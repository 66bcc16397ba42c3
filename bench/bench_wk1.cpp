// A 999-row amortization table written as a spreadsheet (the template, the screen, a row
// of six cells per payment, one atomic write), against the same bytes written raw to a
// file, and the records built in memory alone. The goal is a small factor over raw.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "fincore/caldate.h"
#include "fincore/dates.h"
#include "files/file_places.h"
#include "wk1/wk1_screen_layout.h"
#include "wk1/wk1_writer.h"

namespace kvx {
namespace {

constexpr int kRows = 999;

std::string TempDir() {
  static std::string dir = [] {
    char pattern[] = "/tmp/kvx-bench-wk1-XXXXXX";
    std::string d = ::mkdtemp(pattern);
    return d + "/";
  }();
  return dir;
}

// The schedule's rows: date, payment, balance, principal, interest, interest to date.
void WriteTable(Wk1Sheet& sheet) {
  CalDate date = MakeDate(2026, 2, 1);
  double balance = 243400, toDate = 0;
  for (int n = 0; n < kRows; ++n) {
    const double interest = balance * 0.0525 / 12, principal = 1344.06 - interest;
    balance -= principal;
    toDate += interest;
    const Wk1Cell row[] = {Wk1Cell::Date(date),        Wk1Cell::Currency(1344.06), Wk1Cell::Currency(balance),
                           Wk1Cell::Currency(principal), Wk1Cell::Currency(interest), Wk1Cell::Currency(toDate)};
    WriteWk1Row(sheet, sheet.nextRow, 0, row);
    AddDays(date, 30);
  }
}

void BM_TableToWk1File(benchmark::State& state) {
  SetSupportDirectory(KVX_SUPPORT_BUILD_DIR);
  const std::string path = TempDir() + "TABLE.WK1";
  size_t bytes = 0;
  for (auto _ : state) {
    Wk1Sheet sheet;
    if (!WriteScreenWk1(sheet, kAMZ)) state.SkipWithError("no template");
    WriteTable(sheet);
    bytes = sheet.bytes.size() + 4;
    if (!FinishWk1(sheet, path)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TableToWk1File)->Unit(benchmark::kMicrosecond);

void BM_TableRecordsInMemory(benchmark::State& state) {
  SetSupportDirectory(KVX_SUPPORT_BUILD_DIR);
  for (auto _ : state) {
    Wk1Sheet sheet;
    if (!WriteScreenWk1(sheet, kAMZ)) state.SkipWithError("no template");
    WriteTable(sheet);
    benchmark::DoNotOptimize(sheet.bytes.data());
  }
}
BENCHMARK(BM_TableRecordsInMemory)->Unit(benchmark::kMicrosecond);

// The same bytes, written once with create, write, fsync, close and rename: the floor.
void BM_SameBytesRaw(benchmark::State& state) {
  SetSupportDirectory(KVX_SUPPORT_BUILD_DIR);
  Wk1Sheet sheet;
  if (!WriteScreenWk1(sheet, kAMZ)) state.SkipWithError("no template");
  WriteTable(sheet);
  AppendWk1Eof(sheet.bytes);
  const std::string path = TempDir() + "RAW.WK1", temp = path + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, sheet.bytes.data(), sheet.bytes.size()) != static_cast<ssize_t>(sheet.bytes.size())) {
      state.SkipWithError("raw write failed");
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet.bytes.size()));
}
BENCHMARK(BM_SameBytesRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
