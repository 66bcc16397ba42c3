// The investment screen's actuarial calculation (Ctrl-A): every deposit and withdrawal
// weighted by the chance that it is paid, under the life code of its line, and an amount
// payable on death that counts as a withdrawal when positive and a deposit when not. With
// every payment settled and the rate given only the POD amount can be sought; otherwise
// exactly one value may be missing in all. The dialog asks for the birth dates and tables;
// the solve is the plain one on the weighted problem.
#pragma once
#include <string_view>

namespace kvx {

inline constexpr std::string_view kInvOnlyPod =
    "No unknowns on screen. Proceed only to evaluate a POD amount (or press <Esc>).";

struct InvPodResult {
  bool shown = false;   // the calculation ran through: its "On death" line may be shown
  double amount = 0;    // the POD amount, positive when paid out
  bool sought = false;  // it was the unknown
};

InvPodResult CalculateInvestmentActuarial();

}  // namespace kvx
