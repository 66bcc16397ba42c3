#include "console/input_decoder.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "console/cp437.h"
#include "console/dos_keys.h"

namespace kvx {

namespace {

constexpr char kEsc = 27;
// A control sequence longer than this is line noise, not a key.
constexpr size_t kMaxSequence = 64;

InputEvent KeyEvent(KeyCode k, uint8_t shift) {
  InputEvent e;
  e.kind = InputEvent::Kind::kKey;
  e.key = k;
  e.shift = shift;
  return e;
}

InputEvent Named(NamedKey k, uint8_t mods) { return KeyEvent(DosKeyFor(k, mods), ShiftByteFor(mods)); }

bool IsShiftedSymbol(char c) {
  static constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  return std::isupper(static_cast<unsigned char>(c)) || kShifted.find(c) != std::string_view::npos;
}

// A printable character typed with the modifiers; false when DOS has no such key.
bool CharEvent(char c, uint8_t mods, InputEvent* ev) {
  if (IsShiftedSymbol(c)) mods |= kModShift;
  KeyCode k = DosKeyForChar(c, mods);
  if (k.ch == 0 && k.scan == 0) return false;
  *ev = KeyEvent(k, ShiftByteFor(mods));
  return true;
}

// A control byte with extra modifiers (Alt when it came after an Esc).
bool ControlEvent(uint8_t byte, uint8_t mods, InputEvent* ev) {
  switch (byte) {
    case 8: case 127: *ev = Named(NamedKey::kBackspace, mods); return true;
    case 9: *ev = Named(NamedKey::kTab, mods); return true;
    case 10: *ev = Named(NamedKey::kEnter, mods | kModCtrl); return true;
    case 13: *ev = Named(NamedKey::kEnter, mods); return true;
    case 27: *ev = Named(NamedKey::kEsc, mods); return true;
    default: break;
  }
  uint8_t implied = 0;
  KeyCode k = DosKeyForControl(byte, &implied);
  if (mods == 0) {
    *ev = KeyEvent(k, ShiftByteFor(implied));
    return true;
  }
  // Ctrl+Alt+letter: the Alt code of the letter, with both bits in the shift byte.
  char base = static_cast<char>(byte >= 1 && byte <= 26 ? byte + 'a' - 1 : byte + '@');
  return CharEvent(base, static_cast<uint8_t>(mods | implied), ev);
}

// The modifier bits of an xterm or kitty modifier parameter (1 + bits). Caps and Num Lock
// are not modifiers here; Meta and Super count as Alt.
uint8_t ModsFromParam(long m) {
  if (m < 2) return 0;
  long b = m - 1;
  uint8_t mods = 0;
  if (b & 1) mods |= kModShift;
  if (b & (2 | 8 | 32)) mods |= kModAlt;
  if (b & 4) mods |= kModCtrl;
  return mods;
}

// The parameters of a control sequence: fields separated by ';', each with ':' subfields;
// only the first subfield of each field and the second of the modifier field (the kitty
// event type) matter here.
struct Params {
  std::array<long, 4> field{};  // 0 when absent
  int count = 0;
  long eventType = 1;  // kitty: 1 press, 2 repeat, 3 release
};

Params ReadParams(std::string_view p) {
  Params out;
  int f = 0, sub = 0;
  long value = 0;
  bool any = false;
  auto store = [&]() {
    if (f < 4) {
      if (sub == 0) out.field[f] = value;
      if (f == 1 && sub == 1 && any) out.eventType = value;
    }
  };
  for (char c : p) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
      if (value > 1000000) value = 1000000;
    } else if (c == ':') {
      store();
      ++sub, value = 0, any = false;
    } else if (c == ';') {
      store();
      ++f, sub = 0, value = 0, any = false;
    }
  }
  store();
  out.count = f + 1;
  return out;
}

