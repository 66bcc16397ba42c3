// The rows of the computational settings dialog: labels, help topics and help texts.
#include "settings_ui/computational_dialog.h"

namespace kvx {

namespace {

// ShowHelp starts two rows under the divider and stops above the bottom border. With this dialog's
// divider on row 15 and border on row 23 that is rows 17 to 22, so six lines fit and a seventh
// would be dropped.
constexpr std::string_view kCenturyHelp[] = {
    "In entered dates, years below this number",
    "are interpreted as being in the 21st",
    "century, while years above are considered",
    "to be in the 20th century.",
};
// ComputationalValueText shows the two letter choices as CAN and DAY.
constexpr std::string_view kPerYearHelp[] = {
    "In the Present Value screen, this number",
    "controls the way APR is related to Rate.",
    "Permitted values are:",
    "   1, 2, 3, 4, 6, 12, 24, 26 or 52.",
    "Letter C=Canadian mortgages.  D=Daily.",
    "These two settings affect all screens.",
};
// ANN and CNT must match what ComputationalValueText shows. The keys A and C choose them in
// ColaMonthAfterKey, which the text does not mention.
constexpr std::string_view kColaHelp[] = {
    "In the Present Value Screen, in which",
    "month are payments with COLA incremented?",
    "ANN = Anniversary month (taken from first",
    "payment date).",
    "CNT = continuous: increment is gradual, a",
    "little bit with each payment.",
};
// MayEnd asks about USA together with Canadian or daily compounding, because under that rule
// unpaid interest earns no interest.
constexpr std::string_view kInterestOnHelp[] = {
    "ACT=Actuarial standard.  Interest and",
    "principal are on an equal footing.",
    "USA=American rule. If any regular payment",
    "doesn't cover interest for the preceding",
    "period, separate tally is kept of short-",
    "fall, and no interest accrues on that.",
};
// Under 5/0 a full year counts as 365/360, so a stated 7.2 percent comes to 7.3 percent: 7.2 / 360
// * 365.
constexpr std::string_view kBasisHelp[] = {
    "Loans are usually computed on a 360-day",
    "basis.  All months are considered to have",
    "30 days, and years are 360 days.   365,",
    "used in savings accounts, is close to a",
    "true calendar.  5/0 means all 365 days",
    "are counted, over a denominator of 360.",
};
constexpr std::string_view kPrepaidHelp[] = {
    "In most loans, interest for the first",
    "partial interest period is prepaid at",
    "settlement. If \"NO\" is specified, all",
    "payments will be made equal, including",
    "the first partial period.",
};
// The value column shows ARR for a zero byte and ADV otherwise.
constexpr std::string_view kPaidHelp[] = {
    "In most loans, interest is paid for the",
    "prior interest period (arrears),",
    "but sometimes a loan is structured with",
    "interest payments for the coming interest",
    "period (advance).",
};
// The value answers the first half of this question: YES means the amount includes the regular
// payment, NO that the payment is added on.
constexpr std::string_view kBalloonHelp[] = {
    "In the Amortization Screen (not the",
    "Mortgage Screen), when balloon payments",
    "come due on regular payment dates, does",
    "the specified balloon amount include the",
    "regular payment, or is the regular",
    "payment added on?",
};
// MayEnd backs up the advice on 365 days, but asks just for the 360 basis; 5/0 passes without a
// question.
constexpr std::string_view kExactHelp[] = {
    "If NO, then a standard approximation will",
    "be used in Chronological, Pres Value, and",
    "Amort Screens.  If YES, computation will",
    "be noticeably slowed, and results will be",
    "\"exact\".  365 DAY MUST ALSO BE SELECTED.",
    "Note:  Exact results are non-standard.",
};
// For twelve payments the weights 12, 11, 10 down to 1 add up to 78, so the first payment carries
// 12/78 of the interest.
constexpr std::string_view kRule78Help[] = {
    "Set this option to YES for Rule of 78",
    "Amortizations.  This is available only in",
    "the Amortization Screen, and with Extra",
    "Options turned OFF.  (Rule of 78 modifies",
    "the way each payment is divided between",
    "interest and principal.)",
};

}  // namespace

// The order here is the row numbering, with the first entry as row 1. The row constants,
// ToggledField and ComputationalValueText use those numbers, so moving an entry means changing
// them too. The middle text is the help topic and may differ from the label, as "Exact Summations"
// does. The table is static, so spans over it stay valid after the call.
const std::array<SettingsRow, kComputationalRows>& ComputationalRows() {
  static const std::array<SettingsRow, kComputationalRows> rows = {{
      {"Year to divide century", "Year", kCenturyHelp},
      {"Default number of pmts per yr", "Default", kPerYearHelp},
      {"Month in which COLA escalates", "Month in which", kColaHelp},
      {"Treatment of interest on interest", "Interest on", kInterestOnHelp},
      {"Basis days per year", "Basis days", kBasisHelp},
      {"1st interest prepaid at settlement", "First interest", kPrepaidHelp},
      {"Interest paid in arrears or advance", "Interest paid", kPaidHelp},
      {"Stated balloon includes regular pmt", "Stated balloon", kBalloonHelp},
      {"Exact method for periodic payments", "Exact Summations", kExactHelp},
      {"Rule of 78 in Amortizations", "Rule of 78", kRule78Help},
  }};
  return rows;
}

}  // namespace kvx
