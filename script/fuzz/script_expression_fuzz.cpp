// Any bytes as an expression over a few variables, through all three evaluators.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/expression.h"

// Feeds the input as one text to the operand, expression and date evaluators in turn, against a
// variable table built on the first call and kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kvx::VariableTable* vars = [] {
    auto* v = new kvx::VariableTable;
    const kvx::ScriptErrorSink none;
    v->At(v->FindOrCreate("X", none))->SetNumber(kvx::kScriptEmpty);
    v->At(v->FindOrCreate("A", none))->SetNumber(7.5);
    v->At(v->FindOrCreate("D", none))->SetDate(kvx::MakeDate(2024, 6, 15));
    kvx::ScriptVar* bad = v->At(v->FindOrCreate("BAD", none));
    // No month is 31, 200 or 255, so this date is invalid.
    bad->SetDate(kvx::CalDate{31, 200, 255});
    kvx::ScriptVar* n = v->At(v->FindOrCreate("N", none));
    n->type = kvx::ColumnType::kShortInt;
    n->SetNumber(12);
    return v;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kvx::EvaluateOperand(text, *vars);
  kvx::EvaluateExpression(text, *vars);
  // Fresh for each input, since a valid date expression leaves its result here.
  kvx::CalDate d = kvx::MakeDate(1900, 1, 1);
  kvx::EvaluateDateExpression(text, d, *vars);
  return 0;
}
