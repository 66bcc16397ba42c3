// The present value worksheet the terminal tests type: 1,000 on 1/1/27; 100 a month from
// 2/1/26 through 1/1/31 rising 3 % a year; valued as of 1/1/26 at a 5 % yield.
#pragma once
#include "terminal_harness.h"
#include "xterm_keys.h"

namespace kvx {

// Types it on the present value screen already shown and calculates; true once the
// present value 6,578.03 stands on row 20.
inline bool TypeAndCalculatePresentValue(TerminalSession& t) {
  t.Send("1/1/27\r1000\r");
  t.Send(xterm::kCtrlRight);
  t.Send("2/1/26\r1/1/31\r\r100\t3\r");  // PerYr keeps its 12; Tab to COLA%
  t.Settle();
  t.Send(xterm::kCtrlRight);
  t.Send("1/1/26\t\t\t5");
  t.Settle();
  t.Send("c");
  if (!t.WaitForText(20, "6,578.03")) return false;
  t.Settle();
  return true;
}

}  // namespace kvx
