// The present value calculation's fixed texts, and the ones built around a line number.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

// \xF3 is a single byte outside ASCII that stands where other text for this condition writes "<=",
// so the string is not valid UTF-8 and whatever displays it must use a matching single-byte
// character set. The space after it is needed: a hex escape takes in every hex digit that follows,
// so "\xF30" would be read as one oversized character.
inline constexpr std::string_view kPvInfiniteMessage =
    "Value of payments that extend forever is infinite if interest rate \xF3 0.";
// Like the other fixed texts, this views a string literal, which lives as long as the program, so
// the view can be kept without copying.
inline constexpr std::string_view kPvTooManyUnknowns = "Too many unknowns.";
inline constexpr std::string_view kPvOneTwoUnknownsLine =
    "Only one line should contain two unknowns in upper blocks.";
inline constexpr std::string_view kPvOneTwoUnknownsRight =
    "Only one line should contain two unknowns in Upper Right block.";
inline constexpr std::string_view kPvRateNotDetermined =
    "Rate is not determined - specify amounts instead of values.";
inline constexpr std::string_view kPvNoDateTargets =
    "Sorry - can't perform date-targeted computations with Life Expectancy Table.";
inline constexpr std::string_view kPvNegativeValue =
    "Inconsistent data: positive amount can never have negative value.";
inline constexpr std::string_view kPvActuarialInsufficient =
    "Insufficient data on screen for an actuarial calculation.";
inline constexpr std::string_view kPvOnlyPod =
    "No payments to value. Proceed only to evaluate a POD amount (or press <Esc>).";
inline constexpr std::string_view kPvAllFilled =
    "All blanks are filled in.  Proceed only to compute an unknown POD amount.";
inline constexpr std::string_view kPvLowerRightDetermined =
    "Warning: value entered at lower right is already determined by data above.";

inline std::string PvLine(std::string_view text, int line) { return std::string(text) + std::to_string(line); }

// Built messages are returned by value, so a caller must keep the std::string itself; a
// string_view of the temporary would dangle.
inline std::string PvAllThreeMessage(int line) {
  return PvLine("To compute present value, enter DATE and AMOUNT but not VALUE in line ", line);
}
inline std::string PvTwoOfThreeMessage(int line) {
  return PvLine("You may specify only 2 of 3 columns in PAYMENT block, line ", line);
}
inline std::string PvOutOfOrderMessage(int line) {
  return PvLine("Your dates are out of order, line ", line) + ". (Check setting for Yr to divide century)";
}
inline std::string PvFromAfterThroughMessage(int line) {
  return PvLine("Your \"From\" date is later than your \"Through\" date, line ", line) + ".";
}
inline std::string PvRateListOrderMessage(int first, int second) {
  return PvLine("Your dates are out of order in Rate List Block, lines ", first) + " and " +
         std::to_string(second) + ".";
}
inline std::string PvAlreadyDeterminedMessage(int line) {
  return PvLine("Warning: value entered in line ", line) + " below is already determined by data above.";
}
inline std::string PvBeyondLifeSpanMessage(int line) {
  std::string n = std::to_string(line);
  // The literal before the number ends without a space, so for a single digit this blank is the
  // separator: 3 gives "payment 3 is".
  if (n.size() < 2) n.insert(0, " ");
  return "Error: date of lump sum payment" + n + " is beyond life span.";
}
inline std::string PvRateNotConvergedMessage(int line) {
  return PvLine("\"Rate\" computation did not converge, line ", line) + ".";
}
inline std::string PvAsOfNotConvergedMessage(int line) {
  return PvLine("\"As of\" computation did not converge, line ", line) + ".";
}
inline std::string PvDateNotConvergedMessage(int line) {
  return PvLine("\"Date\" computation did not converge, line ", line) + ".";
}
inline std::string PvRateTooSmallMessage(int line) {
  return PvLine("Cannot compute date - interest rate too small (line ", line) + ").";
}
inline std::string PvSpecifyDateOrAmountMessage(int line) {
  return PvLine("Specify either date or amount in Single Payments, line ", line);
}
inline std::string PvSpecifyOtherDateMessage(int line) {
  return PvLine("Specify either other date or amount in Periodic Payments, line ", line);
}

}  // namespace kvx
