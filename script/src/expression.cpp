/*
 * Turns the text of number and date expressions into values, looking names up in the variable
 * table. A number expression is split into operands and operators, with each parenthesis evaluated
 * by recursion, and then folded by precedence. The empty and error marks travel through this as
 * ordinary doubles, so a failure shows in the result and nothing is thrown. A date expression is
 * either a literal with two commas or a date variable moved by days, then months, then years, and
 * its amounts are read by the same operand code.
 */
#include "script/expression.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>

#include "fincore/day_count.h"
#include "fincore/dates.h"
#include "fincore/schedule.h"
#include "script/script_lexer.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// A divisor smaller than this counts as zero.
constexpr double kTiny = 1e-30;
constexpr double kLargest = 1.7E38;

bool OperandChar(char c) {
  return c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}
bool Operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Infinity, NaN and anything beyond 1.7E38 become the error mark, so later steps need to test for
// one value only.
double Checked(double v) {
  if (!std::isfinite(v) || std::fabs(v) > kLargest) return kScriptError;
  return v;
}

// A number written correctly but too large for a double (1E400).
bool Overflows(std::string_view text) {
  // strtod needs a terminated string and a view has none, so the text is copied into a zeroed
  // buffer with one character to spare. The text must already be cut to kExpressionLength.
  std::array<char, kExpressionLength + 1> buf{};
  for (size_t i = 0; i < text.size(); ++i) buf[i] = text[i];
  char* end = nullptr;
  // strtod sets errno but never clears it, so an old ERANGE would be taken for this number's.
  errno = 0;
  const double v = std::strtod(buf.data(), &end);
  // ERANGE is also allowed for a number too small, and the size test tells them apart: 1E400 comes
  // back huge, 1E-400 near zero.
  return end == buf.data() + text.size() && errno == ERANGE && std::fabs(v) > 1.0;
}

double Apply(double a, char op, double b) {
  // The order decides which mark wins. Empty comes before everything, so empty / 0 is empty while
  // 5 / 0 is an error.
  if (a == kScriptEmpty || b == kScriptEmpty) return kScriptEmpty;
  if (op == '/' && std::fabs(b) < kTiny) return kScriptError;
  if (a == kScriptError || b == kScriptError) return kScriptError;
  switch (op) {
    case '*': return Checked(a * b);
    case '/': return Checked(a / b);
    case '+': return Checked(a + b);
    default: return Checked(a - b);
  }
}

// The value of a date variable: a part, or its day serial under the basis in force.
double DateValue(const CalDate& d, char part) {
  // With no part, or a letter other than D, M or Y, the value is the day serial, which makes the
  // difference of two dates a number of days. The year is the stored one, in which 100 is added
  // for the later century.
  if (!ValidMonth(d)) return kScriptEmpty;
  switch (part) {
    case 'D': return d.day;
    case 'M': return d.month;
    case 'Y': return d.year;
    default: return BasisDaySerial(d, ConventionsInForce());
  }
}

// Fills two lists in which ops[i] stands between x[i] and x[i+1]. For 2+3*4 they are 2, 3, 4 and
// +, *; the product is folded first, leaving 2, 12 and +, then the sum gives 14.
double Evaluate(std::string_view s, const VariableTable& vars) {
  // Every operand but the last uses at least one character and is followed by an operator, so a
  // text within the length limit cannot fill these arrays.
  std::array<double, kExpressionLength + 2> x{};
  std::array<char, kExpressionLength + 2> ops{};
  int k = 0;
  size_t i = 0;
  const size_t n = s.size();
  for (;;) {
    double value;
    if (i < n && s[i] == '(') {
      int depth = 1;
      size_t j = i + 1;
      while (j < n && depth > 0) {
        if (s[j] == '(') ++depth;
        else if (s[j] == ')') --depth;
        ++j;
      }
      // A parenthesis that is never closed runs to the end of the text, so "(2+3" gives 5.
      value = Evaluate(s.substr(i + 1, (depth == 0 ? j - 1 : n) - (i + 1)), vars);
      i = j;
    } else {
      // The operand starts at the current character, whatever it is.
      size_t j = i < n ? i + 1 : i;
      while (j < n && OperandChar(s[j])) ++j;
      // Since the first character is taken unseen, a sign after an operator belongs to its number:
      // 3*-5 gives -15. After a trailing operator the operand is empty and counts as 0.
      value = EvaluateOperand(s.substr(i, j - i), vars);
      i = j;
    }
    x[static_cast<size_t>(k++)] = value;
    while (i < n && !Operator(s[i])) ++i;
    if (i >= n) break;
    ops[static_cast<size_t>(k - 1)] = s[i++];
  }
  // Multiplication and division folded in place, then the sums from the left.
  int count = k;
  // `p` stays put after a fold, so the next operator is applied to the new value: 12/3*2 becomes
  // 4*2, then 8.
  for (int p = 0; p < count - 1;) {
    const char op = ops[static_cast<size_t>(p)];
    if (op != '*' && op != '/') {
      ++p;
      continue;
    }
    x[static_cast<size_t>(p)] = Apply(x[static_cast<size_t>(p)], op, x[static_cast<size_t>(p + 1)]);
    // Closes the gap left by the fold, moving both lists down together so that each operator still
    // stands between its own two operands.
    for (int q = p + 1; q < count - 1; ++q) {
      x[static_cast<size_t>(q)] = x[static_cast<size_t>(q + 1)];
      ops[static_cast<size_t>(q - 1)] = ops[static_cast<size_t>(q)];
    }
    --count;
  }
  double r = x[0];
  for (int p = 0; p < count - 1; ++p) r = Apply(r, ops[static_cast<size_t>(p)], x[static_cast<size_t>(p + 1)]);
  return r;
}

}  // namespace

