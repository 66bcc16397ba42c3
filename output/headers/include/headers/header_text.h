// The text of a page header file (NAME.USR, SAV4EACH.USR, FOOTER.USR) as the header editor
// holds it: 24 rows of 80 cells, one row a line of the file, and a flag per row telling
// whether the row belongs to the text (rows below the last one in use are not written).
// Cells are Unicode code points, so that a file goes back to disk with every character it
// came with: read as UTF-8 when it is valid UTF-8, else as code page 437, with LF or CR LF,
// and written back the same way (a new file is UTF-8 with LF). Pure: no screen, no file.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace kvx {

inline constexpr int kHeaderRows = 24;
inline constexpr int kHeaderCols = 80;

struct HeaderText {
  std::array<std::u32string, kHeaderRows> rows;  // each exactly kHeaderCols cells
  std::array<bool, kHeaderRows> inUse{};
  bool utf8 = true;
  bool crlf = false;
  bool mark = false;  // the UTF-8 byte-order mark some editors put in front
  bool cut = false;  // a line longer than a row was read: its tail goes if it is saved

  HeaderText();
};

enum class HeaderReadStatus { kOk, kTooManyLines };

struct HeaderRead {
  HeaderReadStatus status = HeaderReadStatus::kOk;
  HeaderText text;
};

// Any bytes: at most 24 lines of at most 80 cells come out, trailing blanks removed, or
// the too-many-lines answer. A line longer than a row is one line: its tail is skipped.
HeaderRead ReadHeaderText(std::string_view bytes);

// Rows 1 to the last in use, each without its trailing blanks, in the file's encoding and
// line ends (every line ended).
std::string WriteHeaderText(const HeaderText& text);

// The last row in use, 1-based; 0 for an empty page.
int LastRowInUse(const HeaderText& text);

// The text of one row without its trailing blanks.
std::u32string RowText(const std::u32string& row);

}  // namespace kvx
