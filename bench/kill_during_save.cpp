// A save interrupted by kill -9 at any moment leaves every file exactly as it was before the
// save or exactly as the save meant it: never half a file. A child process saves a data
// file (LOAN.CHR), appends to a multi-entry file (LOANS.%N) and writes SETTINGS.% over and
// over, each time alternating between two versions; the parent kills it after a random
// delay, checks each file, and starts the next child. The temporary files the killed
// children leave are removed by the next save into the folder.
//
//   kill_during_save [rounds] [max delay in microseconds]
//
// Prints what it saw; the exit status is 0 only when every file was intact every time and
// no temporary file was left at the end. A short run is part of the tests; the long run is
// bench/kill_during_save.sh.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "files/file_places.h"
#include "files/screen_file.h"
#include "files/screen_file_reader.h"
#include "files/screen_file_writer.h"
#include "files/screen_image.h"
#include "settings/atomic_file.h"
#include "settings/settings_file.h"
#include "settings/user_file.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr BlockId kLedger = 7;        // the chronological screen's scrolling block
constexpr int kLines = 127;           // the most a block holds: the largest entry
constexpr size_t kMostEntries = 40;   // then the multi-entry file starts again

// The worksheet in one of its two versions.
void Fill(int version) {
  BlockLines& block = TheCellStore().Block(kLedger);
  block.lines.assign(kLines, LineRecord{});
  for (int n = 0; n < kLines; ++n) {
    Cell& c = block.lines[static_cast<size_t>(n)].cells[1];
    c.state = CellState::kInput;
    c.number = version * 100000.0 + n;
  }
}

Bytes Entry(int version) {
  Fill(version);
  return *EncodeScreenEntry(CaptureScreenImage(kCHR));
}

Bytes ReadAll(const std::string& path) { return ReadUserFile(path, 64u << 20).bytes; }

[[noreturn]] void SaveForever(const std::string& dir) {
  SettingsSession settings;
  StartSettingsSession(settings, ReadSettingsFile(dir), dir, "");
  for (int i = 0;; ++i) {
    const int version = i % 2;
    Fill(version);
    SaveScreenFile(dir + "LOAN.CHR", FileUse::kBackup);
    if (ReadAll(dir + "LOANS.%N").size() > kMostEntries * Entry(0).size()) {
      Fill(version);
      const Bytes one = *EncodeScreenEntry(CaptureScreenImage(kCHR));
      WriteFileAtomically(dir, "LOANS.%N", AppendEntry({}, one));
    } else {
      Fill(version);
      SaveScreenFile(dir + "LOANS.%N", FileUse::kBackup);
    }
    settings.record.lastScreen = static_cast<uint8_t>(1 + version);
    SaveSettings(settings, "");
  }
}

size_t Temporaries(const std::string& dir) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().ends_with(".tmp")) ++n;
  return n;
}

struct Tally {
  int rounds = 0, killedMidWrite = 0, broken = 0;
};

// Each file must be one of the versions; the multi-entry file a run of whole entries.
bool Intact(const std::string& dir, const Bytes& a, const Bytes& b, std::string& why) {
  const Bytes data = ReadAll(dir + "LOAN.CHR");
  if (!data.empty() && data != a && data != b) return why = "LOAN.CHR is neither version", false;
  const Bytes multi = ReadAll(dir + "LOANS.%N");
  const Bytes entryA = AppendEntry({}, a), entryB = AppendEntry({}, b);
  for (size_t at = 0; at < multi.size(); at += entryA.size()) {
    const Bytes piece(multi.begin() + static_cast<std::ptrdiff_t>(at),
                      multi.begin() + static_cast<std::ptrdiff_t>(std::min(multi.size(), at + entryA.size())));
    if (piece != entryA && piece != entryB) return why = "LOANS.%N holds a partial entry", false;
  }
  const SettingsFileRead s = ReadSettingsFile(dir);
  if (s.result != SettingsLoadResult::kMissing &&
      (s.result != SettingsLoadResult::kRead || (s.record.lastScreen != 1 && s.record.lastScreen != 2)))
    return why = "SETTINGS.% is neither version", false;
  return true;
}

int Run(int rounds, int maxDelayUs) {
  char pattern[] = "/tmp/kvx-kill-XXXXXX";
  const std::string dir = std::string(::mkdtemp(pattern)) + "/";
  HeadlessConsole console;
  InstallConsole(&console);
  SettingsInForce().networkPath.Set(dir);
  SetDataDirectory(dir);
  SettingsInForce().wordProcessorPath.Set(dir);
  const Bytes a = Entry(0), b = Entry(1);

  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> delay(0, maxDelayUs);
  Tally t;
  for (; t.rounds < rounds; ++t.rounds) {
    const pid_t child = ::fork();
    if (child == 0) SaveForever(dir);
    ::usleep(static_cast<useconds_t>(1000 + delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    t.killedMidWrite += Temporaries(dir) > 0 ? 1 : 0;
    std::string why;
    if (!Intact(dir, a, b, why)) {
      ++t.broken;
      std::printf("round %d: %s\n", t.rounds + 1, why.c_str());
    }
  }
  // One more save, as the next run of the program would make: the leftovers go.
  Fill(0);
  SaveScreenFile(dir + "LOAN.CHR", FileUse::kBackup);
  const size_t left = Temporaries(dir);
  std::printf("%d kills, %d of them during a write (a temporary file left behind), %d with a damaged file; "
              "%zu temporary files left after the next save\n",
              t.rounds, t.killedMidWrite, t.broken, left);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  InstallConsole(nullptr);
  return t.broken == 0 && left == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kvx

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 720;
  const int maxDelayUs = argc > 2 ? std::atoi(argv[2]) : 20000;
  return kvx::Run(rounds, maxDelayUs);
}
