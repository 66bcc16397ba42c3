// The header editor's page: its text and cursor and what every editing key does to them.
// The page is the truth (a help window or a message over the screen changes nothing of
// it); the editor only draws it. Rows and columns are 1-based, the cursor always on the
// page (rows 1..24, columns 1..80).
#pragma once
#include <string>

#include "headers/header_text.h"

namespace kvx {

class HeaderPage {
 public:
  HeaderPage() = default;
  explicit HeaderPage(HeaderText text) : text_(std::move(text)) {}

  const HeaderText& Text() const { return text_; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  bool Changed() const { return changed_; }

  // A character typed at the cursor: the rows from the top down to the cursor's join the
  // text; in insert mode the rest of the row moves right (column 80 drops off).
  void Type(char32_t ch, bool insert);
  void Left();
  void Right();
  void Up();
  void Down();
  void Home();
  void End();        // just after the row's last character
  void WordRight();  // to the start of the next word
  void WordLeft();   // to the start of this or the previous word
  void MoveTo(int row, int col);  // a click; outside the page it is ignored
  void Delete();                  // the character under the cursor; the rest moves left
  void Backspace(bool insert);
  // Enter: in insert mode the rest of the row opens a new row below it; otherwise the
  // cursor goes to the start of the next row. False when the split would need a 25th row.
  bool Enter(bool insert);
  void InsertRow();  // an empty row at the cursor; row 24 drops off
  void DeleteRow();  // the cursor's row goes; row 24 comes back empty and unused
  void Center();     // the row centred, the cursor to the start of the next row
  void RightAlign();
  void ClearToEnd();

 private:
  std::u32string& Cells() { return text_.rows[static_cast<std::size_t>(row_ - 1)]; }
  void Use(int throughRow);

  HeaderText text_;
  int row_ = 1, col_ = 1;
  bool changed_ = false;
};

}  // namespace kvx
