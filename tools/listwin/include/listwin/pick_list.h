// The list window: one window serves every place where the user picks one item from a
// list (saved worksheets, header files, life tables, printers, examples, scripts). The
// items are laid out in columns (list_layout.h); the arrows, Tab, Home and End move the
// selection, letters and digits search (list_search.h), Enter or F10 choose, Esc gives
// nothing. The window saves the screen under it and puts it back when it closes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

struct ListLook {
  uint8_t normal = 0x1B;    // the items
  uint8_t selected = 0x70;  // the selected item
  uint8_t frame = 0x1B;     // the frame and the title
};

// What a file chooser adds to a list: Ctrl-D and Ctrl-R act on the selected item (index
// 1-based in the list as it stands). Without actions the two keys do nothing.
class ListItemActions {
 public:
  virtual ~ListItemActions() = default;
  // True when the item is gone and leaves the list.
  virtual bool Delete(int index) = 0;
  // The item's new text, or empty when nothing changed.
  virtual std::string Rename(int index) = 0;
};

struct PickResult {
  int index = 0;  // 1-based in the list as shown (sorted, after deletions); 0 for none
  std::string text;
};

// items: at most kMaxListItems are shown; each is padded or cut to `width`. With `sort`
// the items are put in ascending text order first. The selection starts on the item equal
// to `initial` (blanks at its end aside), else on the first.
PickResult PickFromListAt(std::vector<std::string> items, int width, std::string_view title,
                          std::string_view status, const ListLook& look, bool sort,
                          std::string_view initial, ListItemActions* actions = nullptr);

// The chosen item's text (blanks at its end removed), or empty.
std::string PickFromList(std::vector<std::string> items, int width, std::string_view title,
                         std::string_view status, const ListLook& look, bool sort,
                         std::string_view initial);

}  // namespace kvx
