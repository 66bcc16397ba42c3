/*
 * Holds the script's variables in a table of limited size and sets how values are converted and
 * names normalised. A variable is known by a number, its slot plus kFirstVariable, and 0 stands
 * for none. FindOrCreate hands out these numbers and At turns them back into a pointer. Slot 0 is
 * TODAY_, placed there by Reset.
 */
#include "script/script_vars.h"

#include <cctype>
#include <cmath>

#include "fincore/today.h"

namespace kvx {

namespace {

constexpr std::string_view kTooManyVariables = "Too many variables";

bool NameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

int16_t ToScriptInteger(double v) {
  // The negated comparison also catches NaN. 40000 gives empty, while 32767.4 passes and rounds to
  // 32767.
  if (!IsPresent(v) || !(std::fabs(v) < 32767.5)) return static_cast<int16_t>(kScriptEmpty);
  return static_cast<int16_t>(std::lround(v));
}

int RoundedOr(double v, int fallback) {
  if (!(std::fabs(v) < 2.0e9)) return fallback;
  return static_cast<int>(std::lround(v));
}

void ScriptVar::SetDate(const CalDate& d) {
  type = ColumnType::kDate;
  date = d;
}

void ScriptVar::SetNumber(double v) {
  if (IsInteger()) {
    integer = ToScriptInteger(v);
    return;
  }
  // Percent is kept; any other type that gets this far, a date included, turns into currency.
  if (type != ColumnType::kPercent) type = ColumnType::kCurrency;
  real = v;
}

void ScriptVar::MakeDate() {
  if (IsDate()) return;
  type = ColumnType::kDate;
  date = kvx::MakeDate(1900, 1, 1);
}

void ScriptVar::MakeReal() {
  if (IsReal()) return;
  type = ColumnType::kCurrency;
  real = 0.0;
}

std::string VariableName(std::string_view text) {
  if (text.find('.') != std::string_view::npos) return {};
  // The cut comes before the character check, so only the kept part must be valid, and two long
  // names that agree in it are one variable.
  std::string name(text.substr(0, kVariableNameLength));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.empty() || !NameStart(name[0])) return {};
  for (char c : name)
    if (!NameChar(c)) return {};
  return name;
}

VariableTable::VariableTable() { Reset(); }

void VariableTable::Reset() {
  vars_ = {};
  ScriptVar& today = vars_[0];
  today.name = "TODAY_";
  today.SetDate(Today());
  count_ = 1;
}

int VariableTable::Find(std::string_view name) const {
  for (int i = 0; i < count_; ++i)
    if (vars_[static_cast<size_t>(i)].name == name) return kFirstVariable + i;
  return 0;
}

int VariableTable::FindOrCreate(std::string_view text, const ScriptErrorSink& log) {
  const std::string name = VariableName(text);
  if (name.empty()) return 0;
  if (const int found = Find(name); found != 0) return found;
  // Checked after the lookup, so names already in a full table are still found.
  if (count_ >= kMaxVariables) {
    if (log) log(kTooManyVariables);
    return 0;
  }
  ScriptVar& v = vars_[static_cast<size_t>(count_)];
  v = ScriptVar{};
  v.name = name;
  return kFirstVariable + count_++;
}

ScriptVar* VariableTable::At(int number) {
  const int i = number - kFirstVariable;
  return i >= 0 && i < count_ ? &vars_[static_cast<size_t>(i)] : nullptr;
}

const ScriptVar* VariableTable::At(int number) const {
  const int i = number - kFirstVariable;
  return i >= 0 && i < count_ ? &vars_[static_cast<size_t>(i)] : nullptr;
}

}  // namespace kvx
