// The variables of one script run: at most 128, numbered 128..255 in order of creation,
// the number being what a step keeps to refer to one (numbers below 128 are command
// codes, so a step code of 128 or more is an assignment). Variable 128 is TODAY_, today's
// date. Names are upper case, at most 8 characters, a letter or "_" then letters, digits
// or "_".
//
// Integers hold 16 bits: a value outside -32767..32767, or one not present, is stored as
// the empty mark -8888, so no double is ever converted outside an integer's range.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fincore/caldate.h"
#include "worksheet/catalogue.h"

namespace kvx {

// A blank, unknown or unreadable quantity, and the result of an impossible operation.
inline constexpr double kScriptEmpty = -8888.0;
inline constexpr double kScriptError = 1.6986727435E38;
// The second reserved mark and the open bounds of a form field.
inline constexpr double kScriptSecondMark = -7777.0;
inline constexpr double kOpenBound = 1.7E38;

inline bool IsPresent(double v) { return v != kScriptEmpty && v != kScriptError; }

inline constexpr int kFirstVariable = 128;
inline constexpr int kLastVariable = 255;
inline constexpr int kMaxVariables = 128;
inline constexpr int kVariableNameLength = 8;

// Types are those of the cell columns: 0 and 5 integers, 1 and 2 reals, 3 dates.
struct ScriptVar {
  ColumnType type = ColumnType::kCurrency;
  double real = 0.0;
  int16_t integer = 0;
  CalDate date = kEmptyDate;
  std::string name;

  bool IsInteger() const { return type == ColumnType::kShortInt || type == ColumnType::kThreeDigit; }
  bool IsReal() const { return type == ColumnType::kCurrency || type == ColumnType::kPercent; }
  bool IsDate() const { return type == ColumnType::kDate; }
  // Makes the variable a date holding `d`, or a real (type 1 unless it is a percent) or an
  // integer holding `v` by its type.
  void SetDate(const CalDate& d);
  void SetNumber(double v);
  void MakeDate();  // a date holding 1 January 1900
  void MakeReal();  // type 1 (a percent stays a percent)
};

// The 16-bit value of a number: rounded, and the empty mark when it does not fit.
int16_t ToScriptInteger(double v);
// A rounded int of a value in range, or `fallback` (no undefined conversion).
int RoundedOr(double v, int fallback);

// Where "Too many variables" goes (the run's error log).
using ScriptErrorSink = std::function<void(std::string_view)>;

class VariableTable {
 public:
  VariableTable();
  // The number of the variable of that name (created when new), or 0 for a name that is
  // no variable name or a table that is full ("Too many variables" is then logged).
  int FindOrCreate(std::string_view name, const ScriptErrorSink& log);
  // The number of an existing variable, or 0. `name` is upper case and cut already.
  int Find(std::string_view name) const;
  ScriptVar* At(int number);
  const ScriptVar* At(int number) const;
  int Count() const { return count_; }
  // The variable TODAY_ again as the only one.
  void Reset();

 private:
  std::array<ScriptVar, kMaxVariables> vars_;
  int count_ = 0;
};

// A name as variables are named: cut to 8 and upper-cased; empty when it is not a valid
// name (a "." anywhere, a bad first character or a bad character).
std::string VariableName(std::string_view text);

}  // namespace kvx
