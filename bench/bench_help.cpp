// The help viewer on the headless console: the first opening of the shipped HELP.% on its
// INDEX (every header read, the page drawn), an opening with a link followed (the file
// already held), and Ctrl-PgDn through a page of 600 lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "console/headless_console.h"
#include "help/help_viewer.h"
#include "windows/key_codes.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

constexpr HelpLook kLook;
constexpr WindowRect kInside{5, 6, 76, 21};

void Show(HeadlessConsole& con, const std::string& path, std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) con.PushKey(k.ch, k.scan);
  con.PushKey(27, scan::kEsc);
  ShowHelp(path, "Kalvix Help", "", "INDEX", kLook, kInside);
}

void BM_HelpFirstOpening(benchmark::State& state) {
  HeadlessConsole con;
  con.SetMouse(false);
  Console* old = InstallConsole(&con);
  for (auto _ : state) {
    ForgetHelpFile();
    Show(con, KVX_HELP_FILE, {});
  }
  ForgetHelpFile();
  ResetWindowStack();
  InstallConsole(old);
}
BENCHMARK(BM_HelpFirstOpening)->Unit(benchmark::kMicrosecond);

// Against BM_HelpHeldOpening, the difference is the cost of following one link.
void BM_HelpFollowLink(benchmark::State& state) {
  HeadlessConsole con;
  con.SetMouse(false);
  Console* old = InstallConsole(&con);
  for (auto _ : state) Show(con, KVX_HELP_FILE, {{9, scan::kTab}, {13, scan::kEnter}});
  ForgetHelpFile();
  ResetWindowStack();
  InstallConsole(old);
}
BENCHMARK(BM_HelpFollowLink)->Unit(benchmark::kMicrosecond);

void BM_HelpHeldOpening(benchmark::State& state) {
  HeadlessConsole con;
  con.SetMouse(false);
  Console* old = InstallConsole(&con);
  for (auto _ : state) Show(con, KVX_HELP_FILE, {});
  ForgetHelpFile();
  ResetWindowStack();
  InstallConsole(old);
}
BENCHMARK(BM_HelpHeldOpening)->Unit(benchmark::kMicrosecond);

void BM_HelpEndOfALongPage(benchmark::State& state) {
  // One page of 600 lines of 70 characters, laid out as the builder lays it out.
  std::string body;
  for (int i = 0; i < 600; ++i) body += std::string(66, 'x') + " " + std::to_string(1000 + i).substr(1) + "\r\n";
  body += "\x0C\r\n";
  std::string head;
  for (size_t len = 0;;) {
    head = "2\r\n600\r\nINDEX\x14\r\n" + std::to_string(len) + "\r\n600\r\nEND OF FILE\x14\r\n" +
           std::to_string(len + body.size()) + "\r\n0\r\n";
    if (head.size() == len) break;
    len = head.size();
  }
  const std::string path = "/tmp/kvx-bench-help-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary) << head << body;
  HeadlessConsole con;
  con.SetMouse(false);
  Console* old = InstallConsole(&con);
  for (auto _ : state) {
    ForgetHelpFile();  // the line table starts empty each time
    Show(con, path, {{0, scan::kCtrlPgDn}});
  }
  ForgetHelpFile();
  ResetWindowStack();
  InstallConsole(old);
  ::unlink(path.c_str());
}
BENCHMARK(BM_HelpEndOfALongPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
