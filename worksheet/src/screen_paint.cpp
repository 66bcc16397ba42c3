#include "worksheet/screen_paint.h"

#include "console/console.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue_frame.h"
#include "worksheet/cell_draw.h"
#include "worksheet/line_ops.h"
#include "windows/menu_bar.h"
#include "worksheet/settings_line.h"

namespace kvx {

void PaintWorksheetScreen(ScreenKind screen, bool variant) {
  SetVariant(screen, variant);
  // A running script keeps its own screen; KV_SCREEN shows a worksheet with the flag off.
  if (!HasConsole() || ScriptRunning()) return;
  CellBuffer& buffer = TheConsole().Buffer();
  const bool colour = ColorDisplay();
  PaintScreenFrame(buffer, screen, colour, variant);
  DrawMenuBar(buffer, colour);
  const ScreenRecord& rec = ScreenInfo(screen);
  buffer.PutText(1, rec.titleColumn, rec.title, rec.titleLook.Pick(colour));
  SetDrawnScreen(screen);
  // The frame was drawn over the old scroll bars: they are drawn anew with the blocks.
  ForgetBlockScrollBars();
  EnsureFixedLines(screen);
  RedisplayScreen(screen);
  SettingsLine(screen);
}

}  // namespace kvx
