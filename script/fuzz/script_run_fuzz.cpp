// Any bytes as a script: when it parses clean it runs over empty worksheets on the
// headless console, Esc answering every question, within a step budget (a script may
// loop for ever by design). No step may crash, hang or leave a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "amortization/amz_screen.h"
#include "arbitrary/rbt_screen.h"
#include "chronological/chronological_screen.h"
#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "investment/investment_screen.h"
#include "mortgage/mortgage_screen.h"
#include "present_value/present_value_screen.h"
#include "script/interpreter.h"
#include "script/script_parser.h"
#include "windows/window_stack.h"
#include "worksheet/cell_store.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace {

constexpr long kStepBudget = 2000;

kvx::HeadlessConsole& Console() {
  static kvx::HeadlessConsole* con = [] {
    auto* c = new kvx::HeadlessConsole;
    c->maxReadsAfterEmpty = static_cast<size_t>(-1);
    kvx::InstallConsole(c);
    static constexpr kvx::ScreenRegistration kScreens[] = {
        &kvx::RegisterPresentValueScreen, &kvx::RegisterChronologicalScreen, &kvx::RegisterMortgageScreen,
        &kvx::RegisterAmzScreen,          &kvx::RegisterInvestmentScreen,    &kvx::RegisterRbtScreen,
    };
    kvx::RegisterScreens(kScreens);
    return c;
  }();
  return *con;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Console();
  static kvx::RecordingReporter reporter;
  reporter = kvx::RecordingReporter{};
  kvx::InstallReporter(&reporter);
  kvx::ResetWindowStack();
  kvx::ResetLayout();
  kvx::ResetCellStore();
  kvx::ResetSettingsInForce();
  kvx::SettingsInForce().networkPath.Set("/tmp/");  // a traced script writes its log there
  kvx::ResetWorksheetFlags();
  kvx::ResetCalcFlags();
  auto program = std::make_unique<kvx::ScriptProgram>();
  kvx::ScriptLog log;
  kvx::ParseScriptText(std::string_view(reinterpret_cast<const char*>(data), size), *program, log);
  if (log.ErrorsFound()) return 0;
  kvx::ScriptRunState run(*program, log);
  run.budget = kStepBudget;
  run.settingsAtStart = kvx::SettingsInForce();
  kvx::RunSteps(run);
  return 0;
}
