/*
 * Converts one worksheet line between its cells in memory and the fixed-size byte form used in
 * screen files. Packing and unpacking both walk the block's columns through the same iterator, so
 * the column order, the skipped columns and the byte widths must stay in step between them. Each
 * stored column is a state byte followed by its value, and blocks with a line mark keep it in the
 * last byte of the line. Unpacking checks states, dates, choices and text lengths as it goes, and
 * refuses the line at the first bad one.
 */
#include "files/packed_line.h"

#include <array>
#include <cstring>

#include "files/real48.h"
#include "files/screen_file_format.h"
#include "worksheet/cell_access.h"

namespace kvx {

namespace {

constexpr ColumnId kExemptColumn = 118;

// The packed line of every block, by BlockId (0 for blocks without lines). Block 3 has
// its own size in variable-rate mode, block 24 in old files.
constexpr std::array<int, kBlockCount + 1> kPackedSize = {
    0, 21, 37, 28, 14, 70, 0, 67, 54, 11, 24, 11, 19, 4, 7, 17, 15, 25, 15, 25, 20, 0, 0, 29, 55};
constexpr int kRateTableSize = 14;
// Seven bytes less than the 55 of a current block 24 line, because the old form stops before
// column 118.
constexpr int kOldLedgerSize = 48;

bool HasPerYearByte(const ColumnRecord& c) {
  return c.slot == RateSlot::kShared || c.slot == RateSlot::kExtraByte;
}

// The state byte is not counted here. Text takes its full width whatever its length, which keeps
// every line of a block the same size.
int ValueBytes(const ColumnRecord& c) {
  switch (c.type) {
    case ColumnType::kCurrency: return 6;
    case ColumnType::kPercent: return HasPerYearByte(c) ? 7 : 6;
    case ColumnType::kDate: return 3;
    case ColumnType::kChoice: return 1;
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: return 2;
    case ColumnType::kText: return 1 + kMaxCellText;
    case ColumnType::kNone: return 0;
  }
  return 0;
}

// Calls f(column record, slot) for every column a packed line holds, in order.
template <class F>
bool ForEachPackedColumn(BlockId block, const CatalogueLayout& layout, bool oldLedger, F f) {
  const BlockRecord b = BlockInfo(block, layout);
  const ColumnId last = oldLedger && block == 24 ? kExemptColumn - 1 : LastStoredColumn(block, layout);
  for (ColumnId col = b.firstColumn; col <= last; ++col) {
    const ColumnRecord c = ColumnInfo(col, layout);
    // A column that shares the slot before it has no bytes of its own. The index handed to f still
    // counts it, so cells stay addressed by their distance from the block's first column.
    if (c.block != block || c.SharesPreviousSlot()) continue;
    if (!f(c, col - b.firstColumn)) return false;
  }
  return true;
}

// The largest state byte a column keeps: the form tag 4 exists only where a third form
// does (the present value rate slot) and in the investment rates' extra-byte slots.
int MaxState(const ColumnRecord& c) {
  // A group of two rate columns allows states up to 3, a group of three up to 4.
  if (c.slot == RateSlot::kShared) return 1 + (c.rateGroupLast - c.rateGroupFirst + 1);
  return c.slot == RateSlot::kExtraByte ? 4 : 3;
}

// The day is checked only against 31, not against the length of the month, and the year is not
// checked.
bool DateBytesValid(const uint8_t* p) {
  const uint8_t day = p[0], month = p[1];
  if ((month & 0x80) != 0) return true;  // a no-date mark
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

// The two special cases must come before the table, which holds only the current fixed-rate sizes.
// A block number out of range gives 0.
int PackedLineSize(BlockId block, bool variableRate, int version) {
  if (block < 1 || block > kBlockCount) return 0;
  if (block == 3 && variableRate) return kRateTableSize;
  if (block == 24 && version <= kOldLedgerVersion) return kOldLedgerSize;
  return kPackedSize[static_cast<size_t>(block)];
}

// Adds up the state and value bytes by walking the columns, independently of the size table; a
// line mark is not included.
int PackedColumnBytes(BlockId block, const CatalogueLayout& layout) {
  int n = 0;
  ForEachPackedColumn(block, layout, false, [&](const ColumnRecord& c, int) {
    n += 1 + ValueBytes(c);
    return true;
  });
  return n;
}

// The caller provides room for the full packed size. False means a number that Real48 cannot hold,
// such as an infinity; the buffer is then only partly filled.
bool PackLine(BlockId block, const CatalogueLayout& layout, const LineRecord& line, uint8_t* out) {
  const int size = PackedLineSize(block, layout.variableRate, kScreenFileVersion);
  // Clearing first gives a fixed value to any byte that no column or mark writes.
  std::memset(out, 0, static_cast<size_t>(size));
  uint8_t* p = out;
  const bool ok = ForEachPackedColumn(block, layout, false, [&](const ColumnRecord& c, int slot) {
    const Cell& cell = line.cells[static_cast<size_t>(slot)];
    *p++ = static_cast<uint8_t>(cell.state);
    switch (c.type) {
      case ColumnType::kCurrency:
      case ColumnType::kPercent: {
        Real48 r;
        if (!EncodeReal48(cell.number, r)) return false;
        std::memcpy(p, r.data(), r.size());
        p += r.size();
        if (HasPerYearByte(c)) *p++ = cell.perYear;
        return true;
      }
      case ColumnType::kDate:
        *p++ = cell.date.day;
        *p++ = cell.date.month;
        *p++ = cell.date.year;
        return true;
      case ColumnType::kChoice: *p++ = cell.choice; return true;
      case ColumnType::kShortInt:
      case ColumnType::kThreeDigit: {
        // Going through the unsigned type keeps the bit pattern of negatives: -2 is 0xFFFE and is
        // stored as FE FF, low byte first.
        const auto v = static_cast<uint16_t>(cell.integer);
        *p++ = static_cast<uint8_t>(v & 0xFF);
        *p++ = static_cast<uint8_t>(v >> 8);
        return true;
      }
      case ColumnType::kText:
        *p++ = cell.text.length;
        std::memcpy(p, cell.text.chars.data(), kMaxCellText);
        p += kMaxCellText;
        return true;
      case ColumnType::kNone: return true;
    }
    return true;
  });
  // The mark is placed from the end of the line, not at p, so reader and writer must agree on the
  // line size.
  if (ok && BlockInfo(block, layout).lineMark) out[size - 1] = line.mark;
  return ok;
}

// The caller guarantees a full packed line at in. The record is reset first, and after a false
// return it may hold some of the columns, so it must not be used.
bool UnpackLine(BlockId block, const CatalogueLayout& layout, bool oldLedger, const uint8_t* in,
                LineRecord& line) {
  line = LineRecord{};
  const int size = PackedLineSize(block, layout.variableRate, oldLedger ? kOldLedgerVersion : kScreenFileVersion);
  const uint8_t* p = in;
  const bool ok = ForEachPackedColumn(block, layout, oldLedger, [&](const ColumnRecord& c, int slot) {
    Cell& cell = line.cells[static_cast<size_t>(slot)];
    // The byte is checked before the cast, so no state beyond what the column can have gets into a
    // cell.
    if (*p > MaxState(c)) return false;
    cell.state = static_cast<CellState>(*p++);
    switch (c.type) {
      case ColumnType::kCurrency:
      case ColumnType::kPercent:
        cell.number = DecodeReal48(p);
        p += 6;
        if (HasPerYearByte(c)) cell.perYear = *p++;
        return true;
      case ColumnType::kDate:
        if (!DateBytesValid(p)) return false;
        cell.date = CalDate{p[0], p[1], p[2]};
        p += 3;
        return true;
      case ColumnType::kChoice:
        if (*p >= ChoiceCount(c.id)) return false;
        cell.choice = *p++;
        return true;
      case ColumnType::kShortInt:
      case ColumnType::kThreeDigit:
        // FE FF reads as 65534 and the cast to 16 bits turns it back into -2.
        cell.integer = static_cast<int16_t>(p[0] | (p[1] << 8));
        p += 2;
        return true;
      case ColumnType::kText:
        // The length is tested before a view is built on it; otherwise a damaged byte could make
        // the view run past the text field.
        if (*p > kMaxCellText) return false;
        cell.text.Set(std::string_view(reinterpret_cast<const char*>(p + 1), *p));
        p += 1 + kMaxCellText;
        return true;
      case ColumnType::kNone: return true;
    }
    return true;
  });
  if (!ok) return false;
  // An old line has no bytes for column 118, so its cell is emptied and given the column's default
  // here.
  if (oldLedger && block == 24) {
    Cell& exempt = line.cells[static_cast<size_t>(kExemptColumn - BlockInfo(24).firstColumn)];
    EmptyCell(exempt);
    StoreDefault(exempt, kExemptColumn);
  }
  if (BlockInfo(block, layout).lineMark) line.mark = in[size - 1];
  return true;
}

}  // namespace kvx