// The keys named by CSI <n> ~.
bool TildeKey(long n, NamedKey* k) {
  switch (n) {
    case 1: case 7: *k = NamedKey::kHome; return true;
    case 2: *k = NamedKey::kIns; return true;
    case 3: *k = NamedKey::kDel; return true;
    case 4: case 8: *k = NamedKey::kEnd; return true;
    case 5: *k = NamedKey::kPgUp; return true;
    case 6: *k = NamedKey::kPgDn; return true;
    case 11: *k = NamedKey::kF1; return true;
    case 12: *k = NamedKey::kF2; return true;
    case 13: *k = NamedKey::kF3; return true;
    case 14: *k = NamedKey::kF4; return true;
    case 15: *k = NamedKey::kF5; return true;
    case 17: *k = NamedKey::kF6; return true;
    case 18: *k = NamedKey::kF7; return true;
    case 19: *k = NamedKey::kF8; return true;
    case 20: *k = NamedKey::kF9; return true;
    case 21: *k = NamedKey::kF10; return true;
    case 23: *k = NamedKey::kF11; return true;
    case 24: *k = NamedKey::kF12; return true;
    default: return false;
  }
}

// The keys named by a final letter (CSI or SS3): cursor keys, Home/End, F1-F4.
bool LetterKey(char f, NamedKey* k) {
  switch (f) {
    case 'A': *k = NamedKey::kUp; return true;
    case 'B': *k = NamedKey::kDown; return true;
    case 'C': *k = NamedKey::kRight; return true;
    case 'D': *k = NamedKey::kLeft; return true;
    case 'H': *k = NamedKey::kHome; return true;
    case 'F': *k = NamedKey::kEnd; return true;
    case 'P': *k = NamedKey::kF1; return true;
    case 'Q': *k = NamedKey::kF2; return true;
    case 'R': *k = NamedKey::kF3; return true;
    case 'S': *k = NamedKey::kF4; return true;
    default: return false;
  }
}

// A key given by its Unicode code point and modifiers (kitty's CSI u and xterm's
// modifyOtherKeys CSI 27;m;c~).
bool CodePointKey(long cp, uint8_t mods, InputEvent* ev) {
  switch (cp) {
    case 9: *ev = Named(NamedKey::kTab, mods); return true;
    case 13: case 57414: *ev = Named(NamedKey::kEnter, mods); return true;  // 57414: keypad Enter
    case 27: *ev = Named(NamedKey::kEsc, mods); return true;
    case 8: case 127: *ev = Named(NamedKey::kBackspace, mods); return true;
    default: break;
  }
  if (cp >= 57399 && cp <= 57408) cp = '0' + (cp - 57399);  // keypad digits
  if (cp >= 32 && cp < 127) {
    char c = static_cast<char>(cp);
    // Shift with a letter arrives as the lower-case code point plus the Shift bit.
    return CharEvent(c, mods, ev);
  }
  if (cp < 32) return ControlEvent(static_cast<uint8_t>(cp), mods, ev);
  uint8_t b = cp < 0x110000 ? UnicodeToCp437(static_cast<char32_t>(cp)) : 0;
  if (b == 0) return false;
  *ev = KeyEvent({b, 0}, ShiftByteFor(mods));
  return true;
}

// Keypad keys in application mode (SS3 j..y, M), with their keypad scan codes.
bool KeypadKey(char f, InputEvent* ev) {
  static constexpr std::string_view kFinals = "jklmnopqrstuvwxy";
  static constexpr std::string_view kChars = "*+,-./0123456789";
  static constexpr std::array<uint8_t, 16> kScans = {55, 78, 51, 74, 83, 53, 82, 79,
                                                     80, 81, 75, 76, 77, 71, 72, 73};
  if (f == 'M') {
    *ev = Named(NamedKey::kEnter, 0);
    return true;
  }
  size_t i = kFinals.find(f);
  if (i == std::string_view::npos) return false;
  *ev = KeyEvent({static_cast<uint8_t>(kChars[i]), kScans[i]}, 0);
  return true;
}

