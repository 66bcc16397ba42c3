/*
 * Finds a script by name, reads and parses it, runs its steps and then gives the user's worksheets
 * back. Parsing already puts aside the worksheets the script names, through the WorksheetAside
 * hook, so PutBack is called even when no step has run. One log collects the errors of both
 * stages, and a single parse error keeps the steps from starting.
 */
#include "script/script_run.h"

#include <memory>

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "listwin/file_listing.h"
#include "files/file_places.h"
#include "script/interpreter.h"
#include "script/script_file.h"
#include "script/script_log.h"
#include "script/script_parser.h"
#include "script/script_program.h"
#include "script/worksheet_aside.h"
#include "settings/file_lookup.h"
#include "settings/text_check.h"
#include "worksheet/catalogue.h"
#include "worksheet/settings_in_force.h"
#include "text/io_result.h"
#include "text/text_format.h"
#include "worksheet/variant_switch.h"

namespace kvx {

ScriptRunOutcome RunScript(std::string_view dir, std::string_view name) {
  ScriptRunOutcome out;
  const std::string upper = UpperCase(name);
  if (CheckBareName(name, 8) != TextCheck::kOk) return out;
  const std::string path = FindScriptFile(dir, name);
  int ioCode = 0;
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadScriptFile(path, &ioCode);
  if (!bytes) {
    // An empty path means that no read was tried and ioCode is still 0, so the message falls back
    // to file not found.
    ShowIoError(ioCode != 0 ? ioCode : io::kFileNotFound);
    return out;
  }
  out.found = true;

  // Copied before parsing, so the run holds the settings as they were before the script was even
  // read for commands.
  const SettingsRecord settingsAtStart = SettingsInForce();
  auto program = std::make_unique<ScriptProgram>();
  ScriptLog log(JoinPath(SettingsDirectory(), kErrorLogName));
  WorksheetAside aside;
  ParseScriptText(*bytes, *program, log, &aside);
  const bool pvlVariant = VariantOn(kPVL), amzVariant = VariantOn(kAMZ);

  if (!log.ErrorsFound() && !aside.Failed()) {
    out.executed = true;
    ScriptRunState run(*program, log);
    run.settingsAtStart = settingsAtStart;
    RunSteps(run);
    ResetCalcFlags();
  }
  out.errors = log.ErrorsFound();
  if (out.errors) {
    CurrentReporter().Message("Errors found in file \"" + upper + ".KVX\".  See list in KVXERROR.LOG.");
    log.Close();
    if (log.IoCode() != 0) ShowIoError(log.IoCode());
  }
  out.log = log.Lines();
  program.reset();
  SwitchVariant(kPVL, pvlVariant);
  SwitchVariant(kAMZ, amzVariant);
  out.putBack = aside.PutBack();
  return out;
}

ScriptRunOutcome RunScriptFile(std::string_view path) {
  std::string name = NamePart(path);
  // The cut is at the last dot: "A.B.KVX" gives "A.B".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return RunScript(DirectoryPart(path), name);
}

}  // namespace kvx
