// Any bytes as a form script: when it parses clean, its forms are painted and calculated
// (C, then Esc) headless over empty worksheets, within a step budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "amortization/amz_screen.h"
#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "present_value/present_value_screen.h"
#include "script/interpreter.h"
#include "script/script_parser.h"
#include "windows/window_stack.h"
#include "worksheet/cell_store.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"

namespace {

// Each read gives C first, then Esc, so every form calculates once and closes.
class KeysConsole : public kvx::HeadlessConsole {
 public:
  kvx::InputEvent ReadEvent() override {
    kvx::InputEvent e;
    e.kind = kvx::InputEvent::Kind::kKey;
    e.key = (++reads % 2 == 1) ? kvx::KeyCode{'C', 46} : kvx::KeyCode{27, 1};
    return e;
  }
  bool EventWaiting() override { return false; }
  long reads = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static KeysConsole* con = [] {
    auto* c = new KeysConsole;
    kvx::InstallConsole(c);
    static constexpr kvx::ScreenRegistration kScreens[] = {&kvx::RegisterPresentValueScreen, &kvx::RegisterAmzScreen};
    kvx::RegisterScreens(kScreens);
    return c;
  }();
  con->reads = 0;
  static kvx::RecordingReporter reporter;
  reporter = kvx::RecordingReporter{};
  kvx::InstallReporter(&reporter);
  kvx::ResetWindowStack();
  kvx::ResetLayout();
  kvx::ResetCellStore();
  kvx::ResetSettingsInForce();
  kvx::SettingsInForce().networkPath.Set("/tmp/");
  kvx::ResetCalcFlags();
  auto program = std::make_unique<kvx::ScriptProgram>();
  kvx::ScriptLog log;
  kvx::ParseScriptText(std::string_view(reinterpret_cast<const char*>(data), size), *program, log);
  if (log.ErrorsFound() || program->forms.empty()) return 0;
  kvx::ScriptRunState run(*program, log);
  run.budget = 2000;
  run.settingsAtStart = kvx::SettingsInForce();
  kvx::RunSteps(run);
  return 0;
}
