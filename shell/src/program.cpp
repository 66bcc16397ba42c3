#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/probe.h"
#include "console/terminal_console.h"
#include "console/terminal_restore.h"
#include "settings/standard_options.h"
#include "shell/batch_arguments.h"
#include "shell/batch_commands.h"
#include "shell/display_detect.h"
#include "shell/fatal_error.h"
#include "shell/session.h"

namespace kvx {

namespace {

// The program's own faults that it cannot continue from (memory exhausted, an internal
// check that threw): the fatal-error screen, then the terminal put back and the way out.
[[noreturn]] void OnFatalFault() {
  int number = 217;  // an internal fault
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      number = 203;  // out of memory
    } catch (...) {
    }
  }
  if (HasConsole()) ShowFatalError(number, reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
  RestoreTerminalNow();
  RunTerminationHook();  // the unsaved worksheets are kept
  std::_Exit(1);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // The batch commands are told by the first word alone, before any terminal is opened or
  // the DOS-style words are read.
  if (argc > 1 && BatchVerbOf(argv[1]) != BatchVerb::kNone)
    return RunBatchCommand(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
  // --version, and any other "--" word the batch commands did not take, answered before the
  // terminal or any file is touched.
  const StandardOptionAnswer options =
      AnswerStandardOptions(std::vector<std::string>(argv + 1, argv + argc), "kalvix", BatchHelpText());
  if (options.answered) return WriteStandardOptionAnswer(options);
  std::string error;
  std::unique_ptr<Console> terminal =
      OpenTerminalConsole(&error, ColourWanted(std::vector<std::string>(argv + 1, argv + argc), std::getenv("NO_COLOR")));
  if (!terminal) {
    // Not a terminal at all is a failure, not a silent success.
    std::fprintf(stderr, "kalvix: %s\n", error.empty() ? "cannot use this terminal" : error.c_str());
    return 2;
  }
  InstallConsole(terminal.get());
  std::set_terminate(&OnFatalFault);
  int rc;
  if (const char* probe = std::getenv("KALVIX_PROBE"); probe != nullptr && std::strcmp(probe, "1") == 0) {
    rc = RunConsoleProbe(*terminal);
  } else {
    rc = RunSession(std::vector<std::string>(argv + 1, argv + argc), argc > 0 ? argv[0] : "");
  }
  std::set_terminate(nullptr);
  InstallConsole(nullptr);
  return rc;
}

}  // namespace kvx
