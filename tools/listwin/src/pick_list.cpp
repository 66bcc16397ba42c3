/*
 * Shows texts in a window and lets the user pick one by arrow keys, typed letters or mouse.
 * PickFromListAt prepares the items and runs the event loop; ListWindow holds the items, the
 * layout and the selected number and paints changes straight into the console buffer. Item numbers
 * count from 1 in display order, and 0 stands for no item. On screen the selection is a matter of
 * cell attributes, so redrawing and toggling must stay in step with the selected number. Optional
 * actions delete or rename what stands behind an item.
 */
#include "listwin/pick_list.h"

#include <algorithm>
#include <cctype>

#include "console/console.h"
#include "listwin/list_layout.h"
#include "listwin/list_search.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/status_line.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

// Cuts or pads to exactly width characters, so that a shorter text drawn over a longer one leaves
// nothing of it behind.
std::string Fit(std::string_view text, int width) {
  std::string s(text.substr(0, static_cast<size_t>(width)));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class ListWindow {
 public:
  ListWindow(std::vector<std::string> items, int width, const ListLook& look)
      : items_(std::move(items)), width_(width), look_(look) {}

  // Must run before Select, which needs the layout and reads the attributes drawn here.
  void Open(std::string_view title, std::string_view status) {
    layout_ = ComputeListLayout(Count(), width_, static_cast<int>(title.size()));
    SetTextAttr(look_.normal);
    OpenWindow(layout_.x1, layout_.y1, layout_.x2, std::min(layout_.y2 + 1, 24));
    DrawFrame(look_.frame);
    // The title lies over the frame's top edge, so it is written after the frame.
    TheConsole().Buffer().PutText(layout_.y1 - 1, layout_.x1, title, look_.frame);
    ShowStatus(status);
    for (int k = 1; k <= Count(); ++k) DrawItem(k);
  }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  int Selected() const { return selected_; }

  void Select(int k) {
    if (k < 1 || k > Count() || k == selected_) return;
    if (selected_ != 0) Toggle(selected_);
    selected_ = k;
    Toggle(selected_);
    PlaceCursor();
  }

  // The item leaves the list: the ones after it move up one place, the last place is
  // blanked, and the selection keeps its number (or goes to the new last item).
  void Remove(int k) {
    const int oldCount = Count();
    items_.erase(items_.begin() + (k - 1));
    // k is the selected item, and redrawing from k on in the normal look wipes its highlight. The
    // number therefore goes to 0 first; otherwise Select would return early for the same k, or
    // toggle cells that are already normal.
    selected_ = 0;
    for (int i = k; i <= oldCount; ++i) DrawItem(i);
    if (Count() > 0) Select(std::min(k, Count()));
  }

  void Replace(int k, std::string text) {
    items_[static_cast<size_t>(k - 1)] = Fit(text, width_);
    const int keep = selected_;
    selected_ = 0;
    DrawItem(k);
    if (keep == k) {
      selected_ = k;
      // DrawItem has just painted the normal look, so one toggle brings the highlight back.
      Toggle(k);
    } else {
      selected_ = keep;
    }
  }

  // The keys that move: Right/Tab, Left/Shift-Tab, Down/Up, Home, End. False for others.
  bool Move(const KeyCode& key) {
    const int n = Count(), c = layout_.columns, s = selected_;
    const bool extended = key.ch == 0 || key.ch == 0xE0;
    // The comma runs Select and then returns true even when the selection stays put, as in a list
    // of one.
    if (key.ch == 9 || (extended && key.scan == scan::kRight)) return Select(s < n ? s + 1 : 1), true;
    if ((key.ch == 0 && key.scan == scan::kTab) || (extended && key.scan == scan::kLeft))
      return Select(s > 1 ? s - 1 : n), true;
    if (!extended) return false;
    // With 2 columns and item 4 selected, (3 / 2) * 2 + 1 = 3: Home goes to 3 and End to 4.
    const int rowStart = ((s - 1) / c) * c + 1;
    switch (key.scan) {
      // Down adds one row's worth of items. With 20 items in 2 columns, 19 + 2 is past the end and
      // goes to item 1.
      case scan::kDown: Select(s + c <= n ? s + c : 1); return true;
      case scan::kUp: Select(s - c >= 1 ? s - c : n); return true;
      case scan::kHome: Select(rowStart); return true;
      case scan::kEnd: Select(std::min(rowStart + c - 1, n)); return true;
      default: return false;
    }
  }

  // The item under a screen cell, or 0.
  int ItemAt(int row, int col) const {
    for (int k = 1; k <= Count(); ++k) {
      const int x = ListItemColumn(layout_, width_, k);
      // The blank between columns belongs to no item: with items 8 wide at 33 and 42, column 41
      // gives 0.
      if (ListItemRow(layout_, k) == row && col >= x && col < x + width_) return k;
    }
    return 0;
  }

 private:
  // Item k's place: its text padded to width + 1, or blanks when k is past the end.
  void DrawItem(int k) {
    const int row = ListItemRow(layout_, k);
    if (row == 0) return;
    const std::string text = k <= Count() ? Fit(items_[static_cast<size_t>(k - 1)], width_ + 1)
                                          : std::string(static_cast<size_t>(width_ + 1), ' ');
    const int x = ListItemColumn(layout_, width_, k);
    // The extra blank is cut at the window's edge: an item 8 wide at column 42, with x2 at 49, has
    // room for 8 of its 9 cells.
    const int room = layout_.x2 - x + 1;
    if (room <= 0) return;
    TheConsole().Buffer().PutText(row, x, std::string_view(text).substr(0, static_cast<size_t>(room)),
                                  look_.normal);
  }

  // Switches the item's cells between the two list looks: those in the normal look take the
  // selected one, any others the normal one.
  void Toggle(int k) {
    const int row = ListItemRow(layout_, k);
    if (row == 0) return;
    CellBuffer& b = TheConsole().Buffer();
    const int x = ListItemColumn(layout_, width_, k);
    for (int i = 0; i < width_ && x + i <= layout_.x2; ++i) {
      const uint8_t a = b.Get(row, x + i).attr;
      b.PutAttr(row, x + i, a == look_.normal ? look_.selected : look_.normal);
    }
  }

  void PlaceCursor() {
    const int row = ListItemRow(layout_, selected_);
    if (row != 0) TheConsole().SetCursor(row, ListItemColumn(layout_, width_, selected_));
  }

  std::vector<std::string> items_;
  int width_;
  ListLook look_;
  ListLayout layout_;
  int selected_ = 0;
};

bool IsSearchKey(uint8_t ch) { return std::isalnum(ch) != 0; }

}  // namespace

