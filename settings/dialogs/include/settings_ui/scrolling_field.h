// A text field narrower than the text it may hold (a path of 80 characters in 41 columns,
// a printer code of 80 in 28): the field shows the part of the text around the cursor and
// scrolls as the cursor moves, so the whole text can be read and edited, and a text that
// was never edited is handed back exactly as it came.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

class ScrollingField {
 public:
  ScrollingField(std::string_view text, int capacity, int width);

  const std::string& Text() const { return text_; }
  bool Edited() const { return edited_; }
  int Cursor() const { return cursor_; }     // index into the text, 0-based
  int Offset() const { return offset_; }     // index of the first character shown
  int Width() const { return width_; }
  // The screen column of the cursor for a field whose first column is `col`.
  int CursorColumn(int col) const { return col + cursor_ - offset_; }
  // The shown part, padded with blanks to the width.
  std::string Shown() const;
  void Draw(int row, int col, uint8_t attr) const;

  // A character at the cursor: inserted (false when the text is full) or written over;
  // the cursor advances but not past the last place the text can hold.
  bool Type(char c, bool insert);
  // Text put in at the cursor as one piece (false, and nothing done, when it does not fit).
  bool InsertText(std::string_view piece);
  void Erase(int count);  // characters from the cursor
  void MoveTo(int index);
  void Left() { MoveTo(cursor_ - 1); }
  void Right();  // only over a character of the text
  void Home() { MoveTo(0); }
  void End() { MoveTo(static_cast<int>(text_.size())); }
  void Delete() { Erase(1); }
  void Backspace();
  // The text replaced (not an edit: a stored value being shown again).
  void Reset(std::string_view text);
  void MarkEdited() { edited_ = true; }

 private:
  int LastPlace() const { return capacity_ - 1; }
  void Scroll();

  std::string text_;
  int capacity_;
  int width_;
  int cursor_ = 0;
  int offset_ = 0;
  bool edited_ = false;
};

}  // namespace kvx
