/*
 * Shows a help page in a framed window and returns the key that closed it. LoadedHelpFile keeps
 * the parsed file between calls while its path and disk stamp match; ShowHelp puts a viewer on it
 * and runs the key loop. Links are not stored anywhere: Draw writes the page text, and the link
 * functions scan the screen cells for the link attributes, so what is on screen is part of the
 * viewer's state. One earlier position is kept for PREVIOUS.
 */
#include "help/help_viewer.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "help/find_topic.h"
#include "help/help_page.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"
#include "windows/message_line.h"
#include "windows/scroll_bar.h"
#include "windows/status_line.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

constexpr std::string_view kIndexWord = "INDEX", kPreviousWord = "PREVIOUS";
// With the right edge at 76, INDEX takes columns 68 to 72 and PREVIOUS 57 to 64; the border cells
// between them keep the two words separate links.
constexpr int kIndexFromRight = 8, kPreviousFromRight = 19;

// The file held between calls, with what it was on disk when it was read.
struct HeldFile {
  std::string path;
  off_t size = -1;
  struct timespec mtime {};
  HelpFile file;
  size_t reserved = 0;  // the line table's share of the memory budget
};

std::unique_ptr<HeldFile>& Held() {
  static std::unique_ptr<HeldFile> held;
  return held;
}

// Gives the budget back before the file goes, since the amount is stored with it. Pointers that
// LoadedHelpFile returned earlier are invalid from here on.
void Release() {
  if (Held()) ReleaseMemory(Held()->reserved);
  Held().reset();
}

// The nanoseconds count as well, so a rewrite of the same size within the same second can be
// noticed.
bool SameStamp(const struct stat& st, const HeldFile& h) {
  return st.st_size == h.size && st.st_mtim.tv_sec == h.mtime.tv_sec && st.st_mtim.tv_nsec == h.mtime.tv_nsec;
}

// Esc is known by its character, whatever its scan code; a function key must come with a zero
// character. The codes from Alt-F1 to Alt-F10 are taken to be consecutive.
bool IsCloseKey(KeyCode k) {
  if (k.ch == 27) return true;
  if (k.ch != 0) return false;
  return (k.scan >= scan::kF1 && k.scan <= scan::kF10) || (k.scan >= scan::kAltF1 && k.scan <= scan::kAltF1 + 9);
}

class Viewer;
Viewer* g_viewer = nullptr;  // the viewer the scroll bar's operations act on

class Viewer {
 public:
  // The viewer and its page refer to the file without owning it, so the file must stay loaded
  // until Run is over. The rectangle is inclusive: rows 6 to 21 give a height of 16.
  Viewer(const HelpFile& file, const HelpLook& look, const WindowRect& in)
      : file_(file), page_(file), look_(look), in_(in), height_(in.y2 - in.y1 + 1) {}

  void Open(std::string_view title) {
    SetTextAttr(look_.normal);
    OpenWindow(in_.x1, in_.y1, in_.x2, in_.y2);
    DrawFrame(look_.normal);
    Screen().PutText(in_.y1 - 1, in_.x1 + 1, title, look_.normal);
    Screen().PutText(BorderRow(), IndexCol(), kIndexWord, look_.link);
    // Page lines stop short of the scroll bar's column.
    SetWindow(in_.x1, in_.y1, in_.x2 - 1, in_.y2);
    // The table is static and its functions capture nothing, so they reach the viewer through
    // g_viewer, which must be set while the bar is in use.
    static const ScrollOps kOps{
        [](int) { g_viewer->ScrollTo(g_viewer->top_ - 1); },
        [](int) { g_viewer->LineDown(); },
        [](int) { g_viewer->ScrollTo(g_viewer->top_ - g_viewer->height_); },
        [](int) { g_viewer->PageDown(); },
        [](int, double f) { g_viewer->ToFraction(f); },
    };
    bar_ = MakeScrollBar(in_.x2, in_.y1, in_.y2, 0, &kOps);
  }

  void Close() { CloseWindow(); }

  void ShowFirstPage() { Show({0, 0}); }

  void Show(TopicPlace place) {
    if (place.page != page_.PageHeader()) page_.Open(place.page);
    topic_ = place.topic;
    int top = page_.LineAt(file_.headers[static_cast<size_t>(place.topic)].offset);
    // A page shorter than the window from the topic on starts higher, never above its top.
    if (!page_.Has(top + height_ - 1)) top = std::max(0, page_.Count() - height_);
    top_ = top;
    Draw();
  }

