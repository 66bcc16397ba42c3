// Keys as the worksheet code reads them: the DOS key code (character byte and BIOS scan
// code; character 0 means an extended key) plus the shift-state byte.
#pragma once
#include <cstdint>

namespace kvx {

// Shift-state bits as the BIOS keeps them.
enum ShiftBits : uint8_t {
  kShiftRight = 0x01,
  kShiftLeft = 0x02,
  kShiftCtrl = 0x04,
  kShiftAlt = 0x08,
  kShiftAny = kShiftRight | kShiftLeft,
};

struct KeyCode {
  uint8_t ch = 0;
  uint8_t scan = 0;
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

enum class MouseButton : uint8_t { kNone, kLeft, kRight, kMiddle };

struct MouseEvent {
  int row = 0;  // 1-based screen cell
  int col = 0;
  MouseButton button = MouseButton::kNone;
  bool pressed = false;  // press: true; release: false; motion: true while a button is held
  bool motion = false;   // the pointer moved (reported only while motion is turned on)
};

struct InputEvent {
  enum class Kind : uint8_t { kNone, kKey, kMouse, kResize } kind = Kind::kNone;
  KeyCode key;
  uint8_t shift = 0;
  MouseEvent mouse;
};

// A few BIOS scan codes used throughout.
namespace scan {
inline constexpr uint8_t kEsc = 1, kEnter = 28, kTab = 15, kBackspace = 14;
inline constexpr uint8_t kF1 = 59, kF10 = 68, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118;
inline constexpr uint8_t kCtrlHome = 119, kCtrlPgUp = 132;
}  // namespace scan

}  // namespace kvx
