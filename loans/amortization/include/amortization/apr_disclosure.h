// The truth-in-lending report of the amortization screen: Ctrl-A (or the "Calc" menu)
// asks for the points, the other closing costs, an extra cost each payment and the
// destination, then shows the four boxes and the payment lines in a window, sending them
// to the printer or a word-processor file as well when asked. The screen's payment and
// APR cells are never changed by the report: its APR, with the costs and the extra cost,
// is the report's own. The points typed in the dialog stay in the Pts cell (and the
// screen's APR follows them).
#pragma once
#include <optional>
#include <string_view>

#include "amortization/amz_loan.h"
#include "amortization/apr_options_dialog.h"

namespace kvx {

inline constexpr std::string_view kAprPositiveAmountMessage = "Loan amount must be positive to compute APR.";
inline constexpr std::string_view kAprNotConvergedMessage = "APR computation did not converge.";
inline constexpr std::string_view kAprReturnText = "  Any key to return...";
inline constexpr std::string_view kAprSentToPrinterText = "  APR Disclosure sent to printer.";
inline constexpr std::string_view kAprSentToFileText = "  APR Disclosure sent to file ";

// Ctrl-A on the amortization screen: the screen is calculated (code 16) and the report
// follows the calculation; a calculation that cannot run says why and there is no report.
void APRDisclosure();

// The report of the loan on the screen as it stands: the dialog, then WriteDisclosure.
// The amortization screen's code 16 calls it after its calculation.
void DisclosureOfScreen();

// The report of `loan` to the options' destination and the report window, which waits
// for a key. False when it did not come out (its message was shown).
bool WriteDisclosure(const AmzLoan& loan, const AprOptions& options);

// CALC A in a script: the amortization screen is calculated (code 16) and the report's
// figures found with no dialog and no window (no closing costs, no extra cost, the points
// of the Pts cell). True when the report's APR was found; the calculation flags say why
// not otherwise (one message, the stop flag set).
bool ScriptedAprDisclosure();
// The APR of the last scripted report, in percent (15.5818 for 15.5818 %): the single
// result a script reads back under column 74.
std::optional<double> ScriptedDisclosureApr();

// Fills the amortization screen's code-16 hook.
void WireAprDisclosure();

}  // namespace kvx
