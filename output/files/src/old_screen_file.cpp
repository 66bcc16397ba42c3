#include "files/old_screen_file.h"

#include "fincore/calc_flags.h"
#include "worksheet/cell_entry.h"
#include "worksheet/line_ops.h"

namespace kvx {

namespace {

constexpr int kSettingsColumn = 252;
constexpr int kHeaderColumn = 253;
constexpr int kOffsetRuleOf78 = 40, kOffsetPrepaid = 36, kOffsetArrears = 37;

struct OldColumn {
  ColumnId column = 0;  // 0: a settings flag (below) or nothing
  int settingsOffset = 0;
};

// The old numbering of the amortization screen's columns: 55-56 are now 56-57, 57 was
// the Rule of 78 flag, 65-69 are now 69-73, 76 and 77 were the prepaid and arrears flags,
// 78-79 are now 77-78, and 53-57 on the rows below the loan terms were the additional
// periodic payment, now 64-68.
OldColumn Renumber(int old, int row) {
  const int termsRow = BlockInfo(8).topRow + 1;
  if (old >= 53 && old <= 57 && row > termsRow) return {old + 11, 0};
  switch (old) {
    case 55: case 56: return {old + 1, 0};
    case 57: return {0, kOffsetRuleOf78};
    case 65: case 66: case 67: case 68: case 69: return {old + 4, 0};
    case 76: return {0, kOffsetPrepaid};
    case 77: return {0, kOffsetArrears};
    case 78: case 79: return {old - 1, 0};
    default: return {old, 0};
  }
}

// Leading blanks and zeros that do not fit the cell are dropped, then the text is cut.
std::string FitCellText(std::string text, int width) {
  while (static_cast<int>(text.size()) > width && (text.front() == ' ' || text.front() == '0'))
    text.erase(text.begin());
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
  return text;
}

void GiveSetting(OldTextEntry& e, int offset, uint8_t value) {
  const int i = offset - kSettingsCopyOffset;
  if (i < 0 || i >= kSettingsCopyBytes) return;
  e.settings[static_cast<size_t>(i)] = value;
  e.given[static_cast<size_t>(i)] = true;
}

}  // namespace

std::optional<OldTextEntry> DecodeOldTextEntry(std::span<const uint8_t> data, ScreenKind screen,
                                               int version) {
  if (data.size() < 4) return std::nullopt;
  OldTextEntry e;
  e.variant = screen == kAMZ && data[3] != 0;
  size_t p = 4;
  while (p < data.size() && data[p] != kEntryEnd) {
    if (data.size() - p < 3) return std::nullopt;
    const int old = data[p], row = data[p + 1], length = data[p + 2];
    p += 3;
    if (data.size() - p < static_cast<size_t>(length)) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(data.data() + p), static_cast<size_t>(length));
    p += static_cast<size_t>(length);
    if (old == 0) continue;
    if (old == kSettingsColumn) {
      const int from = version <= kOldSettingsFromCentury ? kSettingsCopyOffset + 1 : kSettingsCopyOffset;
      for (int i = 0; i < length; ++i) GiveSetting(e, from + i, static_cast<uint8_t>(text[static_cast<size_t>(i)]));
      continue;
    }
    if (old == kHeaderColumn) {
      e.headerName = text;
      continue;
    }
    const OldColumn c = screen == kAMZ ? Renumber(old, row) : OldColumn{old, 0};
    if (c.settingsOffset == kOffsetRuleOf78) GiveSetting(e, c.settingsOffset, !text.empty() && text[0] == 'R');
    if (c.settingsOffset == kOffsetPrepaid) GiveSetting(e, c.settingsOffset, !text.empty() && text[0] == 'Y');
    if (c.settingsOffset == kOffsetArrears) GiveSetting(e, c.settingsOffset, text.size() > 1 && text[1] == 'D');
    if (c.settingsOffset != 0) continue;
    const CatalogueLayout layout{false, e.variant, 0};
    const ColumnRecord info = ColumnInfo(c.column, layout);
    const BlockRecord block = BlockInfo(info.block, layout);
    if (info.block == 0 || block.screen != screen) return std::nullopt;
    const int line = row - block.topRow;
    if (line < 1 || line > block.rows) return std::nullopt;
    e.cells.push_back({info.block, line, c.column, FitCellText(std::move(text), info.width)});
  }
  return e;
}

void ApplyOldTextEntry(const OldTextEntry& entry, ScreenKind screen) {
  if (screen == kAMZ) SetVariant(screen, entry.variant);
  ClearScreenData(screen);
  for (const OldTextCell& cell : entry.cells) {
    // One refused text must not stop the cells after it from being typed.
    ResetCalcFlags();
    AcceptEntry(cell.block, cell.line, cell.column, cell.text);
  }
  ResetCalcFlags();
}

}  // namespace kvx
