/*
 * Edits one line of text in place: EditLine waits for keys and button presses, passes them to an
 * Editor that holds the text and the cursor place, and redraws until a key ends the entry. The
 * field starts where the cursor stands at the call, so the caller must place it first. A text
 * beginning with kCalculatorModeText is edited by adding-machine rules, where operators and the
 * letters M, R and T also end the entry.
 */
#include "windows/edit_line.h"

#include <algorithm>

#include "console/console.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

constexpr uint8_t kInsertBit = 0x80;

bool Printable(uint8_t ch) { return ch >= 32 && ch != 127; }

bool IsCalculatorOperator(uint8_t ch) {
  return ch == '*' || ch == '+' || ch == '-' || ch == '/' || ch == '=' || ch == 'X' ||
         ch == '^' || ch == 'x';
}

class Editor {
 public:
  Editor(std::string_view text, int maxLength, std::string_view allowed)
      : max_(std::max(maxLength, 0)), allowed_(allowed), x0_(WhereX()), y0_(WhereY()) {
    calculator_ = text.substr(0, kCalculatorModeText.size()) == kCalculatorModeText;
    if (calculator_) text.remove_prefix(kCalculatorModeText.size());
    text_ = std::string(text.substr(0, static_cast<size_t>(max_)));
    if (calculator_) pos_ = std::min(static_cast<int>(text_.size()), LastPlace());
  }

  bool calculator() const { return calculator_; }
  bool Full() const { return static_cast<int>(text_.size()) >= max_; }
  std::string& text() { return text_; }

  // Keeps the widest length shown so far and pads to it, so "1234" shortened to "12" is drawn as
  // "12" and two blanks, leaving no old characters behind.
  void Show() {
    shown_ = std::max(shown_, static_cast<int>(text_.size()));
    std::string field = text_;
    field.resize(static_cast<size_t>(shown_), ' ');
    WriteText(x0_, y0_, field, TextAttr());
    GotoXY(x0_ + pos_, y0_);
  }

  void ShowShape(bool insert) {
    TheConsole().SetCursorShape(insert ? CursorShape::kBlock : CursorShape::kUnderline);
  }

  bool Allowed(uint8_t ch) const {
    return allowed_.empty() || allowed_.find(static_cast<char>(ch)) != std::string_view::npos;
  }

  // In insert mode a full field loses its last character: with a maximum of 3, x typed at the
  // start of "abc" gives "xab". Without insert, typing on at the end of a full field keeps
  // replacing its last character, because pos_ stops there.
  void Type(uint8_t ch, bool insert) {
    if (max_ == 0) return;
    auto at = static_cast<size_t>(pos_);
    if (insert) {
      text_.insert(at, 1, static_cast<char>(ch));
      if (static_cast<int>(text_.size()) > max_) text_.resize(static_cast<size_t>(max_));
    } else if (at < text_.size()) {
      text_[at] = static_cast<char>(ch);
    } else {
      text_.push_back(static_cast<char>(ch));
    }
    pos_ = std::min(pos_ + 1, LastPlace());
  }

  void Backspace() {
    if (pos_ == 0) return;
    --pos_;
    text_.erase(static_cast<size_t>(pos_), 1);
  }
  void Delete() {
    if (static_cast<size_t>(pos_) < text_.size()) text_.erase(static_cast<size_t>(pos_), 1);
  }
  void Left() { pos_ = std::max(pos_ - 1, 0); }
  void Right() { pos_ = std::min(pos_ + 1, std::min(static_cast<int>(text_.size()), LastPlace())); }
  void Home() { pos_ = 0; }
  void End() { pos_ = std::min(static_cast<int>(text_.size()), LastPlace()); }

