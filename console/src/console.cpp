#include "console/console.h"

#include "console/headless_console.h"

namespace kvx {

namespace {
Console* g_console = nullptr;
}

Console& TheConsole() {
  if (g_console == nullptr) {
    // A program part used before the shell installed a back end (a unit test that did not
    // ask for one) still gets a working screen rather than a crash.
    static HeadlessConsole fallback;
    g_console = &fallback;
  }
  return *g_console;
}

void Console::NoteEvent(const InputEvent& e) {
  if (e.kind != InputEvent::Kind::kKey && e.kind != InputEvent::Kind::kMouse) return;
  shiftByte_ = static_cast<uint8_t>((shiftByte_ & kInsertBit) | (e.shift & ~kInsertBit));
  if (e.kind == InputEvent::Kind::kKey && e.key == KeyCode{0, scan::kIns}) shiftByte_ ^= kInsertBit;
  if (e.kind == InputEvent::Kind::kMouse) {
    mouseRow_ = e.mouse.row;
    mouseCol_ = e.mouse.col;
    heldButton_ = e.mouse.pressed ? e.mouse.button : MouseButton::kNone;
  }
}

Console* InstallConsole(Console* console) {
  Console* old = g_console;
  g_console = console;
  return old;
}

bool HasConsole() { return g_console != nullptr; }

}  // namespace kvx