  KeyCode Run() {
    for (;;) {
      const InputEvent e = NextKeyOrPress();
      if (e.kind == InputEvent::Kind::kMouse) {
        // The right button closes the viewer and is reported as Esc.
        if (e.mouse.button == MouseButton::kRight) return kKeyEsc;
        Press(e.mouse);
        continue;
      }
      const KeyCode k = e.key;
      if (IsCloseKey(k)) return k;
      // Tab arrives as character 9, Shift-Tab as character 0 with the Tab key's scan code; the
      // right and left arrows do the same as the two.
      if (k.ch == 9 || (k.ch == 0 && k.scan == scan::kRight)) NextLink();
      else if (k.ch == 0 && (k.scan == scan::kTab || k.scan == scan::kLeft)) PreviousLink();
      else if (k.ch == 13) Enter();
      else if (k.ch == 0) Scroll(k.scan);
    }
  }

  // The scroll operations, also the bar's.
  void ScrollTo(int top) {
    top = std::max(top, 0);
    if (top != top_) {
      top_ = top;
      Draw();
    }
  }
  void LineDown() {
    if (page_.Has(top_ + height_)) ScrollTo(top_ + 1);
  }
  void PageDown() {
    if (!page_.Has(top_ + height_)) return;
    // The last page step stops where the window is just full: with 20 lines and a height of 16,
    // Page Down from 0 goes to 4, not 16.
    const int last = std::max(0, page_.Count() - height_);
    ScrollTo(std::min(top_ + height_, last));
  }
  void ToEnd() { ScrollTo(std::max(0, page_.Count() - height_)); }
  // The line at that fraction of the page's bytes, read on from the nearest line known.
  void ToFraction(double f) {
    const uint32_t bytes = page_.Bytes();
    if (bytes == 0 || page_.Known() == 0) return;
    const uint32_t target = page_.Offset(0) + static_cast<uint32_t>(std::clamp(f, 0.0, 1.0) * bytes);
    int line = page_.LineAt(target);
    ScrollTo(std::min(line, std::max(0, page_.Count() - height_)));
  }

 private:
  struct Position {
    int page = 0, topic = 0, top = 0;
  };
  struct LinkRun {
    int row = 0, col = 0, len = 0;
    bool Empty() const { return len == 0; }
  };

  static CellBuffer& Screen() { return TheConsole().Buffer(); }
  int BorderRow() const { return in_.y1 - 1; }
  int IndexCol() const { return in_.x2 - kIndexFromRight; }
  int PreviousCol() const { return in_.x2 - kPreviousFromRight; }

  void Draw() {
    // The selection is a set of screen cells. It must be cleared before the new text is written,
    // or the link look would be painted over whatever text lands there.
    Deselect();
    const std::array<uint8_t, 4> attrs{look_.normal, look_.link, look_.emphasis2, look_.emphasis3};
    for (int k = 0; k < height_; ++k) {
      // Blanking the row in the normal look also removes old link cells, which Tab would still
      // find. The scroll bar's column is left alone.
      Screen().Fill(in_.y1 + k, in_.x1, in_.y1 + k, in_.x2 - 1, ' ', look_.normal);
      if (page_.Has(top_ + k)) WriteSwitchedText(1, k + 1, page_.Visible(top_ + k), attrs);
    }
    // The total is the line count stated in the header, so drawing does not have to read the page
    // to its end.
    const int total = file_.headers[static_cast<size_t>(page_.PageHeader())].lines;
    UpdateScrollBar(bar_, height_, total, top_);
    // Without a mouse INDEX is selected again after every draw, scrolling included, and Tab goes
    // on from there. With one, nothing is selected and Enter scrolls down a line.
    if (!TheConsole().MousePresent()) Select(RunAt(BorderRow(), IndexCol()));
  }

  // Hiding the word restores the border in the normal look, which also takes it out of the Tab
  // order.
  void ShowPrevious(bool shown) {
    if (shown) {
      Screen().PutText(BorderRow(), PreviousCol(), kPreviousWord, look_.link);
    } else {
      for (size_t i = 0; i < kPreviousWord.size(); ++i)
        Screen().Put(BorderRow(), PreviousCol() + static_cast<int>(i), kFrameHorizontal, look_.normal);
    }
  }

