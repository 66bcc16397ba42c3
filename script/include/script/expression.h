// The two small expression languages of scripts, evaluated from their text each time.
//
// Numeric: operands joined by + - * /, multiplication and division folded first, left to
// right; an operand is a number (thousands commas allowed), a variable, a part of a date
// variable (NAME.D, NAME.M, NAME.Y: day, month, year minus 1900), RANDOM, or a bracketed
// expression. An unknown name or unreadable number is the empty mark, which every
// operator carries on; division by almost nothing, and any result beyond +-1.7E38, is the
// error value. A blank operand is 0.
//
// Date: a literal day,month,year, or a date variable moved by days, months and years
// (D+30, D-0,6, D+0,0,1.5).
//
// Texts are read up to 80 characters and an unbalanced "(" ends at the text's end, so no
// evaluation reads past its text or recurses without bound.
#pragma once
#include <string_view>

#include "fincore/caldate.h"
#include "script/script_vars.h"

namespace kvx {

inline constexpr size_t kExpressionLength = 80;

double EvaluateOperand(std::string_view text, const VariableTable& vars);
double EvaluateExpression(std::string_view text, const VariableTable& vars);
// `date` holds the target's value on entry (1 January 1900 when the target is no date).
// True when the text is a date expression that gave a valid date, left in `date`.
bool EvaluateDateExpression(std::string_view text, CalDate& date, const VariableTable& vars);

// A number in [0, 1).
double ScriptRandom();

}  // namespace kvx