PickResult PickFromListAt(std::vector<std::string> items, int width, std::string_view title,
                          std::string_view status, const ListLook& look, bool sort,
                          std::string_view initial, ListItemActions* actions) {
  width = std::clamp(width, 1, 78);
  // The cut comes before the sort, so the caller's order decides which items are dropped.
  if (items.size() > static_cast<size_t>(kMaxListItems)) items.resize(kMaxListItems);
  for (std::string& item : items) item = Fit(item, width);
  if (sort) std::sort(items.begin(), items.end());
  if (items.empty()) return {};

  // Fit has padded the items, so both sides are compared without trailing blanks. With no match,
  // item 1 is the start.
  const std::string wanted = TrimEnd(std::string(initial));
  int start = 1;
  for (size_t i = 0; i < items.size(); ++i)
    if (TrimEnd(items[i]) == wanted) {
      start = static_cast<int>(i) + 1;
      break;
    }

  ListWindow list(std::move(items), width, look);
  list.Open(title, status);
  list.Select(start);
  TypedSearch search;
  PickResult result;
  // Each way out of the loop is a break, so the window is closed below; result stays empty unless
  // an item was chosen.
  for (;;) {
    const InputEvent e = NextKeyOrPress();
    if (e.kind == InputEvent::Kind::kMouse) {
      if (e.mouse.button == MouseButton::kRight) break;
      const int k = list.ItemAt(e.mouse.row, e.mouse.col);
      if (k == 0) continue;
      // A click selects an item; a click on the selected one chooses it.
      if (k != list.Selected()) {
        list.Select(k);
        continue;
      }
      result = {k, TrimEnd(list.Items()[static_cast<size_t>(k - 1)])};
      break;
    }
    const KeyCode key = e.key;
    if (key.ch == 27) break;
    if (key.ch == 13 || (key.ch == 0 && key.scan == scan::kF10)) {
      const int k = list.Selected();
      result = {k, TrimEnd(list.Items()[static_cast<size_t>(k - 1)])};
      break;
    }
    if (list.Move(key)) {
      search = {};
      continue;
    }
    if (actions != nullptr && key.ch == 4) {  // Ctrl-D
      const int k = list.Selected();
      // k is the place after sorting and earlier removals, so the actions must count the same way.
      if (actions->Delete(k)) {
        list.Remove(k);
        if (list.Count() == 0) break;
      }
      continue;
    }
    if (actions != nullptr && key.ch == 18) {  // Ctrl-R
      const int k = list.Selected();
      std::string renamed = actions->Rename(k);
      // An empty answer means no rename. A new name keeps its place, as the list is not sorted
      // again.
      if (!renamed.empty()) list.Replace(k, std::move(renamed));
      continue;
    }
    if (IsSearchKey(key.ch)) list.Select(SearchTyped(search, list.Items(), list.Selected(), static_cast<char>(key.ch)));
  }
  CloseWindow();
  return result;
}

std::string PickFromList(std::vector<std::string> items, int width, std::string_view title,
                         std::string_view status, const ListLook& look, bool sort,
                         std::string_view initial) {
  return PickFromListAt(std::move(items), width, title, status, look, sort, initial).text;
}

}  // namespace kvx