size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool InputDecoder::AddSequence(std::string_view bytes, KeyCode key, uint8_t shift) {
  if (bytes.size() < 2 || bytes[0] != kEsc) return false;
  InputEvent probe;
  size_t used = 0;
  std::vector<Extra> saved;
  saved.swap(extras_);
  Step s = ParseOne(bytes, true, &probe, &used);
  saved.swap(extras_);
  if (s == Step::kEvent && used == bytes.size()) return false;
  for (const Extra& x : extras_)
    if (x.bytes == bytes) return false;
  extras_.push_back({std::string(bytes), KeyEvent(key, shift)});
  return true;
}

void InputDecoder::Feed(std::string_view bytes, uint32_t nowMs) {
  // What waited longer than the delay before these bytes came is complete as it stands:
  // an Esc pressed a while before a letter is Esc and then the letter, not Alt.
  if (!pending_.empty() && nowMs - lastByteMs_ >= kEscDelayMs) Drain(true);
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Drain(false);
}

bool InputDecoder::Next(uint32_t nowMs, InputEvent* out) {
  if (ready_.empty() && !pending_.empty() && nowMs - lastByteMs_ >= kEscDelayMs) Drain(true);
  if (ready_.empty()) return false;
  *out = ready_.front();
  ready_.pop_front();
  return true;
}

int InputDecoder::MsUntilTimeout(uint32_t nowMs) const {
  if (pending_.empty()) return -1;
  uint32_t waited = nowMs - lastByteMs_;
  return waited >= kEscDelayMs ? 0 : static_cast<int>(kEscDelayMs - waited);
}

void InputDecoder::Reset() {
  pending_.clear();
  ready_.clear();
  held_ = MouseButton::kNone;
}

void InputDecoder::Drain(bool final) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    InputEvent ev;
    size_t used = 0;
    std::string_view rest(pending_.data() + pos, pending_.size() - pos);
    Step s = ParseOne(rest, final, &ev, &used);
    if (s == Step::kIncomplete) {
      if (final) pos = pending_.size();  // a torn sequence: nothing more will complete it
      break;
    }
    pos += used > 0 ? used : 1;
    if (s == Step::kEvent) ready_.push_back(ev);
  }
  pending_.erase(0, pos);
}

