#include "calculator/adding_machine.h"

#include <cmath>
#include <utility>

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "text/text_format.h"
#include "worksheet/clipboard.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr double kPercentFactor = 0.01;
constexpr double kOverflowLimit = 1e19;
// A divisor or a power's base at most this small counts as zero.
constexpr double kDivisionGuard = 1e-30;
constexpr double kExponentLimit = 70.0;
constexpr double kUnderflowResult = 1e-32;
constexpr char kDivisionSign = '\xF6';

bool AddOrSubtract(char op) { return op == '+' || op == '-'; }

bool ShowsAsDate(const CalcValue& v) {
  return v.isDate && v.value >= 1.0 && v.value <= static_cast<double>(kLastJulian);
}

}  // namespace

std::string CalcValueText(const CalcValue& v) {
  if (ShowsAsDate(v)) {
    CalDate date;
    FromJulian(static_cast<int32_t>(v.value), date);
    return DateText(date, DateSeparator()) + Blanks(4);
  }
  return MemoryNumberText(v.value);
}

std::string ResultLine(const CalcValue& v) { return "  =" + CalcValueText(v); }

std::string OperatorEcho(char op) {
  if (op == '=') return "   ";
  return std::string{' ', op == '/' ? kDivisionSign : op, ' '};
}

AddingMachine::AddingMachine(CalcValue accumulator, CalcValue memory)
    : accumulator_(accumulator), memory_(memory) {
  tape_.emplace_back();
  if (accumulator_.value != 0.0) {
    // A day number no date can have is a number from the start.
    if (!ShowsAsDate(accumulator_)) accumulator_.isDate = false;
    tape_.push_back(ResultLine(accumulator_));
  }
  tape_.push_back(OperatorEcho(pending_));
}

void AddingMachine::Enter(std::string_view typed, char key, const CalDate& today) {
  std::string& line = tape_.back();
  switch (key) {
    case 'M':
      // Storing a 0 would only empty the memory by accident.
      if (accumulator_.value != 0.0) memory_ = accumulator_;
      return;
    case 'R':
      line += CalcValueText(memory_);
      Apply(memory_, '=');
      return;
    case 'T':
      line += DateText(today, DateSeparator());
      accumulator_ = CalcValue{static_cast<double>(Julian(today)), true};
      pending_ = '=';
      OpenEntryLine();
      return;
    default: break;
  }
  const char op = key == '%' ? '=' : key == 'X' ? 'x' : key;
  if (typed.empty()) {
    // An operator keyed alone corrects the one before it.
    pending_ = op;
    line = OperatorEcho(op);
    return;
  }
  line += typed;
  CalcValue operand;
  if (!Operand(typed, op, operand)) {
    pending_ = op;
    OpenEntryLine();
    return;
  }
  Apply(operand, op);
}

bool AddingMachine::Operand(std::string_view typed, char op, CalcValue& operand) const {
  if (typed.back() == '%') {
    const ParsedNumber n = ParseNumber(typed.substr(0, typed.size() - 1));
    if (!n.ok) return false;
    operand = CalcValue{n.value * kPercentFactor, false};
    // 200 + 5% adds 10: a percent added or taken off is a percent of the running result.
    if (AddOrSubtract(pending_)) operand.value *= accumulator_.value;
    return true;
  }
  const ParsedNumber n = ParseNumber(typed);
  if (n.ok) {
    operand = CalcValue{n.value, false};
    return true;
  }
  // Dates are keyed month.day.year, and only make sense added or taken off.
  if ((AddOrSubtract(pending_) || AddOrSubtract(op)) && CountChar(typed, '.') == 2) {
    CalDate date;
    if (ParseDate(typed, date, SettingsInForce().centuryYear) && ValidMonth(date)) {
      operand = CalcValue{static_cast<double>(Julian(date)), true};
      return true;
    }
  }
  return false;
}

void AddingMachine::Apply(const CalcValue& operand, char op) {
  CalcValue& acc = accumulator_;
  switch (pending_) {
    case '=': acc = operand; break;
    case '+':
      acc.value += operand.value;
      acc.isDate = acc.isDate != operand.isDate;  // date + days is a date, date + date is not
      break;
    case '-':
      acc.value -= operand.value;
      acc.isDate = acc.isDate && !operand.isDate;  // date - date is a number of days
      break;
    case '*':
    case 'x': acc = CalcValue{acc.value * operand.value, false}; break;
    case '/':
      if (std::fabs(operand.value) <= kDivisionGuard) Write(std::string(kCalcError));
      else acc = CalcValue{acc.value / operand.value, false};
      break;
    case '^': Power(operand.value); break;
    default: break;
  }
  // Also catches what is not a number at all: nothing on the tape reads "inf" or "nan".
  if (!(std::fabs(acc.value) <= kOverflowLimit)) {
    Write(std::string(kCalcOverflow));
    acc = CalcValue{};
  }
  if (!ShowsAsDate(acc)) acc.isDate = false;
  if (pending_ != '=') Write(ResultLine(acc));
  pending_ = op;
  OpenEntryLine();
}

void AddingMachine::Power(double exponent) {
  CalcValue& acc = accumulator_;
  const double base = acc.value;
  if (std::fabs(base) <= kDivisionGuard) {
    if (exponent < 0.0) Write(std::string(kCalcError));  // a division by zero in disguise
    else acc = CalcValue{exponent == 0.0 ? 1.0 : 0.0, false};
    return;
  }
  const bool whole = exponent == std::floor(exponent);
  if (base < 0.0 && !whole) {
    Write(std::string(kCalcError));  // no real root of a negative number
    return;
  }
  const double magnitude = std::log(std::fabs(base)) * exponent;
  if (magnitude > kExponentLimit) {
    Write(std::string(kCalcOverflow));
    return;
  }
  double result = magnitude < -kExponentLimit ? kUnderflowResult : std::pow(std::fabs(base), exponent);
  if (base < 0.0 && std::fmod(exponent, 2.0) != 0.0) result = -result;
  acc = CalcValue{result, false};
}

void AddingMachine::Write(std::string line) {
  tape_.push_back(std::move(line));
  if (static_cast<int>(tape_.size()) > kTapeRows) tape_.erase(tape_.begin());
}

void AddingMachine::OpenEntryLine() { Write(OperatorEcho(pending_)); }

}  // namespace kvx
