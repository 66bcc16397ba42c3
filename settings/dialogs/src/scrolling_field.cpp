/*
 * Edits a text of at most capacity_ bytes through a window of width_ columns that begins at
 * offset_. Typing, inserting and erasing change text_ at the cursor, set edited_ and end in
 * MoveTo, which clamps the cursor and has Scroll bring it back into the window. Reset also goes
 * through MoveTo but leaves edited_ alone.
 */
#include "settings_ui/scrolling_field.h"

#include <algorithm>

#include "console/console.h"

namespace kvx {

ScrollingField::ScrollingField(std::string_view text, int capacity, int width)
    : text_(text.substr(0, static_cast<std::size_t>(capacity))), capacity_(capacity), width_(width) {}

std::string ScrollingField::Shown() const {
  std::string s = text_.size() > static_cast<std::size_t>(offset_) ? text_.substr(static_cast<std::size_t>(offset_)) : "";
  s.resize(static_cast<std::size_t>(width_), ' ');
  return s;
}

void ScrollingField::Draw(int row, int col, uint8_t attr) const {
  TheConsole().Buffer().PutText(row, col, Shown(), attr);
}

// Shifts the window no further than needed: with width 10 and offset 0, a cursor at 10 gives
// offset 1.
void ScrollingField::Scroll() {
  if (cursor_ < offset_) offset_ = cursor_;
  if (cursor_ >= offset_ + width_) offset_ = cursor_ - width_ + 1;
  offset_ = std::max(offset_, 0);
}

void ScrollingField::MoveTo(int index) {
  const int last = std::min(static_cast<int>(text_.size()), LastPlace());
  cursor_ = std::clamp(index, 0, std::max(last, 0));
  Scroll();
}

void ScrollingField::Right() {
  if (cursor_ < static_cast<int>(text_.size())) MoveTo(cursor_ + 1);
}

bool ScrollingField::Type(char c, bool insert) {
  const std::size_t at = static_cast<std::size_t>(cursor_);
  // Overwriting at the end of the text has nothing to replace, so it inserts while there is room.
  if (insert || at >= text_.size()) {
    if (static_cast<int>(text_.size()) >= capacity_) {
      if (insert) return false;
    } else {
      text_.insert(at, 1, c);
      edited_ = true;
      MoveTo(cursor_ + 1);
      return true;
    }
  }
  text_[at] = c;
  edited_ = true;
  MoveTo(cursor_ + 1);
  return true;
}

bool ScrollingField::InsertText(std::string_view piece) {
  // All or nothing: with capacity 40 and 38 characters held, a piece of 3 is refused whole.
  if (text_.size() + piece.size() > static_cast<std::size_t>(capacity_)) return false;
  text_.insert(static_cast<std::size_t>(cursor_), piece);
  edited_ = true;
  MoveTo(cursor_ + static_cast<int>(piece.size()));
  return true;
}

void ScrollingField::Erase(int count) {
  const std::size_t at = static_cast<std::size_t>(cursor_);
  if (at >= text_.size() || count <= 0) return;
  text_.erase(at, static_cast<std::size_t>(count));
  edited_ = true;
  MoveTo(cursor_);
}

void ScrollingField::Backspace() {
  if (cursor_ == 0) return;
  Left();
  Delete();
}

void ScrollingField::Reset(std::string_view text) {
  text_ = std::string(text.substr(0, static_cast<std::size_t>(capacity_)));
  MoveTo(0);
}

}  // namespace kvx