  // Links, in the order Tab visits them: the top border, then the window row by row.
  int FirstCol(int row) const { return row == BorderRow() ? in_.x1 - 1 : in_.x1; }
  // The border row reaches one column further on each side, to the frame's corners; a window row
  // stops before the scroll bar.
  int LastCol(int row) const { return row == BorderRow() ? in_.x2 + 1 : in_.x2 - 1; }
  // The attribute alone makes a cell a link, so the normal and emphasis looks must differ from
  // these two. The selected look counts too, so a scan still sees the selected link.
  bool IsLinkCell(int row, int col) const {
    const uint8_t a = Screen().Get(row, col).attr;
    return a == look_.link || a == look_.selected;
  }
  // Takes any cell of a link and widens it both ways, so a click in the middle gives the whole
  // run. Links that touch on a row count as one, and a link does not go on to the next row.
  LinkRun RunAt(int row, int col) const {
    if (!CellBuffer::InRange(row, col) || col < FirstCol(row) || col > LastCol(row) || !IsLinkCell(row, col))
      return {};
    int a = col, b = col;
    while (a > FirstCol(row) && IsLinkCell(row, a - 1)) --a;
    while (b < LastCol(row) && IsLinkCell(row, b + 1)) ++b;
    return {row, a, b - a + 1};
  }
  // Runs starting after (row, col) in Tab order, up to the window's end.
  LinkRun NextRunAfter(int row, int col) const {
    for (int r = row; r <= in_.y2; ++r) {
      for (int c = r == row ? col + 1 : FirstCol(r); c <= LastCol(r); ++c) {
        // A run starts where the cell to its left is no link; in the first column there is none to
        // look at.
        if (IsLinkCell(r, c) && (c == FirstCol(r) || !IsLinkCell(r, c - 1))) return RunAt(r, c);
      }
    }
    return {};
  }
  LinkRun PreviousRunBefore(int row, int col) const {
    for (int r = row; r >= BorderRow(); --r) {
      for (int c = r == row ? col - 1 : LastCol(r); c >= FirstCol(r); --c) {
        // Going backwards, the first link cell met is the last of its run, and RunAt widens it to
        // the start.
        if (IsLinkCell(r, c)) return RunAt(r, c);
      }
    }
    return {};
  }

  void Paint(const LinkRun& run, uint8_t attr) {
    for (int c = run.col; c < run.col + run.len; ++c) Screen().PutAttr(run.row, c, attr);
  }
  void Deselect() {
    if (!selected_.Empty()) Paint(selected_, look_.link);
    selected_ = {};
  }
  void Select(const LinkRun& run) {
    // An empty run leaves the selection as it is, so Shift-Tab on the first link stays there.
    if (run.Empty()) return;
    Deselect();
    selected_ = run;
    Paint(selected_, look_.selected);
  }
  void NextLink() {
    // The search starts one column before the first, because NextRunAfter looks only at cells
    // after the one given.
    LinkRun next = selected_.Empty() ? NextRunAfter(BorderRow(), FirstCol(BorderRow()) - 1)
                                 : NextRunAfter(selected_.row, selected_.col + selected_.len - 1);
    // Past the last link Tab starts again at the top border; Shift-Tab does not go round.
    if (next.Empty()) next = NextRunAfter(BorderRow(), FirstCol(BorderRow()) - 1);
    Select(next);
  }
  void PreviousLink() {
    if (selected_.Empty()) return;
    Select(PreviousRunBefore(selected_.row, selected_.col));
  }

