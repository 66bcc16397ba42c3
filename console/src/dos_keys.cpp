/*
 * Turns keys and characters with modifiers into the character and scan code pairs a DOS program
 * expects. Named keys are looked up in a table with one column per modifier, while characters get
 * their scan code from the keyboard rows and are then adjusted for Alt, Ctrl or Shift. Control
 * bytes are first sorted into named keys and Ctrl combinations, then sent down those same two
 * paths.
 */
#include "console/dos_keys.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace kvx {

namespace {

// Each pair is character, then scan code; a character of 0 marks a key known by its scan code
// alone.
struct NamedCodes {
  KeyCode plain, shift, ctrl, alt;
};

// ORDER: as NamedKey.
constexpr std::array<NamedCodes, 26> kNamed = {{
    {{0, 59}, {0, 84}, {0, 94}, {0, 104}},    // F1
    {{0, 60}, {0, 85}, {0, 95}, {0, 105}},    // F2
    {{0, 61}, {0, 86}, {0, 96}, {0, 106}},    // F3
    {{0, 62}, {0, 87}, {0, 97}, {0, 107}},    // F4
    {{0, 63}, {0, 88}, {0, 98}, {0, 108}},    // F5
    {{0, 64}, {0, 89}, {0, 99}, {0, 109}},    // F6
    {{0, 65}, {0, 90}, {0, 100}, {0, 110}},   // F7
    {{0, 66}, {0, 91}, {0, 101}, {0, 111}},   // F8
    {{0, 67}, {0, 92}, {0, 102}, {0, 112}},   // F9
    {{0, 68}, {0, 93}, {0, 103}, {0, 113}},   // F10
    {{0, 133}, {0, 135}, {0, 137}, {0, 139}}, // F11
    {{0, 134}, {0, 136}, {0, 138}, {0, 140}}, // F12
    {{0, 71}, {0, 71}, {0, 119}, {0, 151}},   // Home
    {{0, 72}, {0, 72}, {0, 141}, {0, 152}},   // Up
    {{0, 73}, {0, 73}, {0, 132}, {0, 153}},   // PgUp
    {{0, 75}, {0, 75}, {0, 115}, {0, 155}},   // Left
    {{0, 77}, {0, 77}, {0, 116}, {0, 157}},   // Right
    {{0, 79}, {0, 79}, {0, 117}, {0, 159}},   // End
    {{0, 80}, {0, 80}, {0, 145}, {0, 160}},   // Down
    {{0, 81}, {0, 81}, {0, 118}, {0, 161}},   // PgDn
    {{0, 82}, {0, 82}, {0, 146}, {0, 162}},   // Ins
    {{0, 83}, {0, 83}, {0, 147}, {0, 163}},   // Del
    {{13, 28}, {13, 28}, {10, 28}, {0, 28}},  // Enter: Ctrl-Enter is the line feed
    {{9, 15}, {0, 15}, {0, 148}, {0, 165}},   // Tab
    {{8, 14}, {8, 14}, {127, 14}, {0, 14}},   // Backspace
    {{27, 1}, {27, 1}, {27, 1}, {0, 1}},      // Esc
}};
// Breaks the build when NamedKey grows past the table, but can't notice two rows in the wrong
// order.
static_assert(kNamed.size() == static_cast<size_t>(NamedKey::kEsc) + 1);

}  // namespace

// Finds the key that types c on a US keyboard, shifted or not, and returns 0 if there is none.
// Scan codes run on along a row: d is third in the row that starts at 30, so it gives 32. The
// strings in rows and shifted must stay equally long, as one index walks both.
uint8_t ScanCodeForChar(char c) {
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  static const uint8_t first[] = {2, 16, 30, 44};
  if (c == ' ') return 57;
  if (c == '\r') return 28;
  if (c == '\t') return 15;
  if (c == 27) return 1;
  if (c == 8) return 14;
  if (c == '\\' || c == '|') return 43;
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || shifted[r][i] == c) return static_cast<uint8_t>(first[r] + i);
  return 0;
}