InputDecoder::Step InputDecoder::ParseOne(std::string_view s, bool final, InputEvent* ev, size_t* used) {
  const uint8_t b0 = static_cast<uint8_t>(s[0]);
  if (b0 == kEsc) {
    // The terminal's own sequences first: they are only added where the grammar fails.
    for (const Extra& x : extras_) {
      if (s.substr(0, x.bytes.size()) == x.bytes) {
        *ev = x.event;
        *used = x.bytes.size();
        return Step::kEvent;
      }
      if (!final && s.size() < x.bytes.size() && x.bytes.compare(0, s.size(), s) == 0)
        return Step::kIncomplete;
    }
    if (s.size() == 1) {
      if (!final) return Step::kIncomplete;
      *ev = Named(NamedKey::kEsc, 0);
      *used = 1;
      return Step::kEvent;
    }
    const char b1 = s[1];
    if (b1 == '[') return ParseCsi(s, final, ev, used);
    if (b1 == 'O') return ParseSs3(s, final, ev, used);
    if (b1 == kEsc) {
      // Esc Esc: Alt with the key that follows (some terminals send Alt-arrows so), or
      // Alt-Esc.
      size_t inner = 0;
      Step st = ParseOne(s.substr(1), final, ev, &inner);
      if (st == Step::kIncomplete) return st;
      *used = 1 + inner;
      if (st == Step::kDrop) return st;
      if (ev->kind == InputEvent::Kind::kKey) ev->key = WithAlt(ev->key);
      ev->shift |= kShiftAlt;
      return Step::kEvent;
    }
    // Esc + one key: Alt with that key.
    const uint8_t k = static_cast<uint8_t>(b1);
    *used = 2;
    if (k < 32 || k == 127) return ControlEvent(k, kModAlt, ev) ? Step::kEvent : Step::kDrop;
    if (k < 127) return CharEvent(static_cast<char>(k), kModAlt, ev) ? Step::kEvent : Step::kDrop;
    return Step::kDrop;
  }
  if (b0 < 32 || b0 == 127) {
    *used = 1;
    return ControlEvent(b0, 0, ev) ? Step::kEvent : Step::kDrop;
  }
  if (b0 < 127) {
    *used = 1;
    return CharEvent(static_cast<char>(b0), 0, ev) ? Step::kEvent : Step::kDrop;
  }
  // UTF-8 text: the character's CP437 byte, as a DOS keyboard with that key would give.
  size_t n = Utf8Length(b0);
  if (n == 0) {
    *used = 1;
    return Step::kDrop;
  }
  if (s.size() < n) {
    if (!final) return Step::kIncomplete;
    *used = s.size();
    return Step::kDrop;
  }
  char32_t cp = b0 & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if ((c & 0xC0) != 0x80) {
      *used = i;
      return Step::kDrop;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  *used = n;
  uint8_t byte = UnicodeToCp437(cp);
  if (byte == 0) return Step::kDrop;
  *ev = KeyEvent({byte, 0}, 0);
  return Step::kEvent;
}

// CSI [private] params [intermediates] final
InputDecoder::Step InputDecoder::ParseCsi(std::string_view s, bool final, InputEvent* ev, size_t* used) {
  if (s.size() == 2) {
    if (!final) return Step::kIncomplete;
    *used = 2;
    return CharEvent('[', kModAlt, ev) ? Step::kEvent : Step::kDrop;
  }
  if (s[2] == 'M') return ParseMouseX10(s, ev, used);
  if (s[2] == '[') {
    // The Linux console's F1-F5: CSI [ A..E.
    if (s.size() < 4) {
      if (!final) return Step::kIncomplete;
      *used = s.size();
      return Step::kDrop;
    }
    *used = 4;
    if (s[3] < 'A' || s[3] > 'E') return Step::kDrop;
    *ev = Named(static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + (s[3] - 'A')), 0);
    return Step::kEvent;
  }
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) ++i;  // parameters and intermediates
  if (i >= s.size()) {
    if (!final && s.size() < kMaxSequence) return Step::kIncomplete;
    *used = s.size();
    return Step::kDrop;
  }
  *used = i + 1;
  const char f = s[i];
  if (f < 0x40 || f > 0x7E) return Step::kDrop;
  std::string_view params = s.substr(2, i - 2);
  if (!params.empty() && params[0] == '<') return ParseMouseSgr(params.substr(1), f, ev);
  // Replies and anything private (CSI ? ... , CSI > ...) are not keys.
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return Step::kDrop;
  for (char c : params)
    if (c < '0' || c > ';') return Step::kDrop;  // intermediates: not a key we know
  Params p = ReadParams(params);
  if (p.eventType == 3) return Step::kDrop;  // a kitty key release
  const uint8_t mods = ModsFromParam(p.count > 1 ? p.field[1] : 1);
  NamedKey k;
  if (f == '~') {
    if (p.field[0] == 27 && p.count >= 3)  // modifyOtherKeys: CSI 27 ; mods ; code ~
      return CodePointKey(p.field[2], ModsFromParam(p.field[1]), ev) ? Step::kEvent : Step::kDrop;
    if (!TildeKey(p.field[0], &k)) return Step::kDrop;
    *ev = Named(k, mods);
    return Step::kEvent;
  }
  if (f == 'u') return CodePointKey(p.field[0], mods, ev) ? Step::kEvent : Step::kDrop;
  if (f == 'Z') {
    *ev = Named(NamedKey::kTab, static_cast<uint8_t>(mods | kModShift));
    return Step::kEvent;
  }
  if (!LetterKey(f, &k)) return Step::kDrop;
  *ev = Named(k, mods);
  return Step::kEvent;
}

