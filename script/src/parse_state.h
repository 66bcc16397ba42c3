// The parser's own state, shared by the statement parser and the form sections.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "script/script_log.h"
#include "script/script_parser.h"
#include "script/script_program.h"

namespace kvx {

struct ParseState {
  std::vector<std::string> lines;
  size_t next = 0;  // the next line of the file to read
  int n = 0;        // the step being read
  ScriptProgram& program;
  ScriptLog& log;
  ScriptParseHooks* hooks = nullptr;
  bool stopped = false;             // the 256th line was met
  int openForm = -1;                // index of the open form in program.forms
  bool listEndLogged = false;       // the pre-pass logged the field list's unexpected end
  bool putAsideFailed = false;

  ParseState(ScriptProgram& p, ScriptLog& l) : program(p), log(l) {}
  // The next line as a new step; false at the end of the file or at the 256th line.
  bool TakeLine(std::string& raw);
  // Puts the line just taken back, to be read again as a statement of its own.
  void GiveBack();
  ScriptStep& Current() { return program.Step(n); }
  void Error(std::string_view text) { log.Error(text); }
  std::string Line() const { return std::to_string(n); }
  ScriptErrorSink Sink() {
    return [this](std::string_view t) { log.Error(t); };
  }
};

// The form sections (the form's own file).
void OpenForm(ParseState& st);
void ParseFieldList(ParseState& st);
void ParsePainting(ParseState& st);
void MarkCalcSpec(ParseState& st);
void MarkSpecial(ParseState& st);
void ParseRepeatLine(ParseState& st, std::string_view line, size_t pos);
// An END that closed a form's section or the form itself.
void CloseFormBlock(ParseState& st, int openerLine);

}  // namespace kvx