  // A link's target is its text as it stands on screen, so a name cut off at the window's edge is
  // looked up in its short form.
  std::string RunText(const LinkRun& run) const {
    std::string t = Screen().RowText(run.row, run.col, run.col + run.len - 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return t;
  }

  void Enter() {
    if (selected_.Empty()) return LineDown();
    const std::string text = RunText(selected_);
    if (text.empty()) return;
    // The place is checked as well as the word, so a link in the page that reads PREVIOUS is
    // looked up as a topic.
    if (selected_.row == BorderRow() && selected_.col == PreviousCol() && text == kPreviousWord) {
      if (!previous_) return;
      // Copied out because the reset destroys the stored position. Going back is a single step: it
      // is not itself remembered.
      const Position back = *previous_;
      previous_.reset();
      // PREVIOUS is the selected link here. If it were deselected after its word is gone, the link
      // look would go onto the bare border and Tab would stop there.
      Deselect();
      ShowPrevious(false);
      if (back.page != page_.PageHeader()) page_.Open(back.page);
      topic_ = back.topic;
      top_ = back.top;
      Draw();
      return;
    }
    // The topic being shown is passed over, so a link with its name leads to another match or
    // nowhere.
    const TopicPlace place = FindTopic(file_, text, topic_);
    if (!place.Found()) return;
    // Saved before Show, which overwrites the page, the topic and the top line.
    previous_ = Position{page_.PageHeader(), topic_, top_};
    ShowPrevious(true);
    Show(place);
  }

  void Scroll(uint8_t code) {
    switch (code) {
      case scan::kUp: ScrollTo(top_ - 1); break;
      case scan::kDown: LineDown(); break;
      case scan::kPgUp: ScrollTo(top_ - height_); break;
      case scan::kPgDn: PageDown(); break;
      case scan::kCtrlPgUp: ScrollTo(0); break;
      case scan::kCtrlPgDn: ToEnd(); break;
      default: break;
    }
  }

  void Press(const MouseEvent& m) {
    if (m.button != MouseButton::kLeft) return;
    // The scroll bar has first claim on a press; what it does not take is tried as a link.
    if (HandleScrollBarPress(bar_, m)) return;
    const LinkRun run = RunAt(m.row, m.col);
    if (run.Empty()) return;
    // Pointing at a link selects it; a click on it follows it.
    Select(run);
    Enter();
  }

  const HelpFile& file_;
  HelpPage page_;
  HelpLook look_;
  WindowRect in_;
  int height_;
  int topic_ = 0;
  int top_ = 0;
  LinkRun selected_;
  std::optional<Position> previous_;
  ScrollBar bar_;
};

}  // namespace

// The pointer stays good until the held file is released, which a later call does when the path or
// the stamp differs. Anything but a regular file counts as missing.
const HelpFile* LoadedHelpFile(std::string_view path, bool* missing) {
  *missing = false;
  const std::string p(path);
  struct stat st;
  // The stamp is taken before the bytes are read, so a file changed in between no longer matches
  // and is read again next time.
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *missing = true;
    return nullptr;
  }
  if (Held() && Held()->path == p && SameStamp(st, *Held())) return &Held()->file;
  // The old share of the budget goes back before the new one is asked for, so the two are never
  // charged together. If the new file fails, nothing is held.
  Release();
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    *missing = true;
    return nullptr;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto held = std::make_unique<HeldFile>();
  const HelpLoad result = ParseHelpFile(std::move(bytes), &held->file);
  if (result != HelpLoad::kOk) {
    ShowMessage(HelpLoadText(result));
    return nullptr;
  }
  // Matches the table HelpPage reserves, one offset more than the line limit: 600 lines make 601 *
  // 4 = 2404 bytes.
  held->reserved = (static_cast<size_t>(held->file.maxLines) + 1) * sizeof(uint32_t);
  if (!ReserveMemory(held->reserved)) {
    ShowMessage(kHelpNoMemoryText);
    return nullptr;
  }
  held->path = p;
  held->size = st.st_size;
  held->mtime = st.st_mtim;
  // Stored only after the reservation succeeded, so Release never gives back memory that was not
  // granted.
  Held() = std::move(held);
  return &Held()->file;
}

void ForgetHelpFile() { Release(); }

HelpOutcome ShowHelp(std::string_view path, std::string_view title, std::string_view status,
                     std::string_view topic, const HelpLook& look, const WindowRect& inside) {
  bool missing = false;
  const HelpFile* file = LoadedHelpFile(path, &missing);
  if (file == nullptr) return {missing ? HelpOutcome::Kind::kNotFound : HelpOutcome::Kind::kRefused, kNoKey};
  const uint8_t oldAttr = TextAttr();
  Viewer viewer(*file, look, inside);
  // The pointer of an outer viewer is put back at the end, so its scroll bar works again after a
  // nested call.
  Viewer* outer = g_viewer;
  g_viewer = &viewer;
  viewer.Open(title);
  ShowStatus(status);
  // No header is on screen yet, so -1 lets the search consider all of them.
  const TopicPlace place = topic == kTopOfFileTopic ? TopicPlace{0, 0} : FindTopic(*file, topic, -1);
  viewer.Show(place.Found() ? place : TopicPlace{0, 0});
  const KeyCode key = viewer.Run();
  viewer.Close();
  g_viewer = outer;
  SetTextAttr(oldAttr);
  return {HelpOutcome::Kind::kClosed, key};
}

}  // namespace kvx
