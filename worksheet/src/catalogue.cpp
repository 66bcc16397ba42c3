// Catalogue queries: the constant tables read through the layout in force.
#include "worksheet/catalogue.h"

#include <array>
#include <string>

#include "catalogue_tables.h"
#include "fincore/reporter.h"

namespace kvx {
namespace {

namespace rows = catalogue_rows;

// The layout lives in a function-local static, so it is ready even if another file's static
// initialiser asks for it.
CatalogueLayout& Layout() {
  static CatalogueLayout layout;
  return layout;
}

// Every record of the layout in force, index 0 the record of no block or column.
struct RecordTables {
  std::array<BlockRecord, kBlockCount + 1> blocks{};
  std::array<ColumnRecord, kColumnCount + 1> columns{};
  bool built = false;
};
RecordTables& Tables() {
  static RecordTables tables;
  return tables;
}
void RebuildTables();
// Builds the tables on first use, so a query made before any layout change still finds them filled
// for the default layout.
RecordTables& ReadyTables() {
  if (!Tables().built) RebuildTables();
  return Tables();
}
// A layout change rebuilds the tables only when it changes something.
void ChangeLayout(const CatalogueLayout& next) {
  if (Tables().built && Layout() == next) return;
  // The new layout must be stored before the rebuild, which reads it through Layout().
  Layout() = next;
  RebuildTables();
}

const ScreenRecord& NoScreenRecord() {
  static const ScreenRecord none{};
  return none;
}

// Built once and indexed by screen kind, not by table position. The records do not depend on the
// layout: both possible last blocks are kept, and a screen has a variant exactly when they differ.
const std::array<ScreenRecord, kScreenKinds + 1>& ScreenRecords() {
  static const std::array<ScreenRecord, kScreenKinds + 1> records = [] {
    std::array<ScreenRecord, kScreenKinds + 1> r{};
    for (const rows::ScreenRow& s : rows::kScreens) {
      ScreenRecord& rec = r[s.kind];
      rec.kind = s.kind;
      rec.code = s.code;
      rec.letter = s.letter;
      rec.tag = s.tag;
      rec.title = s.title;
      rec.titleColumn = s.titleColumn;
      rec.titleLook = s.titleLook;
      rec.firstBlock = s.firstBlock;
      rec.lastBlock = s.lastBlock;
      rec.lastBlockVariant = s.lastBlockVariant;
      rec.hasVariant = s.lastBlockVariant != s.lastBlock;
    }
    return r;
  }();
  return records;
}

bool ValidScreen(ScreenKind s) { return s >= kPVL && s <= kRBT; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Searches the half-open range from first to last and answers null when the column keeps its
// ordinary place.
const rows::MovedColumn* FindMoved(ColumnId column, const rows::MovedColumn* first,
                                   const rows::MovedColumn* last) {
  for (const rows::MovedColumn* m = first; m != last; ++m)
    if (m->id == column) return m;
  return nullptr;
}

// The numbers that resolve silently to the reserved block without being in its range:
// some screens keep single result values there for the scripts.
bool ReservedOutsideRange(ColumnId column) { return column == 31 || column == 39 || column == 74; }

}  // namespace

// Expects the state DisplayState returns, not the stored one: in a shared rate slot the stored
// state says which form was typed, and would give the wrong colour if passed directly.
AttrPair CellLook(CellState displayState) {
  switch (displayState) {
    case CellState::kComputed: return kComputedLook;
    case CellState::kDefault: return kDefaultLook;
    case CellState::kInput:
    case CellState::kRateFormThird: return kInputLook;
    case CellState::kEmpty: break;
  }
  return kWorksheetLook;
}

const CatalogueLayout& CurrentLayout() { return Layout(); }
void SetVariableRateMode(bool on) {
  CatalogueLayout next = Layout();
  next.variableRate = on;
  ChangeLayout(next);
}
void SetExtendedOptions(bool on) {
  CatalogueLayout next = Layout();
  next.extendedOptions = on;
  ChangeLayout(next);
}
void SetLoanMethod(int method) {
  CatalogueLayout next = Layout();
  // A method out of range, such as -1, becomes method 0 instead of being refused, so the layout
  // always holds a number that the method tables can index.
  next.loanMethod = (method >= 0 && method < kLoanMethods) ? method : 0;
  ChangeLayout(next);
}
// Changes only the layout and leaves the cell store alone. SwitchVariant is the entry for callers
// that also need the rate lines traded.
void SetVariant(ScreenKind screen, bool on) {
  if (screen == kPVL) SetVariableRateMode(on);
  if (screen == kAMZ) SetExtendedOptions(on);
}
void ResetLayout() { ChangeLayout(CatalogueLayout{}); }

// Method numbers are the indices of kMethodWords. Methods 3 (periodic) and 5 (skip payment) extend
// block 23 to column 110.
bool MethodHasSchedule(int method) { return method == 3 || method == 5; }
// Methods 3, 6 and 7 extend block 24 to column 118 and also move the columns listed in
// kExemptLedgerColumns.
bool MethodShowsExempt(int method) { return method == 3 || method == 6 || method == 7; }
// The leading blank pads the four-letter words to the five characters of "Daily", so the headings
// are equally wide.
std::string_view MethodRateHeading(int method) {
  if (method == 2) return "Daily";
  if (method == 0) return " True";
  return " Loan";
}

const ScreenRecord& ScreenInfo(ScreenKind screen) {
  return ValidScreen(screen) ? ScreenRecords()[screen] : NoScreenRecord();
}
std::string_view ScreenCode(ScreenKind screen) { return ScreenInfo(screen).code; }
std::string_view ScreenTag(ScreenKind screen) { return ScreenInfo(screen).tag; }
std::string_view ScreenTitle(ScreenKind screen) { return ScreenInfo(screen).title; }

ScreenKind ScreenFromLetter(char letter) {
  const char up = Upper(letter);
  for (const rows::ScreenRow& s : rows::kScreens)
    if (s.letter == up) return s.kind;
  return kNoScreen;
}

// Only the caller's characters are raised to capitals, so the codes in the table must themselves
// be in capitals to match.
ScreenKind ScreenFromCode(std::string_view code) {
  if (code.size() != 3) return kNoScreen;
  for (const rows::ScreenRow& s : rows::kScreens)
    if (Upper(code[0]) == s.code[0] && Upper(code[1]) == s.code[1] && Upper(code[2]) == s.code[2])
      return s.kind;
  return kNoScreen;
}

bool VariantOn(ScreenKind screen, const CatalogueLayout& layout) {
  if (screen == kPVL) return layout.variableRate;
  if (screen == kAMZ) return layout.extendedOptions;
  return false;
}
bool VariantOn(ScreenKind screen) { return VariantOn(screen, Layout()); }

BlockId FirstBlock(ScreenKind screen) { return ScreenInfo(screen).firstBlock; }
BlockId LastBlock(ScreenKind screen, const CatalogueLayout& layout) {
  const ScreenRecord& s = ScreenInfo(screen);
  return VariantOn(screen, layout) ? s.lastBlockVariant : s.lastBlock;
}
BlockId LastBlock(ScreenKind screen) { return LastBlock(screen, Layout()); }

bool IsColumn(ColumnId column) { return rows::ColumnRowIndex(column) >= 0; }

// A number with a column record gives its own block. The reserved numbers give kReservedBlock
// although IsColumn is false for them, and anything else gives 0.
BlockId BlockOfColumn(ColumnId column) {
  const int i = rows::ColumnRowIndex(column);
  if (i >= 0) return rows::kColumns[i].block;
  const rows::BlockRow& reserved = rows::kBlocks[kReservedBlock - 1];
  if ((column >= reserved.firstColumn && column <= reserved.lastColumn) ||
      ReservedOutsideRange(column))
    return kReservedBlock;
  return 0;
}

BlockId FindBlock(ColumnId column) {
  const BlockId block = BlockOfColumn(column);
  if (block == 0)
    CurrentReporter().Message("In FindBlock, Block not found : col=" + std::to_string(column));
  return block;
}

// Blocks 23 and 24 store their optional last columns under every loan method, even while the
// layout hides them. Code that walks a line's stored cells must use this limit and not lastColumn,
// or it would miss the hidden ones.
ColumnId LastStoredColumn(BlockId block, const CatalogueLayout& layout) {
  if (block == 23) return 110;
  if (block == 24) return 118;
  return BlockInfo(block, layout).lastColumn;
}
ColumnId LastStoredColumn(BlockId block) { return LastStoredColumn(block, Layout()); }

// Works the record out afresh for the layout given, which need not be the one in force. The order
// matters: the layout's changes to rows, columns and scrolling come first, since the bottom row,
// capacity and right edge are derived from them. An unknown block gives the default record.
BlockRecord BlockInfo(BlockId block, const CatalogueLayout& layout) {
  BlockRecord r;
  if (block < 1 || block > kBlockCount) return r;
  const rows::BlockRow& b = rows::kBlocks[block - 1];
  r.id = b.id;
  r.screen = b.screen;
  r.firstColumn = b.firstColumn;
  r.lastColumn = b.lastColumn;
  r.topRow = b.topRow;
  r.rows = b.rows;
  r.scrolls = b.scrolls;
  r.lineMark = b.lineMark;
  r.variantOnly = b.variantOnly;
  r.contents = b.contents;
  r.mergeable = b.mergeable;
  if (layout.variableRate) {
    // The lower block becomes a scrolling rate table and the payment blocks shrink.
    if (block == 1 || block == 2) r.rows = 7;
    if (block == 3) {
      r.lastColumn = 13;
      r.topRow = 16;
      r.rows = 6;
      r.scrolls = true;
    }
  }
  if (block == 23 && MethodHasSchedule(layout.loanMethod)) r.lastColumn = 110;
  if (block == 24 && MethodShowsExempt(layout.loanMethod)) r.lastColumn = 118;
  r.lastStoredColumn = block == 23 ? 110 : block == 24 ? 118 : r.lastColumn;
  // topRow is the row above the first line. Block 3 with variable rates has topRow 16 and 6 rows,
  // so its lines stand on rows 17 to 22, and as it scrolls its capacity is kMaxLines instead of 6.
  r.bottomRow = r.topRow + r.rows;
  r.capacity = r.scrolls ? kMaxLines : r.rows;
  r.present = r.screen != kNoScreen && block >= FirstBlock(r.screen) &&
              block <= LastBlock(r.screen, layout);
  if (r.firstColumn > 0) {
    r.left = ColumnInfo(r.firstColumn, layout).left;
    r.right = ColumnInfo(r.lastColumn, layout).right;
  }
  return r;
}
// The reference stays valid for the whole run, but a layout change rewrites the record behind it.
// Copy the record to keep the old values across a change.
const BlockRecord& BlockInfo(BlockId block) {
  const RecordTables& t = ReadyTables();
  return t.blocks[block >= 1 && block <= kBlockCount ? block : 0];
}

// Must not call BlockInfo, which calls this function for the block's edges; the block's facts are
// therefore read straight from the constant table.
ColumnRecord ColumnInfo(ColumnId column, const CatalogueLayout& layout) {
  ColumnRecord r;
  const int i = rows::ColumnRowIndex(column);
  if (i < 0) return r;
  const rows::ColumnRow& c = rows::kColumns[i];
  r.id = c.id;
  r.block = c.block;
  r.type = c.type;
  r.left = c.left;
  r.right = c.right;
  r.heading = c.heading;
  r.flags = c.flags;
  r.clears = {c.clear1, c.clear2};

  const rows::MovedColumn* moved = nullptr;
  // A place given by variable-rate mode wins; the exempt ledger's places are tried only when the
  // first search finds none.
  if (layout.variableRate)
    moved = FindMoved(column, rows::kVariableRateColumns.data(),
                      rows::kVariableRateColumns.data() + rows::kVariableRateColumns.size());
  if (!moved && c.block == 24 && MethodShowsExempt(layout.loanMethod))
    moved = FindMoved(column, rows::kExemptLedgerColumns.data(),
                      rows::kExemptLedgerColumns.data() + rows::kExemptLedgerColumns.size());
  if (moved) {
    r.left = moved->left;
    r.right = moved->right;
  }
  r.width = r.right - r.left + 1;

  if (c.type == ColumnType::kPercent) {
    r.slot = RateSlot::kPlain;
    // Columns 11 to 13 are three views of one rate, with forms 2, 3 and 4 in column order. Columns
    // 44 and 45 likewise share one rate, with forms 2 and 3. DisplayState compares these numbers
    // with the stored state, so they must stay in step with CellState.
    if (column >= 11 && column <= 13) {
      r.slot = RateSlot::kShared;
      r.rateGroupFirst = 11;
      r.rateGroupLast = 13;
      r.rateForm = static_cast<uint8_t>(column - 11 + 2);
    } else if (column == 44 || column == 45) {
      r.slot = RateSlot::kShared;
      r.rateGroupFirst = 44;
      r.rateGroupLast = 45;
      r.rateForm = static_cast<uint8_t>(column - 44 + 2);
    } else if (column == 101) {
      r.slot = RateSlot::kExtraByte;
      r.rateForm = 2;
    } else if (column == 102) {
      r.slot = RateSlot::kExtraByte;
      r.rateForm = 4;
    } else if (column == 59) {
      // The APR keeps a byte after its double as the rate slots do; data files carry it.
      r.slot = RateSlot::kExtraByte;
    }
  }

  // Shown when its block is on its screen in this layout and the layout's column range
  // reaches it (column 14 with variable rates, 109-110 and 118 by loan method).
  const rows::BlockRow& b = rows::kBlocks[c.block - 1];
  const bool blockPresent = c.block >= FirstBlock(b.screen) && c.block <= LastBlock(b.screen, layout);
  // These limits repeat the ones in BlockInfo and must change together with them, or a block's
  // range would include columns that are marked as not shown.
  ColumnId lastShown = b.lastColumn;
  if (c.block == 3 && layout.variableRate) lastShown = 13;
  if (c.block == 23 && MethodHasSchedule(layout.loanMethod)) lastShown = 110;
  if (c.block == 24 && MethodShowsExempt(layout.loanMethod)) lastShown = 118;
  r.shown = blockPresent && column <= lastShown;
  return r;
}
const ColumnRecord& ColumnInfo(ColumnId column) {
  const RecordTables& t = ReadyTables();
  return t.columns[column >= 1 && column <= kColumnCount ? column : 0];
}

namespace {

// Uses only the overloads that take a layout. The one-argument forms go through ReadyTables, which
// would call back here without end while built is still false.
void RebuildTables() {
  RecordTables& t = Tables();
  const CatalogueLayout& layout = Layout();
  t.blocks[0] = BlockInfo(0, layout);
  for (BlockId b = 1; b <= kBlockCount; ++b) t.blocks[b] = BlockInfo(b, layout);
  t.columns[0] = ColumnInfo(0, layout);
  for (ColumnId c = 1; c <= kColumnCount; ++c) t.columns[c] = ColumnInfo(c, layout);
  t.built = true;
}

}  // namespace

int LineRow(const BlockRecord& block, int line, int offset) {
  const int row = block.topRow + line - offset;
  if (line < 1 || row <= block.topRow || row > block.bottomRow) return 0;
  return row;
}

bool ShowsFromStart(ColumnId column, int line, const CatalogueLayout& layout) {
  return layout.variableRate && column == 10 && line == 1;
}
bool ShowsFromStart(ColumnId column, int line) { return ShowsFromStart(column, line, Layout()); }

namespace {

// The words of each set are padded to one length, so a word drawn over another leaves no stray
// letters. Their order is the stored value: 0 is compound and 1 is simple.
constexpr std::array<std::string_view, 2> kInterestWords{"COMPOUND", " SIMPLE "};
constexpr std::array<std::string_view, 2> kDollarsWords{"CURRENT ", "CONSTANT"};
constexpr std::array<std::string_view, kLoanMethods> kMethodWords{
    "CONTINUOUS", "PERDC/CONT", "  DAILY   ", " PERIODIC ",
    "PMT-TO-PMT", " SKIP-PMT ", " US RULE  ", "P BEFORE I"};

struct Words {
  const std::string_view* first;
  int count;
};

// The result points into the constant arrays above, so nothing is owned or freed. A column that is
// not a choice gets a count of 0, which makes ChoiceCount 0 and every ChoiceWord empty.
Words ChoiceWords(ColumnId column) {
  switch (column) {
    case 16: return {kInterestWords.data(), static_cast<int>(kInterestWords.size())};
    case 83:
    case 88:
    case 93:
    case 98: return {kDollarsWords.data(), static_cast<int>(kDollarsWords.size())};
    case 108: return {kMethodWords.data(), static_cast<int>(kMethodWords.size())};
    default: return {nullptr, 0};
  }
}

}  // namespace

int ChoiceCount(ColumnId column) { return ChoiceWords(column).count; }

std::string_view ChoiceWord(ColumnId column, int value) {
  const Words w = ChoiceWords(column);
  if (value < 0 || value >= w.count) return {};
  return w.first[value];
}

// Turns the stored state into the one to draw. In a shared slot the state's number names the form
// that was typed: a stored 3 shows column 12 as input and columns 11 and 13 as computed from it.
// Empty and computed cells look the same in every form, so they return first.
CellState DisplayState(ColumnId column, CellState stored) {
  if (stored == CellState::kEmpty || stored == CellState::kComputed) return stored;
  const ColumnRecord c = ColumnInfo(column);
  if (c.slot == RateSlot::kShared)
    return static_cast<uint8_t>(stored) == c.rateForm ? CellState::kInput : CellState::kComputed;
  // Columns 101 and 102 have a fixed form, so any value there that is neither empty nor computed
  // is drawn as input, even if its stored state is another one.
  if (c.slot == RateSlot::kExtraByte && c.rateForm != 0) return CellState::kInput;
  return stored;
}

}  // namespace kvx
