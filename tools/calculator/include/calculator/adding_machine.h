// The pop-up calculator without its window: an adding machine that works on a running
// result (the accumulator), keeps the tape of what was keyed and computed, knows dates
// (a date plus days is a date, a date less a date is a number of days) and stores into a
// one-value memory. Each finished entry (the typed text and the key that ended it) is one
// step; the window only draws the tape and reads the entries.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "fincore/caldate.h"

namespace kvx {

// The accumulator, the memory and the operand: a number, or a date as its day number.
struct CalcValue {
  double value = 0.0;
  bool isDate = false;
  friend bool operator==(const CalcValue&, const CalcValue&) = default;
};

inline constexpr int kCalcEntryWidth = 12;  // digits, "." and a closing "%"
inline constexpr int kTapeRows = 11;
inline constexpr std::string_view kCalcError = "     ERROR";
inline constexpr std::string_view kCalcOverflow = "    OVERFLOW";

// The 12 characters of a value: a date as its date text and 4 blanks (a day number outside
// 1..70000 is shown as the number it is), a number in the memory's number form.
std::string CalcValueText(const CalcValue& v);
// "  =" and the value: the result line of the tape.
std::string ResultLine(const CalcValue& v);
// What opens an entry line for the pending operator: three blanks for "=", " ÷ " for "/"
// (the CP437 division sign), else the operator between two blanks.
std::string OperatorEcho(char op);

class AddingMachine {
 public:
  // The tape starts with an empty line, the accumulator as a result line when it is not 0,
  // and the first entry line (three blanks).
  AddingMachine(CalcValue accumulator, CalcValue memory);

  // One finished entry. `typed` is what was keyed (digits, ".", a closing "%"); `key` is
  // what ended it: + - * / ^ x X, = (also Enter), % (the text then ends in "%"), or M, R
  // and T (store, recall, today), which take no typed text.
  void Enter(std::string_view typed, char key, const CalDate& today);

  // The last kTapeRows lines; the last one is the open entry line (its echo only).
  const std::vector<std::string>& Tape() const { return tape_; }
  const CalcValue& Accumulator() const { return accumulator_; }
  const CalcValue& Memory() const { return memory_; }
  char Pending() const { return pending_; }

 private:
  bool Operand(std::string_view typed, char op, CalcValue& operand) const;
  void Apply(const CalcValue& operand, char op);
  void Power(double exponent);
  void Write(std::string line);
  void OpenEntryLine();

  CalcValue accumulator_, memory_;
  char pending_ = '=';
  std::vector<std::string> tape_;
};

}  // namespace kvx
