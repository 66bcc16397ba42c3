// The investment screen's calculation on the worksheet: the frame's preparation (flags
// reset, computed cells emptied, streams checked and put on their schedules), the choice
// of what to solve, the defaults of the rates line, the solve on the screen's own present
// value problem and the answers written back as computed cells. Nothing here touches the
// console; everything shown goes through the reporter.
#pragma once
#include "investment/investment_sheet.h"
#include "investment/investment_solve.h"
#include "life/life_contingency.h"

namespace kvx {

inline constexpr std::string_view kInvOutOfOrder =
    "Your dates are out of order. (Check setting for Yr to divide century)";

// The cell the cursor stood on when Enter was pressed (column 0: none).
struct InvCursor {
  ColumnId column = 0;
  int line = 0;
};

// Starts the calculation and prepares the lines: a stream's From must come before its
// Through, and a Through off the stream's schedule moves back onto it (state Default).
// Fills `sheet` with the lines as they then stand. False when it stopped.
bool PrepareInvestment(InvSheet& sheet);

// What an actuarial calculation adds to the problem.
struct InvActuarial {
  const LifeContingency* life = nullptr;
  double podAmount = 0;  // paid out on death when positive
  CalDate podLimit = kEmptyDate;
  bool podSought = false;
};

// Gives the empty inflation rate (0) and constant-dollars date (today) their defaults,
// builds the problem, solves and writes the answers back. False when it stopped.
bool SolveInvestmentSheet(InvSheet& sheet, InvSolve what, const InvActuarial& actuarial, InvAnswer& answer);

// The plain calculation (C, F9) and the one Enter runs, which also moves the cursor on
// from `at`. False when it stopped.
bool CalculateInvestment(bool enter, const InvCursor& at = {});

}  // namespace kvx
