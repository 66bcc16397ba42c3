// The DOS key codes of a US keyboard: which (character, BIOS scan code) pair each key gives
// plain and with Shift, Ctrl or Alt. The input decoder, the headless back end and tests all
// build keys from these tables, so a key means the same thing wherever it comes from.
#pragma once
#include <cstdint>

#include "console/key.h"

namespace kvx {

// The keys that are not characters, in one list; their codes come from DosKeyFor.
enum class NamedKey : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kEnter, kTab, kBackspace, kEsc,
};

// Modifiers as a terminal reports them (the xterm parameter minus one: 1 Shift, 2 Alt,
// 4 Ctrl; Meta counts as Alt).
enum ModBits : uint8_t { kModShift = 1, kModAlt = 2, kModCtrl = 4 };

// The shift-state byte that goes with a set of modifiers.
uint8_t ShiftByteFor(uint8_t mods);

// The key code of a named key under the modifiers. Alt wins over Ctrl, Ctrl over Shift,
// as the BIOS reports one code for a key however many modifiers are held.
KeyCode DosKeyFor(NamedKey key, uint8_t mods);

// The key code of a printable ASCII character (32..126) typed under the modifiers; a
// letter comes in the case given, and Shift only upper-cases letters. Returns {0,0} when
// the combination gives no key on DOS (Ctrl with most punctuation).
KeyCode DosKeyForChar(char c, uint8_t mods);

// The key code of a control byte (0..31, 127) as a terminal sends it: Ctrl letters,
// Enter, Tab, Backspace, Esc, Ctrl-J as Ctrl-Enter. The modifiers that the byte implies
// are added to *mods.
KeyCode DosKeyForControl(uint8_t byte, uint8_t* mods);

// The same key pressed with Alt as well (Esc Esc <key> from some terminals).
KeyCode WithAlt(KeyCode k);

// The BIOS scan code of a plain ASCII character on a US keyboard (0 when none).
uint8_t ScanCodeForChar(char c);

}  // namespace kvx
