// A 999-payment amortization table written to a word-processor file (through the output
// engine's job, a line at a time) and to a spreadsheet file (the template, the screen, a
// row per payment, one atomic write), each against writing the same bytes raw; and the
// table's lines built alone (the schedule walk and the layout). The goal is a small factor
// over raw. Then the table as CSV (against its raw write), as a workbook and as a PDF
// report with its chart.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/schedule.h"
#include "amortization/amz_solve.h"
#include "amortization/amz_table_report.h"
#include "amortization/amz_table_rows.h"
#include "amortization/amz_table_text.h"
#include "amortization/amz_table_wk1.h"
#include "files/file_places.h"
#include "settings/atomic_file.h"
#include "tables/table_job.h"
#include "tables/table_options.h"
#include "wk1/wk1_screen_layout.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

std::string TempDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/kvx-bench-amzt-XXXXXX";
    return std::string(::mkdtemp(pattern)) + "/";
  }();
  return dir;
}

// The templates the build makes, beside this program's folder.
std::string SupportDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "share" / "kalvix").string() + "/";
}

// 243,400 at 5.25 % over 999 monthly payments, the payment solved.
AmzLoan LongLoan() {
  AmzLoan loan;
  loan.conv = ConventionsInForce(kAMZ);
  loan.amount = 243400;
  loan.rate = 0.0525;
  loan.rateGiven = true;
  loan.perYear = 12;
  loan.first = MakeDate(2026, 2, 1);
  loan.loanDate = MakeDate(2026, 1, 1);
  loan.periods = 999;
  AddPeriods(loan.first, loan.last, 12, 998);
  DeriveAmzWorkingValues(loan);
  SolvePayment(loan);
  return loan;
}

AmzTable Table() {
  ResetCalcFlags();
  AmzLoan loan = LongLoan();
  AmzTable t;
  BuildAmzTable(loan, AmzTableChoice{'Y', SummaryMonthSet('Y', 12)}, t);
  return t;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  (void)n;
  ::close(fd);
}

// The same bytes written the way the program writes a file it must not lose: a temporary
// file in the folder, flushed to the disk, renamed over the name.
void WriteSafely(const std::string& name, const std::string& bytes) {
  FileReplacement file;
  if (file.Begin(TempDir(), name) != 0) return;
  const ssize_t n = ::write(file.Fd(), bytes.data(), bytes.size());
  (void)n;
  file.Commit();
}

// Arg 0: a plain write; 1: the safe write.
void WriteSameBytes(benchmark::State& state, const std::string& name, const std::string& bytes) {
  for (auto _ : state) {
    if (state.range(0) == 0) WriteRaw(TempDir() + name, bytes);
    else WriteSafely(name, bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_AmzTableLines(benchmark::State& state) {
  for (auto _ : state) {
    const AmzTable t = Table();
    benchmark::DoNotOptimize(t.lines.data());
  }
}
BENCHMARK(BM_AmzTableLines)->Unit(benchmark::kMicrosecond);

bool TextTable(const AmzTable& t, const std::string& path) {
  TheTableOptions().cancelled = false;
  TableJob job(kAppendingTableJob);
  if (!job.Open(kAMZ, kToTextFile, path, AmzTableHeading(t))) return false;
  for (const AmzTableLine& line : t.lines)
    for (const std::string& text : AmzTableLineText(line, false, true)) job.Line(text);
  for (const std::string& text : AmzTableEndText(t, true)) job.Line(text);
  return job.Close();
}

void BM_AmzTableToTextFile(benchmark::State& state) {
  const AmzTable t = Table();
  const std::string path = TempDir() + "TABLE.TXT";
  for (auto _ : state) {
    std::filesystem::remove(path);
    if (!TextTable(t, path)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_AmzTableToTextFile)->Unit(benchmark::kMicrosecond);

void BM_RawTextFile(benchmark::State& state) {
  const std::string path = TempDir() + "TABLE.TXT";
  std::filesystem::remove(path);
  TextTable(Table(), path);
  WriteSameBytes(state, "RAW.TXT", ReadAll(path));
}
BENCHMARK(BM_RawTextFile)->ArgName("safe")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

bool Wk1Table(const AmzTable& t, const std::string& path) {
  Wk1Sheet sheet;
  if (!WriteScreenWk1(sheet, kAMZ)) return false;
  int row = WriteAmzWk1Heading(sheet, sheet.nextRow + 1, false);
  for (const AmzTableLine& line : t.lines) row = WriteAmzWk1Line(sheet, row, line, false);
  WriteAmzWk1End(sheet, row, t);
  return FinishWk1(sheet, path);
}

void BM_AmzTableToWk1File(benchmark::State& state) {
  SetSupportDirectory(SupportDir());
  const AmzTable t = Table();
  const std::string path = TempDir() + "TABLE.WK1";
  for (auto _ : state)
    if (!Wk1Table(t, path)) state.SkipWithError("no template, or the write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_AmzTableToWk1File)->Unit(benchmark::kMicrosecond);

void BM_RawWk1File(benchmark::State& state) {
  SetSupportDirectory(SupportDir());
  const std::string path = TempDir() + "TABLE.WK1";
  if (!Wk1Table(Table(), path)) state.SkipWithError("no template");
  WriteSameBytes(state, "RAW.WK1", ReadAll(path));
}
BENCHMARK(BM_RawWk1File)->ArgName("safe")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same table through the job as data: a CSV table, a workbook, a PDF report with its
// chart; each made whole in memory and written in one atomic step.
bool DataTable(const AmzTable& t, DestinationKind kind, const std::string& path) {
  TheTableOptions().cancelled = false;
  static const AmzLoan loan = LongLoan();
  TableJob job(kReplacingTableJob);
  if (!job.Open(kAMZ, kind, path)) return false;
  StartAmzReport(job.Report(), loan, t);
  for (const AmzTableLine& line : t.lines) AddAmzReportLine(job.Report(), line, true);
  EndAmzReport(job.Report(), t, true);
  return job.Close();
}

void BM_AmzTableToDataFile(benchmark::State& state) {
  const DestinationKind kind = static_cast<DestinationKind>(state.range(0));
  const AmzTable t = Table();
  const std::string path = TempDir() + (kind == kToCsvFile ? "TABLE.CSV" : kind == kToXlsxFile ? "TABLE.XLSX" : "TABLE.PDF");
  for (auto _ : state)
    if (!DataTable(t, kind, path)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_AmzTableToDataFile)->Arg(kToCsvFile)->Arg(kToXlsxFile)->Arg(kToPdfFile)->Unit(benchmark::kMicrosecond);

void BM_RawCsvFile(benchmark::State& state) {
  const std::string path = TempDir() + "TABLE.CSV";
  DataTable(Table(), kToCsvFile, path);
  WriteSameBytes(state, "RAW.CSV", ReadAll(path));
}
BENCHMARK(BM_RawCsvFile)->ArgName("safe")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
