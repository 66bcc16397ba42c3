// One keystroke through the whole program: a digit typed into a cell, the Tab that
// reformats the cell, C on a filled amortization line, and a screen switch. Each is
// measured twice: the CPU the program spends on it (the headless session, the key handed
// over only when the program asks for the next one, as a person types), and the bytes it
// sends to a terminal (the real program under a pseudo-terminal, frame marks left out).
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "shell/session.h"
#include "kalvix_session.h"

namespace kvx {
namespace {

// A key as the headless console takes it and as an xterm sends it.
struct Key {
  uint8_t ch, scan, shift;
  const char* bytes;
};

constexpr Key kTabKey{9, 15, 0, "\t"};
constexpr Key kShiftTabKey{0, 15, kShiftLeft, "\033[Z"};
constexpr Key kBackspaceKey{8, 14, 0, "\x7f"};
constexpr Key kAltAKey{0, 30, kShiftAlt, "\033a"};
constexpr Key kAltPKey{0, 25, kShiftAlt, "\033p"};
constexpr Key kAltXKey{0, 45, kShiftAlt, "\033x"};

Key Char(char c) {
  static char bytes[256][2];
  bytes[static_cast<uint8_t>(c)][0] = c;
  return {static_cast<uint8_t>(c), ScanCodeForChar(c), 0, bytes[static_cast<uint8_t>(c)]};
}

std::vector<Key> Text(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Char(c));
  return keys;
}

std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The keystroke's scene: keys to reach it once, and each round the keys before the
// measured one, the measured one, and the keys that undo it.
struct Scene {
  std::vector<Key> setup, before;
  Key measured;
  std::vector<Key> after;
  const char* shows;  // text the screen holds after the measured key
};

const std::vector<Key> kFilledLine = Join({{kAltAKey}, Text("243400\t3/15/26\t5.25\t4/15/26\t348c")});

Scene DigitScene() { return {Join({{kAltAKey}, Text("2434")}), {}, Char('0'), {kBackspaceKey}, "24340"}; }
Scene TabScene() { return {{kAltAKey}, Text("243400"), kTabKey, {kShiftTabKey}, "243,400.00"}; }
Scene CalculateScene() { return {kFilledLine, {}, Char('c'), {}, "1,363.29"}; }
Scene SwitchScene() { return {{kAltAKey}, {}, kAltPKey, {kAltAKey}, "PRESENT VALUE SCREEN"}; }

double ThreadCpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The instructions the program itself runs (its own code and libraries, not the
// kernel's), which a shared machine's load does not blur; -1 where counters are denied.
class InstructionCounter {
 public:
  explicit InstructionCounter(pid_t pid) {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &a, pid, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  int64_t Read() const {
    uint64_t v = 0;
    if (fd_ < 0 || read(fd_, &v, sizeof v) != sizeof v) return -1;
    return static_cast<int64_t>(v);
  }

 private:
  int fd_ = -1;
};

// Hands the program its keys one at a time and times the measured one, from the moment
// it is handed over to the moment the program asks for the next key.
class KeystrokeConsole : public HeadlessConsole {
 public:
  KeystrokeConsole(benchmark::State& state, const Scene& scene) : state_(state), scene_(scene) {
    SetMouse(false);
    for (const Key& k : scene.setup) Push(k);
  }
  InputEvent ReadEvent() override {
    if (timing_) {
      const double cpu = ThreadCpuSeconds() - cpuStart_;
      state_.SetIterationTime(WallSeconds() - wallStart_);
      cpuTotal_ += cpu;
      instructions_ += counter_.Read() - insStart_;
      flushes_ += Flushes() - flushesStart_;
      timing_ = false;
      if (!shown_) shown_ = ScreenText().find(scene_.shows) != std::string::npos;
    }
    if (PendingEvents() == 0 && !done_ && !measuredNext_) {
      if (state_.KeepRunning()) {
        for (const Key& k : scene_.before) Push(k);
        measuredNext_ = true;
      } else {
        done_ = true;
        Push(kAltXKey);
        PushChar('Y');  // " Exit to DOS (Y/N) ? "
        for (int i = 0; i < 6; ++i) PushChar('N');  // no saves
      }
    }
    if (measuredNext_ && PendingEvents() == 0) {
      Push(scene_.measured);
      for (const Key& k : scene_.after) Push(k);
      measuredNext_ = false;
      timing_ = true;
      InputEvent e = HeadlessConsole::ReadEvent();
      flushesStart_ = Flushes();
      insStart_ = counter_.Read();  // outside the time: reading the counter is a system call
      wallStart_ = WallSeconds();
      cpuStart_ = ThreadCpuSeconds();
      return e;
    }
    return HeadlessConsole::ReadEvent();
  }
  double CpuTotal() const { return cpuTotal_; }
  // The instructions of the measured keys, or -1 where counters are denied.
  int64_t Instructions() const { return counter_.Read() < 0 ? -1 : instructions_; }
  bool Shown() const { return shown_; }

 private:
  void Push(const Key& k) { PushKey(k.ch, k.scan, k.shift); }

  benchmark::State& state_;
  const Scene& scene_;
  bool timing_ = false, measuredNext_ = false, done_ = false, shown_ = false;
  double wallStart_ = 0, cpuStart_ = 0, cpuTotal_ = 0;
  const InstructionCounter counter_{0};
  int64_t insStart_ = 0, instructions_ = 0;
  int flushesStart_ = 0;
  int64_t flushes_ = 0;

 public:
  int64_t MeasuredFlushes() const { return flushes_; }
};

// The headless session keeps its SETTINGS.% in the current directory: a fresh one.
class InTempDir {
 public:
  InTempDir() : here_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }
  ~InTempDir() { std::filesystem::current_path(here_); }

 private:
  TempWorkDir dir_;
  std::filesystem::path here_;
};

void RunHeadless(benchmark::State& state, const Scene& scene) {
  InTempDir dir;
  KeystrokeConsole console(state, scene);
  Console* old = InstallConsole(&console);
  RunSession({"COLOR"});
  InstallConsole(old);
  if (!console.Shown()) return state.SkipWithError((std::string("the screen never showed ") + scene.shows).c_str());
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_us"] = console.CpuTotal() * 1e6 / n;
  state.counters["flushes"] = static_cast<double>(console.MeasuredFlushes()) / n;
  if (console.Instructions() >= 0) state.counters["user_instructions"] = static_cast<double>(console.Instructions()) / n;
}

void BM_KeyDigitHeadless(benchmark::State& state) { RunHeadless(state, DigitScene()); }
void BM_KeyTabHeadless(benchmark::State& state) { RunHeadless(state, TabScene()); }
void BM_KeyCalculateHeadless(benchmark::State& state) { RunHeadless(state, CalculateScene()); }
void BM_KeySwitchHeadless(benchmark::State& state) { RunHeadless(state, SwitchScene()); }
BENCHMARK(BM_KeyDigitHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyTabHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyCalculateHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeySwitchHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The CPU time the program has had so far, in nanoseconds (the scheduler's own account,
// the kernel's work on its reads and writes included).
uint64_t ProgramCpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  uint64_t ns = 0;
  in >> ns;
  return ns;
}

void Type(TerminalSession& t, const std::vector<Key>& keys) {
  for (const Key& k : keys) t.SendAndWaitFrame(k.bytes);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One round of the scene on the terminal; the measured key's bytes, the program's CPU
// time (ns) and, with a counter, its instructions.
struct Round {
  double bytes = 0, cpuNs = 0, instructions = 0;
  bool shown = false;
};

Round PlayRound(TerminalSession& t, const Scene& scene, const InstructionCounter* counter) {
  Type(t, scene.before);
  t.Settle(30);
  Round r;
  const uint64_t bytes = t.BytesReceived();
  const uint32_t frame = t.Frame();
  const uint64_t cpu = ProgramCpuNs(t.Pid());
  const int64_t ins = counter != nullptr ? counter->Read() : 0;
  t.Send(scene.measured.bytes);
  t.Settle(50);  // a calculation that changes nothing sends no frame at all
  if (counter != nullptr) r.instructions = static_cast<double>(counter->Read() - ins);
  r.cpuNs = static_cast<double>(ProgramCpuNs(t.Pid()) - cpu);
  r.bytes = static_cast<double>(t.BytesReceived() - bytes - FrameMarkBytes(frame, t.Frame()));
  for (const std::string& row : t.ScreenText()) r.shown |= row.find(scene.shows) != std::string::npos;
  Type(t, scene.after);
  return r;
}

// Medians, so that one round the shared machine interrupted does not stand for all. The
// instructions are counted in rounds of their own: the counter makes every switch of
// the program in and out of the processor dearer.
void RunOnPty(benchmark::State& state, const Scene& scene) {
  const char* bin = std::getenv("KALVIX_BIN");
  const std::string program = bin != nullptr ? bin : KVX_KALVIX_BIN;
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  if (!StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error, {program, "COLOR"}))
    return state.SkipWithError(error.c_str());
  Type(t, scene.setup);
  t.Settle();
  PlayRound(t, scene, nullptr);  // first-time work (a screen's first opening) left out
  std::vector<double> bytes, cpu, instructions;
  bool shown = false;
  for (auto _ : state) {
    const Round r = PlayRound(t, scene, nullptr);
    bytes.push_back(r.bytes);
    cpu.push_back(r.cpuNs);
    shown |= r.shown;
  }
  const InstructionCounter counter(t.Pid());
  if (counter.Read() >= 0)
    for (int i = 0; i < 10; ++i) instructions.push_back(PlayRound(t, scene, &counter).instructions);
  if (!shown) return state.SkipWithError((std::string("the terminal never showed ") + scene.shows).c_str());
  state.counters["bytes"] = Median(bytes);
  state.counters["program_cpu_us"] = Median(cpu) / 1e3;
  if (!instructions.empty()) state.counters["user_instructions"] = Median(instructions);
}

void BM_KeyDigitPtyBytes(benchmark::State& state) { RunOnPty(state, DigitScene()); }
void BM_KeyTabPtyBytes(benchmark::State& state) { RunOnPty(state, TabScene()); }
void BM_KeyCalculatePtyBytes(benchmark::State& state) { RunOnPty(state, CalculateScene()); }
void BM_KeySwitchPtyBytes(benchmark::State& state) { RunOnPty(state, SwitchScene()); }
BENCHMARK(BM_KeyDigitPtyBytes)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyTabPtyBytes)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyCalculatePtyBytes)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeySwitchPtyBytes)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvx
