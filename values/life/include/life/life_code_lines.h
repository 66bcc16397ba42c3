// The life codes typed on the payment lines while the actuarial dialog is open. The dialog
// covers the middle of the screen and leaves its outer columns free: the letter of each
// visible single-payment line stands in the left edge column on the line's row, that of
// each periodic line in the right edge column. Up from the dialog's first field moves the
// cursor onto the letters; Up and Down go from line to line, Left and Right to the other
// side, a letter of "NLD12EB" (either case) sets the line's mark, and Tab, Enter or Down
// past the last line go back to the fields (Esc cancels the dialog). Only the lines in
// view carry letters: the blocks cannot scroll under an open dialog.
#pragma once
#include <vector>

#include "console/cell_buffer.h"
#include "console/key.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct ActuarialDialogHost;

// One letter beside one line, and the screen cell it covers.
struct LifeCodeSpot {
  BlockId block = 0;
  int line = 0;
  int row = 0;
  int col = 0;
  ScreenCell under;
};

class LifeCodeLines {
 public:
  // Draws the letters of the screen's visible payment lines (nothing without a console).
  explicit LifeCodeLines(ScreenKind screen);
  // Puts back the cells the letters covered.
  ~LifeCodeLines();
  LifeCodeLines(const LifeCodeLines&) = delete;
  LifeCodeLines& operator=(const LifeCodeLines&) = delete;

  // Makes the host hand its line keys here; the host's spouse flag then follows the codes
  // typed, so that the spouse's birth date is asked for and the spouse's table loaded.
  void Attach(ActuarialDialogHost& host);
  const std::vector<LifeCodeSpot>& Spots() const { return spots_; }

  // The loop over the lines, entered with the key that left the fields; gives back the key
  // that returns to them.
  KeyCode Edit(KeyCode entry);

 private:
  void Draw(size_t spot, bool current) const;
  size_t Across(size_t from) const;  // the nearest spot on the other side
  ScreenKind screen_;
  std::vector<LifeCodeSpot> spots_;  // the left side top to bottom, then the right side
  ActuarialDialogHost* host_ = nullptr;
};

// Whether any payment line of the screen (in view or not) is marked "1", "2", "E" or "B".
bool ScreenUsesSpouseCodes(ScreenKind screen);

}  // namespace kvx
