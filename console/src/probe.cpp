#include "console/probe.h"

#include <cstdio>
#include <string>

#include "console/event_log.h"

namespace kvx {

namespace {

void PaintProbe(CellBuffer& b) {
  b.Clear(0x07);
  b.Fill(1, 1, 1, kScreenCols, ' ', 0x70);
  b.PutText(1, 2, "Kalvix console probe: each key and click is shown below.  Alt-X ends.", 0x70);
  for (const ProbeSample& s : kProbeSamples) {
    char label[4];
    std::snprintf(label, sizeof label, "%02X", s.attr);
    b.PutText(s.row, s.col - 3, label, 0x07);
    b.PutText(s.row, s.col, " Ab ", s.attr);
  }
  b.PutText(kProbeGlyphRow, 2, kProbeGlyphs, 0x07);
  b.PutText(kProbeEventRow, 2, "Last event:", 0x07);
  b.PutText(9, 2, "b: tone   m: mouse motion on/off", 0x07);
}

}  // namespace

int RunConsoleProbe(Console& console) {
  CellBuffer& b = console.Buffer();
  PaintProbe(b);
  bool motion = false;
  unsigned seen = 0;
  console.SetCursorShape(CursorShape::kUnderline);
  for (;;) {
    console.SetCursor(kProbeEventRow, 2);
    console.Flush();
    const InputEvent e = console.ReadEvent();
    // The back end has already repainted the screen after a resize: showing the event
    // would change the very screen a test compares.
    if (e.kind == InputEvent::Kind::kResize) continue;
    if (e.kind == InputEvent::Kind::kKey) {
      if (e.key == KeyCode{0, 45} && (e.shift & kShiftAny) == 0) return 0;  // Alt-X
      if (e.key.ch == 'b' || e.key.ch == 'B') console.Tone(220, 100);
      if (e.key.ch == 'm' || e.key.ch == 'M') console.SetMouseMotion(motion = !motion);
    }
    b.Fill(kProbeEventRow, kProbeEventCol, kProbeEventRow, kScreenCols, ' ', 0x07);
    b.PutText(kProbeEventRow, kProbeEventCol, DescribeEvent(e), 0x0F);
    // The count changes with every event, so even a repeated key gives a new frame.
    char count[32];
    std::snprintf(count, sizeof count, "Events: %u", ++seen);
    b.PutText(kProbeEventRow + 1, 2, count, 0x07);
  }
}

}  // namespace kvx
