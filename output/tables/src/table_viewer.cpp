/*
 * Shows a table line by line on the screen under a heading that stays in place, and keeps the
 * lines, when memory allows, for paging back. A producer calls LineRoom before each ViewerLine;
 * when the rows are full LineRoom waits for a key, and Esc sets the shared cancelled flag that
 * ends the table. SetUpViewer comes before the first line and ViewerEnd after the last. For other
 * destinations LineRoom changes pages instead.
 */
#include "tables/table_viewer.h"

#include <algorithm>

#include "console/console.h"
#include "print/copy_destination.h"
#include "files/file_places.h"
#include "print/output_engine.h"
#include "print/screen_print.h"
#include "tables/table_options.h"
#include "tables/terminal_chart.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"
#include "windows/status_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

constexpr std::size_t kStoredLineBytes = kViewerLineWidth + 1;
// The row below is where the prompt goes; Wait saves it first and puts it back afterwards.
constexpr int kLastTableRow = kScreenRows - 1;

CellBuffer& Screen() { return TheConsole().Buffer(); }

void ClearRows(int from, int to) {
  if (from <= to) Screen().Fill(from, 1, to, kScreenCols, ' ', TextAttr());
}

// Moves the rows from..to up by one, blanking the last.
void ScrollRowsUp(int from, int to) {
  // Goes from top to bottom so that each row is read before it is overwritten.
  for (int r = from; r < to; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      const ScreenCell cell = Screen().Get(r + 1, c);
      Screen().Put(r, c, cell.ch, cell.attr);
    }
  ClearRows(to, to);
}

// The stored lines ending at `bottom` on the rows below the heading down to lastRow.
void ShowStored(const ViewerState& v, int lastRow) {
  const int first = v.headingRows + 1;
  for (int row = lastRow; row >= first; --row) {
    const int index = v.bottom - (lastRow - row);
    std::string text = index >= 1 ? v.lines[static_cast<std::size_t>(index - 1)] : std::string();
    text.resize(kScreenCols, ' ');
    Screen().PutText(row, 1, text, TextAttr());
  }
}

void CopyShownScreen() {
  OutputChannel& out = TheOutput();
  const DestinationKind kept = out.kind;
  const DestinationKind where = AskCopyDestination(false);
  if (where == kToPrinter) {
    CopyScreen(PrinterDevice());
  } else if (where == kToTextFile) {
    const FileNameAnswer name = AskFileName(kFileNamePrompt, WordProcessorDirectory(), "", NameMode::kName, "");
    if (!name.path.empty()) CopyScreen(name.path, name.mode);
  }
  // The channel is shared, so its kind is the same after the copy as it was before.
  out.kind = kept;
}

// The wait of a full screen (or of the table's end). False for Esc.
bool Wait(bool atEnd) {
  ViewerState& v = TheViewer();
  const bool buffered = v.capacity > 0;
  // The cursor stands on the row after the last line written, so the row above it is the last one
  // filled.
  const int lastRow = std::clamp(TheConsole().CursorRow() - 1, v.headingRows + 1, kLastTableRow);
  const int page = kScreenRows - v.headingRows;
  const SavedRegion row25 = Screen().Save(kScreenRows, 1, kScreenRows, kScreenCols);
  const int newest = static_cast<int>(v.lines.size());
  for (;;) {
    KeyCode k = kKeyPgDn;  // on the way to the last page, as if PgDn were pressed
    // Once End has been pressed, full screens pass without a key and only the end of the table
    // waits.
    if (!v.toEnd || atEnd) {
      ShowStatus(ViewerPromptText(buffered));
      const InputEvent e = NextKeyOrPress();
      k = e.key;
      if (e.kind == InputEvent::Kind::kMouse) k = e.mouse.button == MouseButton::kRight ? kKeyEsc : kNoKey;
    }
    // As in a pager: q leaves, End goes to the last page.
    if (k.ch == 'q' || k.ch == 'Q') k = kKeyEsc;
    if (k == kKeyEnd) {
      v.toEnd = true;
      k = kKeyPgDn;
      // If the user had paged back, the newest lines are shown first; PgDn then carries on from
      // there.
      if (buffered && v.bottom < newest) {
        v.bottom = newest;
        ShowStored(v, lastRow);
      }
    }
    if (k.ch == 27) {
      Screen().Restore(row25);
      return false;
    }
    if (k == CtrlLetter('O')) {
      CopyShownScreen();
      continue;
    }
    if ((k.ch == 'G' || k.ch == 'g') && v.chart != nullptr) {
      ShowTerminalChart(*v.chart);
      continue;
    }
    const bool up = k == kKeyUp, down = k == kKeyDown, pgUp = k == kKeyPgUp, pgDn = k == kKeyPgDn;
    if (buffered && (up || pgUp)) {
      // Paging back stops when the first stored line is at the top. With 100 lines and 10 rows,
      // bottom goes no lower than 10.
      const int lowest = std::min(newest, lastRow - v.headingRows);
      v.bottom = std::max(lowest, v.bottom - (up ? 1 : page));
      ShowStored(v, lastRow);
      continue;
    }
    // Moving forward uses up the stored lines first; only at the newest one does the producer get
    // to write more.
    if (buffered && (down || pgDn) && v.bottom < newest) {
      v.bottom = std::min(newest, v.bottom + (down ? 1 : page));
      ShowStored(v, lastRow);
      continue;
    }
    // No more lines will come, so only Esc, q or the right button ends the wait.
    if (atEnd) continue;
    Screen().Restore(row25);
    if (down) {
      // One more line: the table's rows move up and the freed row takes it.
      ScrollRowsUp(v.headingRows + 1, lastRow);
      TheConsole().SetCursor(lastRow, 1);
    } else {
      // PgDn, and any key not dealt with above, starts a fresh page below the heading.
      ClearRows(v.headingRows + 1, kLastTableRow);
      TheConsole().SetCursor(v.headingRows + 1, 1);
    }
    v.bottom = newest;
    return true;
  }
}

}  // namespace

