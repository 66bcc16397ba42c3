#include "console/terminal_painter.h"

#define NCURSES_NOMACROS  // the library's function-like macros (clear(), move()) would hit ours
#include <curses.h>

#include <cstdlib>
#include <limits>

#include "console/cp437.h"

namespace kvx {

namespace {

std::string Expand(const std::string& cap, int a) {
  if (cap.empty()) return "";
  const char* s = tiparm(cap.c_str(), a);
  return s != nullptr ? s : "";
}

std::string Expand(const std::string& cap, int a, int b) {
  if (cap.empty()) return "";
  const char* s = tiparm(cap.c_str(), a, b);
  return s != nullptr ? s : "";
}

// The parameters of an attribute string of the one form "CSI params m", so that several
// join into one sequence. xterm's reset also chooses the ASCII character set, which we
// never leave.
bool SgrParams(std::string_view s, std::string* params) {
  if (s.starts_with("\033(B")) s.remove_prefix(3);
  if (s.size() < 3 || !s.starts_with("\033[") || s.back() != 'm') return false;
  s = s.substr(2, s.size() - 3);
  for (char c : s)
    if ((c < '0' || c > '9') && c != ';') return false;
  *params = s;
  return true;
}

}  // namespace

TerminalPainter::TerminalPainter(const TerminalCaps& caps, ColorDepth depth, GlyphSet glyphs) : caps_(caps) {
  for (int a = 0; a < 256; ++a) styles_[static_cast<size_t>(a)] = StyleForAttribute(static_cast<uint8_t>(a), depth);
  // The alternate set's letters as this terminal sends them (pairs: the VT100 letter, the
  // terminal's own); a glyph the terminal's set lacks is drawn as its ASCII look-alike.
  std::array<char, 128> acsMap{};
  if (!caps_.smacs.empty() && !caps_.rmacs.empty())
    for (size_t i = 0; i + 1 < caps_.acsc.size(); i += 2)
      if (static_cast<uint8_t>(caps_.acsc[i]) < 128) acsMap[static_cast<uint8_t>(caps_.acsc[i])] = caps_.acsc[i + 1];
  for (int ch = 0; ch < 256; ++ch) {
    Glyph& g = glyphs_[static_cast<size_t>(ch)];
    g.acs = false;
    if (glyphs != GlyphSet::kUnicode) {
      const char letter = glyphs == GlyphSet::kAcs ? Cp437ToAcs(static_cast<uint8_t>(ch)) : 0;
      const char mapped = letter != 0 ? acsMap[static_cast<uint8_t>(letter)] : 0;
      g.acs = mapped != 0;
      acsUsed_ |= g.acs;
      g.bytes[0] = g.acs ? mapped : Cp437ToAscii(static_cast<uint8_t>(ch));
      g.size = 1;
      continue;
    }
    std::string utf8;
    AppendUtf8(Cp437ToUnicode(static_cast<uint8_t>(ch)), utf8);
    utf8.copy(g.bytes, sizeof g.bytes);  // the code page's glyphs take three bytes at most
    g.size = static_cast<uint8_t>(utf8.size());
  }
  std::string reset;
  ansi_ = SgrParams(caps_.sgr0, &reset);
  auto param = [&](const std::string& cap, std::string* p) {
    if (ansi_ && !cap.empty() && !SgrParams(cap, p)) ansi_ = false;
  };
  param(caps_.bold, &boldParam_);
  param(caps_.blink, &blinkParam_);
  param(caps_.rev, &revParam_);
  param(caps_.smul, &ulParam_);
  if (depth != ColorDepth::kMono) {
    const int colours = depth == ColorDepth::k16 ? 16 : 8;
    for (int c = 0; c < colours; ++c) {
      const auto i = static_cast<size_t>(c);
      fgSeq_[i] = Expand(caps_.setaf, c);
      bgSeq_[i] = Expand(caps_.setab, c);
      param(fgSeq_[i], &fgParam_[i]);
      param(bgSeq_[i], &bgParam_[i]);
    }
  }
  for (Expansions* e : {&hpa_, &vpa_, &cuf_, &cub_, &cuu_, &cud_}) {
    e->text.resize(kScreenCols + 1);
    e->made.resize(kScreenCols + 1);
  }
  cup_.text.resize(kScreenRows * kScreenCols);
  cup_.made.resize(kScreenRows * kScreenCols);
  out_.reserve(16384);  // a whole screen in colour, with room to spare
  Forget();
}

void TerminalPainter::Forget() {
  shown_.fill(kUnknown);
  attr_ = kUnknown;
  acs_ = acsUsed_ ? kUnknown : 0;
  row_ = col_ = 0;
  look_ = kUnknown;
}

void TerminalPainter::ClearScreen() {
  ResetAttributes();
  out_ += caps_.clear;
  shown_.fill(kUnknown);
  row_ = col_ = 1;
}

void TerminalPainter::ResetAttributes() {
  out_ += caps_.sgr0;
  if (acsUsed_) {
    out_ += caps_.rmacs;
    acs_ = 0;
  }
  attr_ = kPlain;
}

// The reset string of some terminals also leaves the alternate set (xterm's chooses ASCII,
// vt100's shifts in); the joined reset of an ANSI terminal leaves the set as it is.
void TerminalPainter::PutGlyph(const Glyph& g) {
  if (acsUsed_ && acs_ != static_cast<int>(g.acs)) {
    out_ += g.acs ? caps_.smacs : caps_.rmacs;
    acs_ = g.acs;
  }
  out_.append(g.bytes, g.size);
}

void TerminalPainter::SetCursorLook(CursorLook look) {
  if (look_ == static_cast<int>(look)) return;
  switch (look) {
    case CursorLook::kHidden: out_ += caps_.civis; break;
    case CursorLook::kNormal: out_ += caps_.cnorm; break;
    case CursorLook::kVeryVisible: out_ += caps_.cvvis.empty() ? caps_.cnorm : caps_.cvvis; break;
  }
  look_ = static_cast<int>(look);
}

void TerminalPainter::SetAttr(int attr) {
  if (attr_ == attr) return;
  const CellStyle& want = styles_[static_cast<size_t>(attr)];
  CellStyle now;  // plain: no attributes, the default colours
  if (attr_ >= 0) now = styles_[static_cast<size_t>(attr_)];
  // An attribute is only switched off by resetting all of them.
  const bool reset = attr_ == kUnknown || (now.bold && !want.bold) || (now.blink && !want.blink) ||
                     (now.reverse && !want.reverse) || (now.underline && !want.underline);
  if (reset) now = CellStyle{};
  if (ansi_) {
    std::string params = reset ? "0" : "";
    auto add = [&](const std::string& p) {
      if (!params.empty()) params += ';';
      params += p;
    };
    if (want.bold && !now.bold) add(boldParam_);
    if (want.blink && !now.blink) add(blinkParam_);
    if (want.reverse && !now.reverse) add(revParam_);
    if (want.underline && !now.underline) add(ulParam_);
    if (want.fg >= 0 && want.fg != now.fg) add(fgParam_[static_cast<size_t>(want.fg)]);
    if (want.bg >= 0 && want.bg != now.bg) add(bgParam_[static_cast<size_t>(want.bg)]);
    if (!params.empty()) {
      out_ += "\033[";
      out_ += params;
      out_ += 'm';
    }
  } else {
    if (reset) {
      out_ += caps_.sgr0;
      if (acsUsed_) acs_ = kUnknown;
    }
    if (want.bold && !now.bold) out_ += caps_.bold;
    if (want.blink && !now.blink) out_ += caps_.blink;
    if (want.reverse && !now.reverse) out_ += caps_.rev;
    if (want.underline && !now.underline) out_ += caps_.smul;
    if (want.fg >= 0 && want.fg != now.fg) out_ += fgSeq_[static_cast<size_t>(want.fg)];
    if (want.bg >= 0 && want.bg != now.bg) out_ += bgSeq_[static_cast<size_t>(want.bg)];
  }
  attr_ = attr;
}

const std::string& TerminalPainter::Expanded(Expansions& cache, const std::string& cap, int n) {
  const auto i = static_cast<size_t>(n);
  if (!cache.made[i]) {
    cache.text[i] = Expand(cap, n);
    cache.made[i] = true;
  }
  return cache.text[i];
}

const std::string& TerminalPainter::Cup(int row, int col) {
  const auto i = static_cast<size_t>(Index(row, col));
  if (!cup_.made[i]) {
    cup_.text[i] = Expand(caps_.cup, row - 1, col - 1);
    cup_.made[i] = true;
  }
  return cup_.text[i];
}

int TerminalPainter::ReprintCost(int row, int fromCol, int toCol, const CellBuffer& buffer) const {
  int cost = 0;
  for (int c = fromCol; c < toCol; ++c) {
    const ScreenCell cell = buffer.Get(row, c);
    if (shown_[static_cast<size_t>(Index(row, c))] != (cell.ch | cell.attr << 8) || cell.attr != attr_) return 0;
    const Glyph& g = glyphs_[styles_[cell.attr].invisible ? ' ' : cell.ch];
    if (acs_ != static_cast<int>(g.acs)) return 0;
    cost += g.size;
  }
  return cost;
}

int TerminalPainter::Across(int row, int fromCol, int toCol, const CellBuffer* buffer, std::string* out) {
  const int n = toCol - fromCol;
  if (n == 0) return 0;
  enum Way { kReprint, kRepeat, kParam, kHome, kColumn, kCup } way = kCup;
  int best = std::numeric_limits<int>::max();
  auto offer = [&](Way w, size_t cost) {
    if (cost > 0 && static_cast<int>(cost) < best) {
      best = static_cast<int>(cost);
      way = w;
    }
  };
  const std::string& one = n > 0 ? caps_.cuf1 : caps_.cub1;
  const std::string& param = n > 0 ? Expanded(cuf_, caps_.cuf, n) : Expanded(cub_, caps_.cub, -n);
  const std::string& column = Expanded(hpa_, caps_.hpa, toCol - 1);
  const std::string& cup = Cup(row, toCol);
  // The cells between, sent again where they stand in the attributes in force.
  if (n > 0 && n <= 8 && buffer != nullptr) offer(kReprint, static_cast<size_t>(ReprintCost(row, fromCol, toCol, *buffer)));
  if (std::abs(n) <= (n > 0 ? 4 : 8)) offer(kRepeat, one.size() * static_cast<size_t>(std::abs(n)));
  offer(kParam, param.size());
  int right = 0;
  if (n < 0 && !caps_.cr.empty()) {
    right = toCol > 1 ? Across(row, 1, toCol, nullptr, nullptr) : 0;
    offer(kHome, caps_.cr.size() + static_cast<size_t>(right));
  }
  offer(kColumn, column.size());
  offer(kCup, cup.size());
  if (out == nullptr) return best;
  switch (way) {
    case kReprint:
      for (int c = fromCol; c < toCol; ++c) {
        const ScreenCell cell = buffer->Get(row, c);
        const Glyph& g = glyphs_[styles_[cell.attr].invisible ? ' ' : cell.ch];
        out->append(g.bytes, g.size);  // in the character set in force (ReprintCost)
      }
      break;
    case kRepeat:
      for (int i = 0; i < std::abs(n); ++i) *out += one;
      break;
    case kParam: *out += param; break;
    case kHome:
      *out += caps_.cr;
      if (toCol > 1) Across(row, 1, toCol, nullptr, out);
      break;
    case kColumn: *out += column; break;
    case kCup: *out += cup; break;
  }
  return best;
}

void TerminalPainter::MoveTo(int row, int col) {
  if (row_ == row && col_ == col) return;
  const std::string& cup = Cup(row, col);
  bool relative = false;
  const std::string* vertical = nullptr;
  int verticalTimes = 1;
  if (row_ != 0) {
    const int d = row - row_;
    int cost = 0;
    if (d != 0) {
      const std::string& param = d < 0 ? Expanded(cuu_, caps_.cuu, -d) : Expanded(cud_, caps_.cud, d);
      const std::string& line = Expanded(vpa_, caps_.vpa, row - 1);
      int best = std::numeric_limits<int>::max();
      auto offer = [&](const std::string* s, int times) {
        const int c = static_cast<int>(s->size()) * times;
        if (c > 0 && c < best) best = c, vertical = s, verticalTimes = times;
      };
      if (d < 0 && -d <= 3) offer(&caps_.cuu1, -d);
      offer(&param, 1);
      offer(&line, 1);
      cost = vertical != nullptr ? best : -1;
    }
    if (cost >= 0) relative = cost + Across(row, col_, col, nullptr, nullptr) < static_cast<int>(cup.size());
  }
  if (relative) {
    if (vertical != nullptr)
      for (int i = 0; i < verticalTimes; ++i) out_ += *vertical;
    Across(row, col_, col, nullptr, &out_);
  } else {
    out_ += cup;
  }
  row_ = row;
  col_ = col;
}

void TerminalPainter::PutCell(int row, int col, ScreenCell cell) {
  const bool lastCell = row == kScreenRows && col == kScreenCols;
  const bool marginOff = lastCell && caps_.am && !caps_.smam.empty() && !caps_.rmam.empty();
  // The last cell would scroll the screen where the margin wraps at once: it is written
  // with the margin off, or, where that cannot be done, left unsent.
  if (lastCell && caps_.am && !marginOff && !caps_.xenl) return;
  MoveTo(row, col);
  SetAttr(cell.attr);
  if (marginOff) out_ += caps_.rmam;
  const CellStyle& s = styles_[cell.attr];
  PutGlyph(glyphs_[s.invisible ? ' ' : cell.ch]);
  if (marginOff) out_ += caps_.smam;
  shown_[static_cast<size_t>(Index(row, col))] = cell.ch | cell.attr << 8;
  // Past the last column the cursor's place differs from terminal to terminal.
  if (col == kScreenCols) row_ = col_ = 0;
  else ++col_;
}

bool TerminalPainter::Paint(const CellBuffer& buffer) {
  if (!buffer.AnyDirty()) return false;
  bool any = false;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      if (!buffer.Dirty(r, c)) continue;
      const ScreenCell cell = buffer.Get(r, c);
      if (shown_[static_cast<size_t>(Index(r, c))] == (cell.ch | cell.attr << 8)) continue;
      if (row_ == r && col_ > 0 && c > col_) {
        // Forward on the row: the cells between may be cheaper to send again than to skip.
        Across(r, col_, c, &buffer, &out_);
        col_ = c;
      }
      PutCell(r, c, cell);
      any = true;
    }
  }
  return any;
}

void TerminalPainter::PlainText(int row, int col, std::string_view text) {
  // The terminal may be of any size here: the moves kept for the 80x25 screen do not serve.
  out_ += Expand(caps_.cup, row - 1, col - 1);
  if (attr_ != kPlain) ResetAttributes();
  out_ += text;
  row_ = col_ = 0;
}

}  // namespace kvx