// SS3 [params] final: application-mode cursor keys, F1-F4 and the keypad.
InputDecoder::Step InputDecoder::ParseSs3(std::string_view s, bool final, InputEvent* ev, size_t* used) {
  size_t i = 2;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) {
    if (!final) return Step::kIncomplete;
    if (s.size() == 2) {  // Esc O typed as Alt-Shift-O
      *used = 2;
      return CharEvent('O', kModAlt, ev) ? Step::kEvent : Step::kDrop;
    }
    *used = s.size();
    return Step::kDrop;
  }
  *used = i + 1;
  const char f = s[i];
  Params p = ReadParams(s.substr(2, i - 2));
  const uint8_t mods = ModsFromParam(p.count > 1 ? p.field[1] : p.field[0]);
  NamedKey k;
  if (LetterKey(f, &k)) {
    *ev = Named(k, mods);
    return Step::kEvent;
  }
  return KeypadKey(f, ev) ? Step::kEvent : Step::kDrop;
}

namespace {

MouseButton ButtonOf(long code) {
  switch (code & 3) {
    case 0: return MouseButton::kLeft;
    case 1: return MouseButton::kMiddle;
    case 2: return MouseButton::kRight;
    default: return MouseButton::kNone;
  }
}

uint8_t MouseShift(long code) {
  uint8_t mods = 0;
  if (code & 4) mods |= kModShift;
  if (code & 8) mods |= kModAlt;
  if (code & 16) mods |= kModCtrl;
  return ShiftByteFor(mods);
}

}  // namespace

// SGR report: CSI < code ; col ; row (M press or motion, m release).
InputDecoder::Step InputDecoder::ParseMouseSgr(std::string_view params, char f, InputEvent* ev) {
  if (f != 'M' && f != 'm') return Step::kDrop;
  Params p = ReadParams(params);
  if (p.count < 3) return Step::kDrop;
  const long code = p.field[0];
  if (code & 64) return Step::kDrop;  // wheels: the old mouse had none
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.shift = MouseShift(code);
  e.mouse.col = static_cast<int>(p.field[1]);
  e.mouse.row = static_cast<int>(p.field[2]);
  e.mouse.motion = (code & 32) != 0;
  e.mouse.button = ButtonOf(code);
  if (f == 'm') {
    e.mouse.pressed = false;
    held_ = MouseButton::kNone;
  } else if (e.mouse.motion) {
    if (e.mouse.button == MouseButton::kNone) e.mouse.button = held_;
    e.mouse.pressed = e.mouse.button != MouseButton::kNone;
  } else {
    e.mouse.pressed = true;
    held_ = e.mouse.button;
  }
  *ev = e;
  return Step::kEvent;
}

// X10 report: CSI M, then code, column and row, each as a byte 32 above its value.
InputDecoder::Step InputDecoder::ParseMouseX10(std::string_view s, InputEvent* ev, size_t* used) {
  if (s.size() < 6) return Step::kIncomplete;
  *used = 6;
  const long code = static_cast<uint8_t>(s[3]) - 32;
  const int col = static_cast<uint8_t>(s[4]) - 32;
  const int row = static_cast<uint8_t>(s[5]) - 32;
  if (code < 0 || col < 1 || row < 1 || (code & 64)) return Step::kDrop;
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.shift = MouseShift(code);
  e.mouse.col = col;
  e.mouse.row = row;
  e.mouse.motion = (code & 32) != 0;
  MouseButton b = ButtonOf(code);
  if (e.mouse.motion) {
    e.mouse.button = b != MouseButton::kNone ? b : held_;
    e.mouse.pressed = e.mouse.button != MouseButton::kNone;
  } else if (b == MouseButton::kNone) {
    e.mouse.button = held_;
    e.mouse.pressed = false;
    held_ = MouseButton::kNone;
  } else {
    e.mouse.button = b;
    e.mouse.pressed = true;
    held_ = b;
  }
  *ev = e;
  return Step::kEvent;
}

}  // namespace kvx
