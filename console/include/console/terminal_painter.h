// What the terminal shows, and the fewest bytes that make it show the buffer. The painter
// keeps a picture of every cell it sent, the attributes in force and the cursor's place
// from one flush to the next, so a flush sends only the cells that differ, reaches each by
// the cheapest move the terminal description offers (reprinting the cells between, a
// backspace, a relative or an absolute move) and changes only the attributes that differ
// from those in force. Nothing is reset at the end of a flush: the terminal keeps the last
// cell's attributes until the next one needs others.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/attribute_style.h"
#include "console/cell_buffer.h"
#include "console/cp437.h"

namespace kvx {

// The terminal description's strings drawing needs, parameterised ones unexpanded; empty
// where the terminal has none.
struct TerminalCaps {
  std::string cup, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1, cuu1, cr;
  std::string clear, sgr0, bold, blink, rev, smul, setaf, setab;
  std::string civis, cnorm, cvvis, smam, rmam;
  std::string smacs, rmacs, acsc;
  bool am = false, xenl = false;
};

// How the cursor shows: hidden, the normal cursor, or the very visible one (a block where
// the terminal cannot set the shape).
enum class CursorLook : uint8_t { kHidden, kNormal, kVeryVisible };

class TerminalPainter {
 public:
  TerminalPainter(const TerminalCaps& caps, ColorDepth depth, GlyphSet glyphs);

  // Someone else drew: nothing of the terminal's picture, attributes or cursor is known.
  void Forget();
  // Plain attributes, the screen cleared, the cursor home; every cell is sent again.
  void ClearScreen();
  // Sends the buffer's dirty cells that differ from what the terminal shows. True when
  // some cell was sent.
  bool Paint(const CellBuffer& buffer);
  // Plain text in plain attributes at a 1-based place (the screen's own picture is then
  // unknown: Forget follows).
  void PlainText(int row, int col, std::string_view text);
  void SetCursorLook(CursorLook look);
  // Moves the cursor to a 1-based cell.
  void MoveTo(int row, int col);
  // Plain attributes and the ordinary character set (before the terminal is given back).
  void ResetAttributes();
  // Bytes of the program's own (a cursor shape, a frame mark), in their place in the stream.
  void Append(std::string_view bytes) { out_ += bytes; }

  // What is to be sent; the caller writes it, then drops it.
  const std::string& Output() const { return out_; }
  void DropOutput() { out_.erase(); }

 private:
  struct Glyph {
    char bytes[4];
    uint8_t size;
    bool acs;  // from the terminal's alternate character set
  };
  static constexpr int kUnknown = -1;  // a cell or the attributes in force not known
  static constexpr int kPlain = -2;    // attributes reset, the terminal's default colours

  // Expansions of a parameterised string, made once each (the library's expansion parses
  // the string anew every time); sized once, so references to them stay good.
  struct Expansions {
    std::vector<std::string> text;
    std::vector<bool> made;
  };
  const std::string& Expanded(Expansions& cache, const std::string& cap, int n);
  const std::string& Cup(int row, int col);

  void SetAttr(int attr);
  void PutGlyph(const Glyph& g);
  void PutCell(int row, int col, ScreenCell cell);
  // The cheapest way from fromCol to toCol on a row: its bytes, and the way itself
  // appended to *out when out is given. The buffer's cells between may be sent again where
  // the terminal shows them already in the attributes in force.
  int Across(int row, int fromCol, int toCol, const CellBuffer* buffer, std::string* out);
  // The bytes of the cells fromCol..toCol-1 sent again, or 0 where that cannot be done.
  int ReprintCost(int row, int fromCol, int toCol, const CellBuffer& buffer) const;
  static int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

  TerminalCaps caps_;
  bool ansi_ = false;  // every attribute string is one CSI ... m and may be joined
  std::array<std::string, 16> fgSeq_, bgSeq_, fgParam_, bgParam_;
  std::string boldParam_, blinkParam_, revParam_, ulParam_;
  Expansions hpa_, vpa_, cuf_, cub_, cuu_, cud_, cup_;
  std::array<CellStyle, 256> styles_;
  std::array<Glyph, 256> glyphs_;
  std::array<int, kScreenRows * kScreenCols> shown_;  // ch | attr << 8, or kUnknown
  int attr_ = kUnknown;
  int row_ = 0, col_ = 0;  // 0: the cursor's place is not known
  int look_ = kUnknown;
  bool acsUsed_ = false;  // some glyph comes from the alternate set
  int acs_ = 0;           // the alternate set is in force: 1, 0, or kUnknown
  std::string out_;
};

}  // namespace kvx