ViewerState& TheViewer() {
  static ViewerState viewer;
  return viewer;
}

std::string ViewerPromptText(bool withBuffer) {
  if (withBuffer) return " \x18,\x19\xF9Line by line  PgUp,PgDn  Ctrl-O\xF9Output  Esc\xFA" "Exit ";
  return " \x19\xF9One more line \xFE  PgDn  Ctrl-O\xF9Output  Esc\xFA" "Exit ";
}

// Gives back an earlier table's memory before reserving again. With too little memory the capacity
// stays 0 and the viewer works without paging back.
void SetUpViewer(int headingRows) {
  FreeViewer();
  ViewerState& v = TheViewer();
  v.active = true;
  // Leaves at least one row for the table, which the clamp in Wait needs for its bounds to be in
  // order.
  v.headingRows = std::clamp(headingRows, 0, kLastTableRow - 1);
  const std::size_t lines = std::min(LargestFreeChunk(), kViewerMaxBytes) / kStoredLineBytes;
  if (lines >= static_cast<std::size_t>(kViewerMinLines) && ReserveMemory(lines * kStoredLineBytes)) {
    v.capacity = lines;
    v.reserved = lines * kStoredLineBytes;
    v.lines.reserve(lines);
  }
}

// Resetting the state also clears active, after which LineRoom no longer waits.
void FreeViewer() {
  ViewerState& v = TheViewer();
  if (v.reserved > 0) ReleaseMemory(v.reserved);
  v = ViewerState{};
}

void ViewerLine(std::string_view text) {
  ViewerState& v = TheViewer();
  Console& console = TheConsole();
  const int row = std::clamp(console.CursorRow(), 1, kLastTableRow);
  const int col = std::clamp(console.CursorCol(), 1, kScreenCols);
  // Text already standing left of the cursor belongs to the same row, so it is stored with the
  // line and comes back when paging.
  const std::string left = col > 1 ? Screen().RowText(row, 1, col - 1) : std::string();
  const std::string_view shown = text.substr(0, static_cast<std::size_t>(kScreenCols - col + 1));
  Screen().PutText(row, col, shown, TextAttr());
  if (v.capacity > 0) {
    // A full store drops a block of the oldest lines at once, so the rest need not be moved down
    // for every new line.
    if (v.lines.size() >= v.capacity) {
      const std::size_t drop = std::min<std::size_t>(kViewerDropLines, v.lines.size());
      v.lines.erase(v.lines.begin(), v.lines.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    std::string stored = left + std::string(shown);
    if (stored.size() > static_cast<std::size_t>(kViewerLineWidth)) stored.resize(kViewerLineWidth);
    v.lines.push_back(std::move(stored));
    v.bottom = static_cast<int>(v.lines.size());
  }
  // A full row moves the cursor on by itself, so every line ends on the next row.
  if (row >= kLastTableRow) {
    // A producer that asked for no room still never writes past the table's rows.
    ScrollRowsUp(v.headingRows + 1, kLastTableRow);
    console.SetCursor(kLastTableRow, 1);
    return;
  }
  console.SetCursor(row + 1, 1);
}

// Call it before writing the given number of rows. Once it has returned false it keeps doing so
// until the cancelled flag is cleared.
bool LineRoom(int rows, AfterPageHook afterPage) {
  TableOptions& options = TheTableOptions();
  if (options.cancelled) return false;
  if (options.kind == kToNone) {
    ViewerState& v = TheViewer();
    // For one row it waits when the cursor has reached row 23, so row 22 is the last one filled.
    if (v.active && TheConsole().CursorRow() > 23 - rows && !Wait(false)) options.cancelled = true;
    return !options.cancelled;
  }
  OutputChannel& out = TheOutput();
  // The hook takes the place of NextPage and must change the page itself, as HeadingOnNewPage
  // does.
  if (PageFull(out, rows) && !(afterPage != nullptr ? afterPage() : NextPage(out))) options.cancelled = true;
  return !options.cancelled;
}

// Holds the last screen until the user leaves it; the table is complete, so the answer doesn't
// matter.
void ViewerEnd() {
  if (TheTableOptions().kind == kToNone && TheViewer().active) Wait(true);
}

}  // namespace kvx
