// The console: one 80x25 cell buffer, input (keys, mouse, resize), the cursor, the tone
// and the monotonic clock. The terminal back end (ncursesw) and the headless back end
// (tests) implement it; everything above the console layer draws into Buffer() and
// calls Flush() when a frame is complete.
#pragma once
#include <cstdint>
#include <memory>

#include "console/cell_buffer.h"
#include "console/key.h"

namespace kvx {

enum class CursorShape : uint8_t { kHidden, kUnderline, kBlock };

class Console {
 public:
  virtual ~Console() = default;

  CellBuffer& Buffer() { return buffer_; }
  const CellBuffer& Buffer() const { return buffer_; }

  // Pushes the changed cells (and the cursor) to the display.
  virtual void Flush() = 0;
  // Blocks until an event arrives. A closed input gives Esc keys forever on the headless
  // back end and ends the program on the terminal one.
  virtual InputEvent ReadEvent() = 0;
  // True when an event is waiting (the DOS key-waiting test).
  virtual bool EventWaiting() = 0;
  // The event ReadEvent would give next, left waiting; false when none is waiting (or the
  // back end cannot look ahead). A long run watches for Esc this way without eating the
  // answers typed ahead for it.
  virtual bool PeekEvent(InputEvent& event) {
    (void)event;
    return false;
  }
  // Discards every waiting event.
  virtual void DiscardInput() = 0;

  virtual void SetCursor(int row, int col) { cursorRow_ = row, cursorCol_ = col; }
  virtual void SetCursorShape(CursorShape s) { cursorShape_ = s; }
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  CursorShape GetCursorShape() const { return cursorShape_; }

  // The tone: pitch in Hz and length in milliseconds.
  virtual void Tone(int hz, int ms) = 0;
  // Monotonic clock in hundredths of a second.
  virtual uint32_t Hundredths() = 0;

  virtual bool ColorCapable() const = 0;
  virtual bool MousePresent() const = 0;
  // Turns button-motion reporting on while a menu or scroll bar is dragged.
  virtual void SetMouseMotion(bool /*on*/) {}
  // Shift-state byte as last known (Insert state in bit 0x80).
  virtual uint8_t ShiftState() const { return shiftByte_; }
  // The keyboard's Insert state: the Ins key toggles it, as the BIOS did; the program sets
  // it where it must (it is off while a pop-up runs).
  bool InsertState() const { return (shiftByte_ & kInsertBit) != 0; }
  void SetInsertState(bool on) {
    shiftByte_ = static_cast<uint8_t>(on ? shiftByte_ | kInsertBit : shiftByte_ & ~kInsertBit);
  }
  // The pointer as the last mouse event left it, and the button held down then (kNone
  // when none): the mouse driver's position and button query, which the menus ask when
  // they are opened by a press on the bar.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  MouseButton HeldButton() const { return heldButton_; }

 protected:
  static constexpr uint8_t kInsertBit = 0x80;
  // Back ends call this for every event they hand out: the modifier bits follow the
  // event, and Ins toggles the Insert state.
  void NoteEvent(const InputEvent& e);
  uint8_t shiftByte_ = 0;
  int mouseRow_ = 0, mouseCol_ = 0;
  MouseButton heldButton_ = MouseButton::kNone;

  CellBuffer buffer_;
  int cursorRow_ = 1, cursorCol_ = 1;
  CursorShape cursorShape_ = CursorShape::kUnderline;
};

// The console every part of the program uses. The shell installs the terminal back end at
// start-up; tests install a headless one. Never null once installed.
Console& TheConsole();
// Installs a console and returns the previous one (tests restore it).
Console* InstallConsole(Console* console);
bool HasConsole();

}  // namespace kvx
