// The word over a screen's rate column that says in which form its rates are typed and
// shown: a loan rate, or a daily or Canadian rate when the compounding setting says so.
#pragma once
#include <string>

#include "worksheet/catalogue.h"

namespace kvx {

struct RateLabelPlace {
  std::string text;  // empty for a screen without the label
  int row = 0, column = 0;
};
RateLabelPlace RateKindLabelText(ScreenKind screen);
// Draws the label on the screen being shown.
void RateKindLabel(ScreenKind screen);

}  // namespace kvx