double ScriptRandom() {
  // Seeded once and shared by all calls, so successive values continue one sequence; the result
  // can be 0 but is meant to stay below 1.
  static std::mt19937_64 generator{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

double EvaluateOperand(std::string_view text, const VariableTable& vars) {
  text = text.substr(0, std::min(text.size(), kExpressionLength));
  // A missing operand is 0 and not empty, which lets a date expression leave out its months or
  // years.
  if (text.empty()) return 0.0;
  const char first = text[0];
  if (first == '-' || first == '.' || (first >= '0' && first <= '9')) {
    const ParsedNumber p = ParseNumber(text);
    if (p.ok) return Checked(p.value);
    // Text that is no number gives the empty mark, but a well-formed one too large for a double
    // gives the error mark.
    return Overflows(text) ? kScriptError : kScriptEmpty;
  }
  // The name is cut to 8; a "." beyond the cut keeps its suffix after the cut name.
  std::array<char, kExpressionLength + kVariableNameLength> ref{};
  size_t len = 0;
  const size_t dot = text.find('.');
  const std::string_view namePart = text.substr(0, dot == std::string_view::npos ? text.size() : dot);
  const std::string_view suffix = dot == std::string_view::npos ? std::string_view() : text.substr(dot);
  for (char c : namePart.substr(0, std::min(namePart.size(), size_t{kVariableNameLength})))
    ref[len++] = c;
  for (char c : suffix) ref[len++] = c;
  // The table is searched by upper-case names, so lower case is raised here and "due.m" finds DUE.
  for (size_t i = 0; i < len; ++i)
    if (ref[i] >= 'a' && ref[i] <= 'z') ref[i] = static_cast<char>(ref[i] - 'a' + 'A');
  std::string_view name(ref.data(), len);
  char part = 0;
  // A part is recognised only as a single letter after the dot: DUE.M asks for the month of DUE.
  // DUE.MM keeps its dot, matches no variable and comes out empty.
  if (len >= 2 && name[len - 2] == '.') {
    part = name[len - 1];
    name = name.substr(0, len - 2);
  }
  const ScriptVar* v = vars.At(vars.Find(name));
  // RANDOM is tried only after the lookup fails, so a variable of that name takes precedence.
  if (v == nullptr) return name == "RANDOM" ? ScriptRandom() : kScriptEmpty;
  if (v->IsInteger()) return v->integer;
  if (v->IsReal()) return v->real;
  if (v->IsDate()) return DateValue(v->date, part);
  return kScriptEmpty;
}

double EvaluateExpression(std::string_view text, const VariableTable& vars) {
  text = text.substr(0, std::min(text.size(), kExpressionLength));
  double r;
  // A leading minus becomes a subtraction from 0, so "-5+3" is worked as "0-5+3" and gives -2. The
  // buffer has room for the added character.
  if (!text.empty() && text[0] == '-') {
    std::array<char, kExpressionLength + 1> buf{};
    buf[0] = '0';
    for (size_t i = 0; i < text.size(); ++i) buf[i + 1] = text[i];
    r = Evaluate(std::string_view(buf.data(), text.size() + 1), vars);
  } else {
    r = Evaluate(text, vars);
  }
  return r;
}

namespace {

// Skips to the next character that can begin an amount; a "-" there makes it negative.
ScriptToken NextAmount(std::string_view text, size_t pos, bool& negative) {
  negative = false;
  auto begins = [](char c) {
    return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
  };
  while (pos < text.size() && !begins(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  return NextToken(text, pos);
}

bool IsDateVariable(const VariableTable& vars, std::string_view token) {
  const ScriptVar* v = vars.At(vars.Find(token));
  return v != nullptr && v->IsDate();
}

bool InRange(const CalDate& d) { return ValidMonth(d) && d.day >= 1 && d.day <= DaysInMonth(d); }

// The caller guarantees exactly two commas. Parts are read as day, month, year, and each may be a
// variable; a part that is out of range or blank keeps what `d` already held.
bool Literal(std::string_view text, CalDate& d, const VariableTable& vars) {
  const size_t c1 = text.find(','), c2 = text.find(',', c1 + 1);
  const int day = RoundedOr(EvaluateOperand(text.substr(0, c1), vars), 0);
  const int month = RoundedOr(EvaluateOperand(text.substr(c1 + 1, c2 - c1 - 1), vars), 0);
  const std::string_view yearText = text.substr(c2 + 1);
  if (day >= 1 && day <= 31) d.day = static_cast<uint8_t>(day);
  if (month >= 1 && month <= 12) d.month = static_cast<uint8_t>(month);
  if (!yearText.empty()) {
    const double y = EvaluateOperand(yearText, vars);
    if (IsPresent(y) && std::fabs(y) < 2.0e9) {
      // Only the last two digits count, and those below the century year fall in the later
      // century. With a century year of 50, 2049 gives 49 and is stored as 149, while 1975 is
      // stored as 75.
      int year = static_cast<int>(std::lround(y)) % 100;
      if (year < 0) year += 100;
      if (year < SettingsInForce().centuryYear) year += 100;
      d.year = static_cast<uint8_t>(year);
    }
  }
  return InRange(d);
}

}  // namespace

bool EvaluateDateExpression(std::string_view text, CalDate& d, const VariableTable& vars) {
  text = text.substr(0, std::min(text.size(), kExpressionLength));
  size_t commas = 0;
  for (char c : text) commas += c == ',';
  if (commas == 2 && text.find_first_of("+-") == std::string_view::npos) return Literal(text, d, vars);

  const ScriptToken first = NextToken(text, 0);
  if (!IsDateVariable(vars, first.text)) return false;
  // Works on a copy, so the variable is never moved and `d` is set only when the whole expression
  // succeeds.
  CalDate result = vars.At(vars.Find(first.text))->date;
  if (!ValidMonth(result)) return false;
  const size_t signAt = text.find_first_of("+-", first.end);
  if (signAt == std::string_view::npos) {
    d = result;
    return true;
  }
  const bool minus = text[signAt] == '-';
  const ScriptToken daysToken = NextToken(text, signAt + 1);
  if (IsDateVariable(vars, daysToken.text)) return false;  // a difference of two dates is a number
  const double days = EvaluateOperand(daysToken.text, vars);
  // Days move before months, and the order matters: 15 January plus 20 days and 1 month is 4
  // February, then 4 March.
  if (IsPresent(days) && RoundedOr(days, 0) != 0) AddDays(result, (minus ? -1 : 1) * RoundedOr(days, 0));
  bool negative = false;
  const ScriptToken monthsToken = NextAmount(text, daysToken.end, negative);
  const double months = EvaluateOperand(monthsToken.text, vars);
  if (IsPresent(months) && RoundedOr(months, 0) != 0 && ValidMonth(result)) {
    // The sign after the variable turns every amount, and an amount's own minus turns it back:
    // after "-", a months amount of -2 moves 2 months forward.
    const int n = RoundedOr(months, 0) * ((minus != negative) ? -1 : 1);
    CalDate moved = result;
    AddPeriods(result, moved, 12, n);
    result = moved;
  }
  const ScriptToken yearsToken = NextAmount(text, monthsToken.end, negative);
  const double years = EvaluateOperand(yearsToken.text, vars);
  // Tested before AddYears is called, so a huge amount is refused without being worked out.
  if (IsPresent(years) && std::fabs(years) > 128.0) return false;  // beyond the dates anyway
  // Years are passed on unrounded, unlike the days and months above.
  if (IsPresent(years) && years != 0.0 && ValidMonth(result))
    AddYears(result, (minus != negative) ? -years : years, ConventionsInForce());
  if (!InRange(result)) return false;
  d = result;
  return true;
}

}  // namespace kvx