  // A left click on the line, left of the cursor, moves the cursor there.
  void Click(int row, int col) {
    const WindowRect& w = CurrentWindow();
    // x0_ is relative to the window but col to the screen: with x1 = 10 and x0_ = 3 the field
    // starts in column 12, so a click in column 14 gives place 2 if the cursor stands further
    // right.
    int start = w.x1 + x0_ - 1;
    if (row != w.y1 + y0_ - 1 || col < start || col >= start + pos_) return;
    pos_ = col - start;
  }

 private:
  // The cursor never goes past the maximum: its last place is on the last character.
  int LastPlace() const { return std::max(max_ - 1, 0); }

  int max_;
  std::string_view allowed_;
  int x0_, y0_;
  bool calculator_ = false;
  std::string text_;
  int pos_ = 0;
  int shown_ = 0;
};

}  // namespace

EditResult EditLine(std::string_view text, int maxLength, std::string_view allowed, bool mouse) {
  Console& con = TheConsole();
  Editor ed(text, maxLength, allowed);
  bool insert = (con.ShiftState() & kInsertBit) != 0;
  ed.ShowShape(insert);
  ed.Show();
  const uint8_t ownTerminator = '=';
  for (;;) {
    InputEvent e = NextKeyOrPress();
    if (e.kind == InputEvent::Kind::kMouse) {
      if (!mouse) continue;
      if (e.mouse.button == MouseButton::kRight) return {"", kKeyEsc};
      if (e.mouse.button == MouseButton::kLeft) ed.Click(e.mouse.row, e.mouse.col);
      ed.Show();
      continue;
    }
    insert = (con.ShiftState() & kInsertBit) != 0;
    const KeyCode k = e.key;
    if (k.ch == 27) return {"", kKeyEsc};
    if (k.ch == 13) {
      if (ed.calculator()) return {ed.text(), KeyCode{ownTerminator, 0}};
      return {ed.text(), k};
    }
    if (k.ch == 0) {
      // An adding machine has no cursor keys: only the function keys end its entry.
      if (ed.calculator() && !IsFunctionKey(k)) continue;
      switch (k.scan) {
        // The length is given because the text starts with a zero byte, which would otherwise end
        // it before the H.
        case scan::kUp: return {std::string("\0H", 2), k};
        case scan::kDown: return {ed.text(), k};
        case scan::kLeft: ed.Left(); break;
        case scan::kRight: ed.Right(); break;
        case scan::kHome: ed.Home(); break;
        case scan::kEnd: ed.End(); break;
        case scan::kDel: ed.Delete(); break;
        case scan::kIns: ed.ShowShape(insert); break;
        default:
          if (IsFunctionKey(k)) return {ed.text(), k};
          break;
      }
      ed.Show();
      continue;
    }
    if (k.ch == 8) {
      ed.Backspace();
      ed.Show();
      continue;
    }
    if (ed.calculator()) {
      uint8_t upper = (k.ch >= 'a' && k.ch <= 'z') ? static_cast<uint8_t>(k.ch - 'a' + 'A') : k.ch;
      // These letters replace whatever was typed and end the entry at once, reported like Enter
      // with the = terminator.
      if (upper == 'M' || upper == 'R' || upper == 'T') {
        ed.text() = std::string(1, static_cast<char>(upper));
        ed.Show();
        return {ed.text(), KeyCode{ownTerminator, 0}};
      }
      // The operator joins the text even when the field is full, so the result can be one
      // character longer than maxLength. "12+" ends with +, but "12%" ends with =.
      if (k.ch == '%' || IsCalculatorOperator(k.ch)) {
        ed.text().push_back(static_cast<char>(k.ch));
        ed.Show();
        return {ed.text(), KeyCode{k.ch == '%' ? ownTerminator : k.ch, 0}};
      }
    }
    // A full adding-machine entry ignores further characters; Type would change the text already
    // there.
    if (ed.calculator() && ed.Full()) continue;
    if (Printable(k.ch) && ed.Allowed(k.ch)) ed.Type(k.ch, insert);
    ed.Show();
  }
}

}  // namespace kvx