uint8_t ShiftByteFor(uint8_t mods) {
  uint8_t s = 0;
  if (mods & kModShift) s |= kShiftLeft;
  if (mods & kModCtrl) s |= kShiftCtrl;
  if (mods & kModAlt) s |= kShiftAlt;
  return s;
}

KeyCode DosKeyFor(NamedKey key, uint8_t mods) {
  const NamedCodes& c = kNamed[static_cast<size_t>(key)];
  // One column is chosen even when several modifiers are held: Alt wins over Ctrl, and Ctrl over
  // Shift.
  if (mods & kModAlt) return c.alt;
  if (mods & kModCtrl) return c.ctrl;
  if (mods & kModShift) return c.shift;
  return c.plain;
}

KeyCode DosKeyForChar(char c, uint8_t mods) {
  const uint8_t scan = ScanCodeForChar(c);
  const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
  if (mods & kModAlt) {
    if (scan == 57) return {' ', 57};
    // Alt with the digit row has codes of its own: 1 has scan code 2 and gives 120, = has 13 and
    // gives 131.
    if (scan >= 2 && scan <= 13) return {0, static_cast<uint8_t>(scan + 118)};  // Alt-1..Alt-=
    return {0, scan};
  }
  if (mods & kModCtrl) {
    // The low five bits number the letter in either case: c is 0x63 and gives 3.
    if (letter) return {static_cast<uint8_t>(c & 0x1F), scan};
    // Both characters of a key are listed, because Ctrl gives the same code with or without Shift.
    switch (c) {
      case '[': case '{': return {27, 26};
      case '\\': case '|': return {28, 43};
      case ']': case '}': return {29, 27};
      case '6': case '^': return {30, 7};
      case '-': case '_': return {31, 12};
      case '2': case '@': return {0, 3};
      case ' ': return {' ', 57};
      default: return {0, 0};
    }
  }
  // Shift raises letters only; a symbol must arrive as the character it types, ! and not 1.
  if (letter && (mods & kModShift)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {static_cast<uint8_t>(c), scan};
}

// The named keys are tried first, or Enter (13) and Tab (9) would be taken for Ctrl-M and Ctrl-I
// below. A key with no Alt form comes back unchanged.
KeyCode WithAlt(KeyCode k) {
  for (const NamedCodes& n : kNamed)
    if (k == n.plain || k == n.shift || k == n.ctrl || k == n.alt) return n.alt;
  if (k.ch >= 32 && k.ch < 127) return DosKeyForChar(static_cast<char>(k.ch), kModAlt);
  // Undoes the Ctrl code to find the letter: 1 becomes a, and so Alt-A, {0, 30}.
  if (k.ch >= 1 && k.ch <= 26) return DosKeyForChar(static_cast<char>(k.ch + 'a' - 1), kModAlt);
  return k;
}

// Adds kModCtrl to *mods where the byte implies Ctrl and never clears a bit, so the caller must
// set it beforehand.
KeyCode DosKeyForControl(uint8_t byte, uint8_t* mods) {
  switch (byte) {
    case 0: *mods |= kModCtrl; return {0, 3};
    // A terminal sends the same byte for Ctrl-H, Ctrl-I or Ctrl-M as for Backspace, Tab or Enter;
    // the named key is chosen.
    case 8: case 127: return DosKeyFor(NamedKey::kBackspace, 0);
    case 9: return DosKeyFor(NamedKey::kTab, 0);
    case 10: *mods |= kModCtrl; return DosKeyFor(NamedKey::kEnter, kModCtrl);
    case 13: return DosKeyFor(NamedKey::kEnter, 0);
    case 27: return DosKeyFor(NamedKey::kEsc, 0);
    default: break;
  }
  // 27 was taken above, so the split at 27 is clean: 3 becomes c, and 28 + 64 is the backslash.
  if (byte < 32) {
    *mods |= kModCtrl;
    // 1..26 are the Ctrl letters; 28..31 the Ctrl punctuation keys.
    return DosKeyForChar(static_cast<char>(byte < 27 ? byte + 'a' - 1 : byte + '@'), kModCtrl);
  }
  return {0, 0};
}

}  // namespace kvx
