/*
 * Runs one whole session, from the command line to the restored terminal. Reporting goes in first,
 * because start-up may already have messages to show; start-up then yields the support directory
 * and the settings, on which the directories, feature hooks and rescue depend. Only when these are
 * wired does the screen loop run, fed from the settings in force. Afterwards the last screen goes
 * into the settings, they are saved, and the earlier reporter and message handler are put back.
 */
#include "shell/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_table.h"
#include "amortization/apr_disclosure.h"
#include "arbitrary/rbt_table.h"
#include "files/file_commands.h"
#include "files/file_places.h"
#include "merge/global_options.h"
#include "console/terminal_restore.h"
#include "settings/settings_file.h"
#include "script/script_chooser.h"
#include "shell/cell_ops_wiring.h"
#include "shell/cursor_moves.h"
#include "shell/display_detect.h"
#include "shell/feature_hooks.h"
#include "shell/examples_wiring.h"
#include "shell/help_wiring.h"
#include "shell/go_to_cell.h"
#include "shell/header_file.h"
#include "shell/key_loop.h"
#include "shell/menu_bar_run.h"
#include "shell/output_wiring.h"
#include "shell/rescue.h"
#include "shell/screen_loop.h"
#include "shell/screen_registry.h"
#include "shell/settings_dialog_wiring.h"
#include "shell/start_screen.h"
#include "shell/startup.h"
#include "shell/status_line.h"
#include "shell/tools_wiring.h"
#include "settings/version_text.h"
#include "life/life_expectancy_dialog.h"
#include "life/life_table_file.h"
#include "present_value/present_value_table.h"
#include "life/stored_actuarial.h"
#include "life/table_name.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "text/io_result.h"
#include "windows/message_line.h"
#include "worksheet/screen_reporter.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "windows/memory_report.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// Paints the message over row 25 and waits for one event, since the loop ends right after this and
// the text would otherwise be gone before it could be read.
void ReportBadLastScreen(int value) {
  CellBuffer& s = TheConsole().Buffer();
  s.Fill(25, 1, 25, kScreenCols, ' ', 0x4F);
  s.PutText(25, 1, "Error: lastrun=" + std::to_string(value), 0x4F);
  TheConsole().Flush();
  TheConsole().ReadEvent();
}

void WindowFatal(std::string_view text) {
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "kalvix: %.*s\n", static_cast<int>(text.size()), text.data());
  std::exit(1);
}

std::string Version() { return VersionText(); }

}  // namespace

int RunSession(const std::vector<std::string>& args, const std::string& programPath) {
  Console& console = TheConsole();
  ResetWorksheetFlags();
  // A first choice of colour or mono, for what start-up itself draws; StartUpCommandLine overrides
  // it when the settings record or the command line asks for a particular display.
  SetColorDisplay(DetectDisplay(args.empty() ? std::string() : args.front()));

  // Static, so the installed pointer never refers to an object that has gone, even when
  // WindowFatal leaves through std::exit.
  static ScreenReporter reporter;
  reporter.SetCellErrorHook(&MoveCursorToCellError);
  reporter.SetMoveCursorHook(&MoveCursorToCell);
  Reporter* previousReporter = InstallReporter(&reporter);
  KeyedMessage previousMessage = InstallKeyedMessage(&ShowMessage);
  SetWindowFatalHook(&WindowFatal);

  StartUpResult startUp = StartUpCommandLine(args, programPath);
  // Set when no support directory was found. Nothing but the reporting has been installed by then,
  // so only that is undone, and the settings are not saved.
  if (startUp.exitRequested) {
    InstallKeyedMessage(previousMessage);
    InstallReporter(previousReporter);
    return startUp.exitStatus;
  }
  const std::string supportDir = startUp.supportDir;
  // A reference into startUp, not a copy: the settings dialogs and the final save must work on the
  // same session, and startUp has to outlive the hooks that use it.
  SettingsSession& settings = startUp.settings;
  SettingsInForce() = settings.record;
  SetSupportDirectory(supportDir);
  SetSafetyCopyDirectory(settings.settingsDir);
  SetDataDirectory(FullDirectoryPath("."));
  SetLifeTableDirectory(supportDir);
  // A stored life-table name that is not a usable bare name goes back to its default,
  // with the short tone that tells the user so.
  if (RepairStoredTableNames(SettingsInForce())) console.Tone(kBadTableNameHz, kBadTableNameMs);

  RegisterAllScreens();
  WireCellOps();
  WireMenus();
  WireHelp();
  WireExamples();
  WireOutput();
  WireTools();
  WireAmzTables();
  WireAprDisclosure();
  TheFeatureHooks().aprDisclosure = &APRDisclosure;
  TheFeatureHooks().editHeader = &EditCurrentHeader;
  WireRbtTables();
  WirePresentValueTables();
  TheFeatureHooks().versionText = &Version;
  TheFeatureHooks().memoryReport = &ShowMemoryReport;
  TheFeatureHooks().globalMerge = [] {
    // The cursor's screen is read when the hook runs, not when it is wired, so the command acts on
    // the screen then in use.
    GlobalOptions(TheCursor().screen);
    RefreshDisplay();
  };
  TheFeatureHooks().lifeExpectancy = [] { RunLifeExpectancyDialog(TheCursor().screen); };
  RegisterFileCommands(TheFeatureHooks());
  WireSettingsDialogs(settings);
  // The directory is set before the hook that writes into it, so a termination from here on has a
  // place for the rescued screens.
  SetRescueDirectory(settings.settingsDir);
  SetTerminationHook(&RescueUnsavedScreens);
  OfferRescuedScreens();
  TheFeatureHooks().chooseScript = [](int screen) {
    ChooseScript(static_cast<ScreenKind>(screen));
    // Screen 0 means the call came from the start screen, which repaints itself on its next pass;
    // there is no worksheet to redraw.
    if (screen != 0) RefreshDisplay();
  };

  ScreenLoopState state;
  state.lastScreen = SettingsInForce().lastScreen;
  state.bypassStart = SettingsInForce().bypassStartScreen != 0;
  state.popup = startUp.popup;
  ScreenLoopHooks hooks;
  hooks.startScreen = &StartScreen;
  hooks.runWorksheet = &RunKeyLoop;
  hooks.variantOf = [](int screen) { return VariantOn(static_cast<ScreenKind>(screen)); };
  hooks.reportBadLastScreen = &ReportBadLastScreen;
  hooks.exampleScreen = &WaitingExampleScreen;
  hooks.screenShown = &ShowWaitingExample;
  // Returns 0 to 6, so the cast to uint8_t below loses nothing.
  const int last = RunScreenLoop(state, hooks);

  // The settings are saved on every way out, and written on a first run even unchanged,
  // so that SETTINGS.% exists once Kalvix has run.
  SettingsInForce().lastScreen = static_cast<uint8_t>(last);
  SaveSettingsInForce(settings);
  TheFeatureHooks().settingsDialog = nullptr;  // the session it saves ends here

  SetTerminationHook(nullptr);  // nothing is left unsaved unasked
  ResetWindowStack();
  console.Buffer().Clear(0x07);
  console.SetCursor(1, 1);
  console.SetCursorShape(CursorShape::kUnderline);
  console.Flush();
  InstallKeyedMessage(previousMessage);
  InstallReporter(previousReporter);
  return 0;
}

}  // namespace kvx
