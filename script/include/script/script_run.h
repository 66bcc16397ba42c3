// One run of a calculation script: the program read and checked, the worksheets it names
// put aside, its steps executed when nothing was found wrong, then the log closed, the
// variants and the worksheets put back. Scripts never touch the terminal except through
// the windows and the reporter in force, so a run works the same on the headless console.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

struct ScriptRunOutcome {
  bool found = false;     // the file was read
  bool executed = false;  // the steps ran (the parse was clean and every put-aside succeeded)
  bool errors = false;    // something was logged
  bool putBack = true;    // every worksheet put aside came back
  std::vector<std::string> log;  // what KVXERROR.LOG received
  bool Succeeded() const { return found && executed && !errors && putBack; }
};

// Runs NAME.KVX of `dir` (NAME a bare name of at most 8 characters, found without regard
// to case). The log and the safety copies go to the settings directory.
ScriptRunOutcome RunScript(std::string_view dir, std::string_view name);

// The same for a script given by its path, for runs without a terminal.
ScriptRunOutcome RunScriptFile(std::string_view path);

}  // namespace kvx
