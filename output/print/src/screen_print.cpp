/*
 * Turns the drawn worksheet screen into plain text rows and sends them to the printer or a file.
 * PrintScreen and CopyScreen both end in RunJob, which fills the shared output channel, opens the
 * destination, collects the rows, writes them with the settings line last, and finishes the sink.
 * Rows begin as console buffer text; computed cells are framed with emphasis markers, and lines
 * scrolled out of view are drawn from cell images. The channel outlives the job, so its line count
 * carries over between printer jobs.
 */
#include "print/screen_print.h"

#include <algorithm>

#include "console/console.h"
#include "fincore/reporter.h"
#include "fincore/today.h"
#include "files/file_places.h"
#include "print/line_translation.h"
#include "print/output_engine.h"
#include "print/page_texts.h"
#include "print/printer_check.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_line.h"
#include "print/ports_place.h"

namespace kvx {

namespace {

// The bottom screen row is left out here; RunJob prints the settings line separately, after the
// other rows.
constexpr int kWorksheetRows = kScreenRows - 1;
// A job that begins this near the bottom of a page starts a new page.
constexpr int kRowsWanted = 20;

enum class JobKind { kVisibleScreen, kWorksheet };

std::string BufferRow(int row) { return TheConsole().Buffer().RowText(row); }

// The sides of a box count as blank, and so do the emphasis markers, since rows are tested after
// marking.
bool IsEmptyRow(std::string_view row) {
  return std::all_of(row.begin(), row.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c == ' ' || c == 0xB3 || c == 0xBA || c == kEmphasisOnMark || c == kEmphasisOffMark;
  });
}

void TrimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Frames a computed cell's text between the markers, on the blanks beside it, so that
// columns stay where the screen has them.
void MarkCell(std::string& row, const ColumnRecord& col) {
  // Columns are one-based: a cell over columns 5 to 10 fills indexes 4 to 9, so its markers belong
  // at 3 and 10.
  const int before = col.left - 2, after = col.right;  // zero-based indexes
  if (before >= 0 && row[static_cast<std::size_t>(before)] == ' ') row[static_cast<std::size_t>(before)] = kEmphasisOnMark;
  if (after < kScreenCols && row[static_cast<std::size_t>(after)] == ' ') row[static_cast<std::size_t>(after)] = kEmphasisOffMark;
}

// Text longer than the column or past the right screen edge is cut. Shorter text leaves the row's
// own characters in the rest of the cell, so old contents must be cleared with BlankCells first.
void PutCell(std::string& row, BlockId block, int line, const ColumnRecord& col) {
  const CellImage image = CellImageOf(block, line, col.id);
  for (int i = 0; i < col.width && i < static_cast<int>(image.text.size()); ++i)
    if (col.left + i <= kScreenCols) row[static_cast<std::size_t>(col.left - 1 + i)] = image.text[static_cast<std::size_t>(i)];
  if (image.look == CellState::kComputed) MarkCell(row, col);
}

void BlankCells(std::string& row, const BlockRecord& b) {
  for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
    const ColumnRecord col = ColumnInfo(c);
    if (!col.shown || col.block != b.id) continue;
    for (int x = col.left; x <= col.right && x <= kScreenCols; ++x) row[static_cast<std::size_t>(x - 1)] = ' ';
  }
}

void FillLine(std::string& row, const BlockRecord& b, int line) {
  for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
    const ColumnRecord col = ColumnInfo(c);
    if (col.shown && col.block == b.id) PutCell(row, b.id, line, col);
  }
}

std::vector<BlockRecord> ScreenBlocks(ScreenKind screen) {
  std::vector<BlockRecord> blocks;
  for (BlockId id = FirstBlock(screen); id <= LastBlock(screen); ++id) {
    const BlockRecord b = BlockInfo(id);
    if (b.id != 0 && b.present && b.screen == screen) blocks.push_back(b);
  }
  return blocks;
}

// A scroll offset means lines above the window, a count beyond its rows means lines below: 12
// lines in 10 rows at offset 0 gives true.
bool LinesOutOfView(const BlockRecord& b) {
  return b.scrolls && (ScrollOffset(b.id) > 0 || LineCount(b.id) > b.rows);
}

// The rows of the screen with the computed cells of every visible line marked.
std::vector<std::string> MarkedScreenRows(ScreenKind screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kWorksheetRows; ++r) rows.push_back(BufferRow(r));
  for (const BlockRecord& b : ScreenBlocks(screen)) {
    const int offset = b.scrolls ? ScrollOffset(b.id) : 0;
    for (int row = 1; row <= b.rows; ++row) {
      const int line = row + offset;
      const int screenRow = b.topRow + row;
      if (screenRow < 1 || screenRow > kWorksheetRows) continue;
      for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
        const ColumnRecord col = ColumnInfo(c);
        if (col.shown && col.block == b.id && CellImageOf(b.id, line, c).look == CellState::kComputed)
          MarkCell(rows[static_cast<std::size_t>(screenRow - 1)], col);
      }
    }
  }
  return rows;
}

// An earlier copy in the same file ends with an empty line and, with eject on, a new page.
bool SeparateFromEarlierCopy(OutputChannel& out) {
  std::string bytes(LineEnd(out.form));
  if (out.setup.ejectAfterScreen) bytes += '\f';
  bytes += LineEnd(out.form);
  return WriteBytes(out, bytes);
}

bool PrintRows(OutputChannel& out, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    if (PageFull(out, 1) && !NextPage(out)) return false;
    std::string text = row;
    TrimRight(text);
    if (!PrintLine(out, text)) return false;
  }
  return true;
}

