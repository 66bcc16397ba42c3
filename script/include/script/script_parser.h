// Reading a script into its program. The text is read once, line by line: each line
// becomes one step (blank and comment lines too), block openers are matched with their END
// and ELSE as they come, jump labels are linked after the last line, and every mistake is
// logged with its line number. Nothing runs here but a few expressions evaluated as checks,
// and the put-aside of each worksheet a CALC, KV_SCREEN or KV_CLEAR names.
#pragma once
#include <string_view>

#include "script/script_log.h"
#include "script/script_program.h"
#include "worksheet/catalogue.h"

namespace kvx {

// What the parser asks of the run around it.
class ScriptParseHooks {
 public:
  virtual ~ScriptParseHooks() = default;
  // A CALC, KV_SCREEN or KV_CLEAR names the screen: its worksheet is put aside (once per
  // run). False when that failed: the run then executes nothing.
  virtual bool PutAside(ScreenKind screen) = 0;
};

// `program` must be fresh. Messages that are not errors (data after QUERY_SCREEN) go to
// the reporter in force.
void ParseScriptText(std::string_view bytes, ScriptProgram& program, ScriptLog& log,
                     ScriptParseHooks* hooks = nullptr);

// The screen a CALC, KV_SCREEN or KV_CLEAR word names by its first letter (P, C, M, A, I).
ScreenKind ScriptScreenOfWord(std::string_view word);

}  // namespace kvx
