/*
 * Redraws the current worksheet in layers: the screen, its present blocks, then the status line on
 * top. While an example runs, its overlay takes the place of the usual settings line and memory
 * display.
 */
#include "shell/status_line.h"

#include <string>

#include "examples/worked_examples.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "worksheet/cell_draw.h"
#include "worksheet/screen_entry.h"
#include "windows/status_line.h"

namespace kvx {

void DrawStatusLine() {
  // An example's explanation and its own status line stand over every repaint.
  if (ExampleRunning()) return DrawExampleOverlay();
  const CellOps& ops = TheCellOps();
  // Both cell hooks are optional; without settingsLine the line is still drawn, with empty text.
  ShowStatus(ops.settingsLine != nullptr ? ops.settingsLine() : std::string());
  if (ops.showMemory != nullptr) ops.showMemory();
}

void RefreshDisplay() {
  const ScreenKind screen = TheCursor().screen;
  PaintScreen(screen, VariantOn(screen));
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b)
    if (BlockInfo(b).present) RedrawBlock(b);
  DrawStatusLine();
}

}  // namespace kvx