bool RunJob(std::string_view name, FileMode mode, JobKind what) {
  const SettingsRecord& settings = SettingsInForce();
  OutputChannel& out = TheOutput();
  // Only the port chosen in the settings counts as the printer; a different port is handled as a
  // text file.
  const bool printer = DevicePort(name) >= 0 && DevicePort(name) == settings.printerPort;
  out.kind = printer ? kToPrinter : kToTextFile;
  // Character 27 is Esc. Leaving here, before the destination is opened, means there is no sink to
  // finish.
  if (printer && CheckPrinter().ch == 27) return false;

  out.setup = PageSetupFrom(settings);
  OpenedDestination dest =
      OpenDestination(name, mode, PortsDirectory(), kJobTitle, printer && HoldsCodes(out.setup));
  if (dest.sink == nullptr) {
    CurrentReporter().Message(OpenFailureText(name, dest));
    return false;
  }
  out.sink = dest.sink.get();
  out.form = dest.form;
  out.header = LoadHeaderLines();
  out.footer = LoadFooterLines();
  out.dateText = TodayText();
  // A file starts its own page; continuous paper carries on where the last job stopped.
  if (!printer) out.linesOnPage = 0;

  const std::vector<std::string> rows = what == JobKind::kWorksheet ? WorksheetRows() : VisibleScreenRows();
  const std::string settingsLine =
      what == JobKind::kWorksheet ? SettingsLineText(DrawnScreen()) : BufferRow(kScreenRows);
  bool ok = !dest.appending || SeparateFromEarlierCopy(out);
  const PageSetup& s = out.setup;
  // With length 66, bottom margin 6 and 45 lines used, 15 rows remain and a new page starts; 40
  // used leaves exactly 20 and the job stays on its page. A page length of 0 turns this off.
  if (ok && printer && s.pageLength > 0 && s.pageLength - s.bottomMargin - out.linesOnPage < kRowsWanted)
    ok = PageBreak(out);
  ok = ok && StartJob(out) && PrintRows(out, rows) && PrintRows(out, {settingsLine});
  if (ok && printer && s.ejectAfterScreen) ok = PageBreak(out);
  if (ok) ok = SendCodes(out, s.resetBytes);
  // Finish runs even after a failed write, and its own failure makes the whole job fail.
  const int finished = dest.sink->Finish();
  // dest holds the sink and ends with this call, while the channel lives on, so the pointer must
  // not stay behind.
  out.sink = nullptr;
  if (finished != io::kOk) {
    ReportFinishFailure(*dest.sink, finished);
    ok = false;
  }
  if (HasConsole()) TheConsole().DiscardInput();
  return ok;
}

}  // namespace

std::string PrinterDevice() { return PrinterDeviceName(SettingsInForce().printerPort); }

// Runs of empty rows shrink to their first one: empty, empty, text, empty gives empty, text,
// empty.
std::vector<std::string> VisibleScreenRows() {
  std::vector<std::string> rows;
  bool lastEmpty = false;
  for (std::string& row : MarkedScreenRows(DrawnScreen())) {
    const bool empty = IsEmptyRow(row);
    if (!(empty && lastEmpty)) rows.push_back(std::move(row));
    lastEmpty = empty;
  }
  return rows;
}

std::vector<std::string> WorksheetRows() {
  const ScreenKind screen = DrawnScreen();
  const std::vector<BlockRecord> blocks = ScreenBlocks(screen);
  if (std::none_of(blocks.begin(), blocks.end(), LinesOutOfView)) return VisibleScreenRows();

  const std::vector<std::string> screenRows = MarkedScreenRows(screen);
  std::vector<std::string> rows;
  for (int r = 1; r <= kWorksheetRows; ++r) {
    // The scrolling blocks whose window starts on this row print all their lines here;
    // the other rows of their window are covered by them.
    std::vector<BlockRecord> band;
    // A window with topRow 4 and bottomRow 14 starts its band at row 5 and covers rows 6 to 14.
    // Blocks with the same topRow share one band, so their lines print side by side.
    bool covered = false;
    for (const BlockRecord& b : blocks) {
      if (!b.scrolls) continue;
      if (b.topRow + 1 == r) band.push_back(b);
      else if (r > b.topRow + 1 && r <= b.bottomRow) covered = true;
    }
    if (band.empty()) {
      if (!covered) rows.push_back(screenRows[static_cast<std::size_t>(r - 1)]);
      continue;
    }
    int height = 0, windowRows = 0;
    for (const BlockRecord& b : band) {
      height = std::max({height, b.rows, LineCount(b.id)});
      windowRows = std::max(windowRows, b.rows);
    }
    for (int i = 1; i <= height; ++i) {
      // Within the window's height a row keeps what stands beside the blocks; below it
      // the window's last row lends its frame with every cell blanked.
      const int source = r - 1 + std::min(i, windowRows);
      // With r at 5 and a 10-row window, i = 3 reads screen row 7, and i = 10 and beyond reads row
      // 14. The unmarked buffer is used because FillLine sets the markers for the line it draws.
      std::string row = BufferRow(source);
      for (const BlockRecord& b : blocks)
        if (i > windowRows || std::find_if(band.begin(), band.end(), [&](const BlockRecord& x) { return x.id == b.id; }) != band.end())
          if (source > b.topRow && source <= b.bottomRow) BlankCells(row, b);
      for (const BlockRecord& b : band)
        if (i <= LineCount(b.id)) FillLine(row, b, i);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool PrintScreen(std::string_view name, FileMode mode) { return RunJob(name, mode, JobKind::kWorksheet); }
bool CopyScreen(std::string_view name, FileMode mode) { return RunJob(name, mode, JobKind::kVisibleScreen); }

}  // namespace kvx
