#include "worksheet/convention_change.h"

#include "fincore/dates.h"
#include "fincore/rates.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// The blocks whose dates were typed with two-digit years: present value, chronological,
// amortization (other screens' dates are left alone).
constexpr BlockId kDatedBlocks[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr ColumnId kChrPerYear = 49;
constexpr uint8_t kLoanForm = 3;

void ShiftCentury(BlockLines& lines, BlockId block, int before, int after) {
  const BlockRecord b = BlockInfo(block);
  for (LineRecord& line : lines.lines) {
    for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
      const int slot = CellSlot(block, c);
      if (slot < 0 || ColumnInfo(c).type != ColumnType::kDate) continue;
      Cell& cell = line.cells[slot];
      if (cell.state == CellState::kEmpty || !ValidMonth(cell.date) || IsOpenDate(cell.date)) {
        continue;
      }
      const int y = cell.date.year, twoDigits = y % 100;
      if (twoDigits < before && twoDigits >= after && y >= 100) {
        cell.date.year = static_cast<uint8_t>(y - 100);
      } else if (twoDigits >= before && twoDigits < after && y < 100) {
        cell.date.year = static_cast<uint8_t>(y + 100);
      }
      ClampDay(cell.date);  // 29 February may not exist a century away
    }
  }
}

// A loan-form rate is kept as a continuous rate; the loan number typed stays the same.
void KeepLoanRates(BlockLines& lines, BlockId block, ColumnId slotColumn, const Conventions& was,
                   const Conventions& now, bool ownPerYearCounts) {
  const int slot = CellSlot(block, slotColumn);
  const int perYearSlot = ownPerYearCounts ? CellSlot(block, kChrPerYear) : -1;
  if (slot < 0) return;
  for (LineRecord& line : lines.lines) {
    Cell& cell = line.cells[slot];
    if (static_cast<uint8_t>(cell.state) != kLoanForm) continue;
    if (perYearSlot >= 0) {
      const Cell& own = line.cells[perYearSlot];
      if (own.state != CellState::kEmpty && own.integer > 0) continue;  // its own frequency
    }
    cell.number = ToContinuous(ToNominal(cell.number, was.compounding, was), now.compounding, now);
    cell.perYear = now.compounding;
  }
}

// The column of a rate cell in which its value was typed, 0 when it was not typed: a shared
// slot's state byte names the column of its group, other rate cells are typed when given.
ColumnId TypedColumn(const ColumnRecord& info, const Cell& cell) {
  if (!IsGiven(cell.state)) return 0;
  if (info.slot != RateSlot::kShared) return info.id;
  const int offset = static_cast<uint8_t>(cell.state) - 2;
  const ColumnId typed = static_cast<ColumnId>(info.rateGroupFirst + offset);
  return offset >= 0 && typed <= info.rateGroupLast ? typed : 0;
}

// A stored rate carries the 365/360 uplift while that basis is in force: when the basis
// moves to or from it, every typed rate is stored anew from the number the user sees, so
// that the number stays the one typed.
void KeepShownRates(BlockLines& lines, BlockId block, const SettingsRecord& before,
                    const SettingsRecord& after) {
  const BlockRecord b = BlockInfo(block);
  const int screen = ScreenOfBlock(block);
  const Conventions was = DeriveConventions(ConventionFields(before), screen);
  const Conventions now = DeriveConventions(ConventionFields(after), screen);
  for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
    const ColumnRecord info = ColumnInfo(c);
    const int slot = CellSlot(block, c);
    if (slot < 0 || info.type != ColumnType::kPercent || info.SharesPreviousSlot()) continue;
    for (std::size_t n = 0; n < lines.lines.size(); ++n) {
      Cell& cell = lines.lines[n].cells[slot];
      const ColumnId typed = TypedColumn(info, cell);
      const RateColumn kind = RateColumnOf(typed);
      if (typed == 0 || kind == RateColumn::kPlain) continue;
      const int perYear = RatePerYear(static_cast<int>(n) + 1, typed);
      const double shown = RateDisplay(kind, cell.number, perYear, was);
      cell.number = RateEntry(kind, shown, perYear, now);
    }
  }
}

bool UpliftMoves(const SettingsRecord& before, const SettingsRecord& after) {
  const auto uplift = [](const SettingsRecord& s) { return s.basis == static_cast<uint8_t>(DayBasis::k365_360); };
  return uplift(before) != uplift(after);
}

}  // namespace

void ApplyConventionChange(const SettingsRecord& before, const SettingsRecord& after) {
  CellStore& store = TheCellStore();
  if (before.centuryYear != after.centuryYear) {
    for (BlockId block : kDatedBlocks) {
      ShiftCentury(store.Block(block), block, before.centuryYear, after.centuryYear);
    }
    ShiftCentury(store.HeldRateTable(), 3, before.centuryYear, after.centuryYear);
  }
  if (UpliftMoves(before, after)) {
    // Every typed rate is stored anew from the number shown, which also keeps the Loan
    // numbers under a compounding that changed at the same time.
    for (BlockId block = 1; block <= kBlockCount; ++block) KeepShownRates(store.Block(block), block, before, after);
    KeepShownRates(store.HeldRateTable(), 3, before, after);
  } else if (before.paymentsPerYear != after.paymentsPerYear) {
    const Conventions was = DeriveConventions(ConventionFields(before), kPVL);
    const Conventions now = DeriveConventions(ConventionFields(after), kPVL);
    KeepLoanRates(store.Block(3), 3, 11, was, now, false);
    KeepLoanRates(store.HeldRateTable(), 3, 11, was, now, false);
    KeepLoanRates(store.Block(7), 7, 44, was, now, true);
  }
  RedisplayScreen(DrawnScreen());
}

}  // namespace kvx
