// The on-screen table viewer. Table lines are written at the cursor below the table's
// heading rows; when the screen is full the viewer waits, and the lines already shown can
// be paged back through (Up, Down, PgUp, PgDn) from a buffer that keeps up to a
// screenful-times-thirty of them. Esc in the viewer stops the table. For a printer the
// same call before each line starts a new page when the page is full. G shows the chart of
// the balance so far in the screen's cells.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_report.h"

namespace kvx {

inline constexpr int kViewerLineWidth = 80;
inline constexpr std::size_t kViewerMaxBytes = 65280;
inline constexpr int kViewerMinLines = 50;
inline constexpr int kViewerDropLines = 25;

struct ViewerState {
  std::vector<std::string> lines;  // the lines kept, oldest first
  std::size_t capacity = 0;        // 0: no buffer, no paging back
  int headingRows = 0;
  int bottom = 0;   // 1-based index of the stored line shown on the bottom row
  bool active = false;
  std::size_t reserved = 0;  // bytes taken from the memory budget
  const TableReport* chart = nullptr;  // the rows so far as data: G draws their chart
  bool toEnd = false;        // End was pressed: the pages go by until the table's last
};

ViewerState& TheViewer();

// Sets up the viewer for a table whose heading keeps `headingRows` rows: a buffer when
// the memory budget has room for kViewerMinLines lines.
void SetUpViewer(int headingRows);
// Releases the buffer.
void FreeViewer();

// Writes a table line at the cursor (with a line end unless it fills the 80 columns) and
// keeps it, with what stood left of the cursor on its row in front.
void ViewerLine(std::string_view text);

// Called before each table line needing `rows` rows. On the screen it waits when the
// screen is full; for a printer it runs afterPage (a page break and the next page's
// header; null: the output channel's own) when the page is full. False once the table is
// cancelled.
using AfterPageHook = bool (*)();
bool LineRoom(int rows, AfterPageHook afterPage);

// The last wait of a table on the screen, until Esc.
void ViewerEnd();

// The prompt lines of the wait.
std::string ViewerPromptText(bool withBuffer);

}  // namespace kvx
