// One page of HELP.% as the viewer reads it: the byte offsets of its lines, found as they
// are first read (the table holds L + 1 entries, so a page is never read past L lines),
// and each line's visible text. A page ends at a line that begins with 0x0C, at the end of
// the file, or at the table's end, whatever its header says.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace kvx {

inline constexpr size_t kMaxHelpLineBytes = 255;

class HelpPage {
 public:
  // The table of offsets is taken once and kept for every page.
  explicit HelpPage(const HelpFile& file);

  // Starts reading the page that begins at the header's offset.
  void Open(int pageHeader);
  int PageHeader() const { return page_; }

  // True when line i (0-based) is on the page; reads forward to it as needed.
  bool Has(int i);
  // The number of lines, reading the page to its end.
  int Count();
  // The lines known so far and their offsets.
  int Known() const { return static_cast<int>(offsets_.size()); }
  uint32_t Offset(int i) const { return offsets_[static_cast<size_t>(i)]; }
  // The page's bytes from its first line to its end (its end read first).
  uint32_t Bytes();

  // The line on which a topic's offset falls: the last line that starts at or before it,
  // 0 when the offset is not inside the page.
  int LineAt(uint32_t offset);

  // Line i as it is drawn: its bytes up to the CR LF (at most 255), with the hidden part of
  // a line beginning with 0x04 left out, the structure bytes dropped, at most 80 shown
  // characters, and trailing blanks and control characters removed. The switches 0x01-0x03
  // are kept; they take no cell.
  std::string Visible(int i);

 private:
  bool ReadNext();  // records the next line's offset; false at the page's end
  bool EndsPage(uint32_t offset) const;

  const HelpFile& file_;
  int page_ = -1;
  size_t capacity_ = 0;
  std::vector<uint32_t> offsets_;  // the lines known, in order
  bool ended_ = false;
  uint32_t endOffset_ = 0;  // where the page ended, once it has
};

}  // namespace kvx
