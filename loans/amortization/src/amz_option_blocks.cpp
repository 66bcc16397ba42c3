/*
 * Turns the option blocks of the amortization screen into the loan's AmzOptions and notes in
 * optionUnknowns what is left to solve. PrepareOptions first sorts and merges the lines on the
 * screen itself, then reads series, balloons and rate changes in turn. The readers rely on that
 * order: they test only the first, last or neighbouring entry. The loan's dates, payment and given
 * flags must be in p before the call, because the checks compare against them.
 */
#include "amortization/amz_option_blocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/reporter.h"
#include "fincore/schedule.h"
#include "amortization/amz_columns.h"
#include "amortization/skip_months.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_readers.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_line.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// A balloon this close to the regular payment is taken to be meant as it.
constexpr double kLikePayment = 0.02;

const Cell& CellOf(const LineRecord& line, BlockId block, ColumnId column) {
  return line.cells[static_cast<size_t>(CellSlot(block, column))];
}

// A cell's stored date counts only when its state is not empty; otherwise the line sorts and
// merges as undated.
CalDate LineDate(const LineRecord& line, BlockId block, ColumnId column) {
  const Cell& c = CellOf(line, block, column);
  return c.state == CellState::kEmpty ? kEmptyDate : c.date;
}

// Undated lines go last; lines of one date keep their order.
bool SortByDate(BlockId block, ColumnId dateColumn) {
  std::vector<LineRecord>& lines = TheCellStore().Block(block).lines;
  const auto earlier = [block, dateColumn](const LineRecord& a, const LineRecord& b) {
    return CompareDates(LineDate(a, block, dateColumn), LineDate(b, block, dateColumn)) < 0;
  };
  // The result tells whether any line moved, so that lines already in order do not mark the data
  // as changed.
  if (std::is_sorted(lines.begin(), lines.end(), earlier)) return false;
  std::stable_sort(lines.begin(), lines.end(), earlier);
  return true;
}

// Joins balloon lines of one date into the first of them and tells whether any were joined. It
// compares neighbours only, so the lines must already be sorted by date.
bool MergeBalloons() {
  std::vector<LineRecord>& lines = TheCellStore().Block(kAmzBalloonBlock).lines;
  bool merged = false;
  for (size_t k = 1; k < lines.size();) {
    const CalDate date = LineDate(lines[k], kAmzBalloonBlock, kAmzBalloonDate);
    if (!ValidMonth(date) || !(date == LineDate(lines[k - 1], kAmzBalloonBlock, kAmzBalloonDate))) {
      ++k;
      continue;
    }
    // A line without an amount adds nothing to the other's.
    Cell& into = lines[k - 1].cells[static_cast<size_t>(CellSlot(kAmzBalloonBlock, kAmzBalloonAmount))];
    // The amounts add up when both are given; a lone given amount replaces whatever the kept line
    // held, and its unknown mark goes with it.
    const Cell& from = CellOf(lines[k], kAmzBalloonBlock, kAmzBalloonAmount);
    if (IsGiven(from.state)) {
      into.number = IsGiven(into.state) ? into.number + from.number : from.number;
      into.state = std::max(into.state, from.state);
      into.unknownMark = 0;
    }
    // k stays where it is after the erase, so a third line of the same date joins too: 500, 300
    // and 200 become 800, then 1000.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    merged = true;
  }
  return merged;
}

bool OnFirstPaymentDay(const CalDate& date, const AmzPrepared& p) {
  return p.firstGiven && ValidMonth(date) && SameScheduleDay(date, p.loan.first, p.loan.perYear);
}

// A balloon (or series payment) on the regular payment's day whose amount suggests the
// other reading of the balloon setting: asks once a calculation, flips it on a yes.
void CheckBalloonSetting(double amount, const AmzPrepared& p, bool& asked) {
  if (asked) return;
  SettingsRecord& s = SettingsInForce();
  const bool plusRegular = s.balloonAddedOn != 0;
  std::string_view answer;
  // A zero on top of the regular payment would change nothing, while a zero that includes it means
  // a payment left out. In the other reading, an amount equal to the payment changes nothing: with
  // a payment of 500.00, a balloon of 500.01 asks and one of 500.05 does not.
  if (plusRegular && amount == 0) answer = "YES";
  else if (!plusRegular && p.paymentGiven && std::fabs(amount - p.loan.payment) <= kLikePayment) answer = "NO";
  if (answer.empty()) return;
  // Set before the question is put, so a no also keeps later lines from asking again.
  asked = true;
  if (CurrentReporter().Question(BalloonSettingQuestion(answer)) != YesNo::kYes) return;
  // The stored flag is the reverse of the wording on the screen: "YES" to including the regular
  // payment is stored as 0.
  s.balloonAddedOn = plusRegular ? 0 : 1;
  SettingsLine(kAMZ);
}

// Fills the series entries and returns nothing, so the caller has to look at CalcStopped for a
// failure. A line that lacks its start, a valid frequency, or both amount and term is left out and
// marks the options incomplete.
void ReadSeries(AmzPrepared& p, bool& asked) {
  AmzOptions& o = p.loan.options;
  AmzOptionUnknowns& u = p.optionUnknowns;
  for (int line = 1; line <= kAmzSeriesLines; ++line) {
    const DateCell start = ReadDateCell(line, kAmzSeriesStart);
    const NumberCell count = ReadNumberCell(line, kAmzSeriesCount);
    const DateCell end = ReadDateCell(line, kAmzSeriesEnd);
    const NumberCell perYear = ReadNumberCell(line, kAmzSeriesPerYear);
    const NumberCell amount = ReadNumberCell(line, kAmzSeriesAmount);
    if (CalcStopped()) return;
    // The per-year cell holds its default on every line: it alone is no data.
    if (!start.ok && !count.ok && !end.ok && !amount.ok) continue;
    const int q = perYear.ok ? static_cast<int>(perYear.value) : 0;
    if (!start.ok || !IsPaymentFrequency(q) || (!amount.ok && !count.ok && !end.ok)) {
      u.incomplete = true;
      continue;
    }
    AmzSeries s;
    s.line = line;
    s.start = start.date;
    s.perYear = q;
    s.amountGiven = amount.ok;
    s.amount = amount.ok ? amount.value : 0;
    // A count of at least 1 wins over a typed end date, which is overwritten. The start is itself
    // the first payment, hence count - 1 steps: 12 monthly payments from 15 January end on 15
    // December.
    if (count.ok && count.value >= 1) {
      s.count = static_cast<int>(count.value);
      AddPeriods(s.start, s.end, q, s.count - 1);
      if (!ValidMonth(s.end)) {
        ReportTimeTooLong();
        return;
      }
      WriteDate(line, kAmzSeriesEnd, CellState::kComputed, s.end);
      s.termGiven = true;
    } else if (end.ok) {
      // The end moves back to a date on which the series really pays: 20 April becomes 15 April
      // for a monthly series that starts on 15 January. The cell is rewritten only if the date
      // moved.
      CalDate snapped = end.date;
      s.count = CountPayments(s.start, snapped, q, SnapMode::kOnOrBefore);
      if (s.count < 1 || !ValidMonth(snapped)) {
        u.incomplete = true;
        continue;
      }
      s.end = snapped;
      WriteNumber(line, kAmzSeriesCount, CellState::kComputed, s.count);
      if (!(snapped == end.date)) WriteDate(line, kAmzSeriesEnd, CellState::kDefault, snapped);
      s.termGiven = true;
    }
    const int index = o.seriesCount;
    if (!s.amountGiven) {
      ++u.count;
      u.seriesAmount = index;
    } else if (!s.termGiven) {
      // Open while the loan's own term is wanted; otherwise its end is the unknown.
      if (p.termGiven) ++u.count;
      u.seriesEnd = index;
    }
    o.series[static_cast<size_t>(o.seriesCount++)] = s;
    if (s.amountGiven && OnFirstPaymentDay(s.start, p)) CheckBalloonSetting(s.amount, p, asked);
  }
}

// Reads the dated balloons in line order; an undated line is passed over even if it has an amount.
// A missing amount is stored as 0 with amountGiven false, and its index becomes the unknown to
// solve.
bool ReadBalloons(AmzPrepared& p, bool& asked) {
  AmzOptions& o = p.loan.options;
  for (int line = 1; line <= LineCount(kAmzBalloonBlock); ++line) {
    const DateCell date = ReadDateCell(line, kAmzBalloonDate);
    const NumberCell amount = ReadNumberCell(line, kAmzBalloonAmount);
    if (CalcStopped()) return false;
    if (!date.ok) continue;
    if (!amount.ok) {
      ++p.optionUnknowns.count;
      p.optionUnknowns.balloon = static_cast<int>(o.balloons.size());
    }
    o.balloons.push_back(AmzBalloon{line, date.date, amount.ok ? amount.value : 0, amount.ok});
  }
  // The list is in date order, so the front balloon speaks for all of them.
  if (!o.balloons.empty() && p.firstTyped && CompareDates(o.balloons.front().date, p.loan.first) < 0) {
    ReportCalcError(kBalloonBeforeFirstMessage);
    return false;
  }
  // A second pass, so that no setting question comes up for balloons that the date check has just
  // refused.
  for (const AmzBalloon& b : o.balloons)
    if (b.amountGiven && OnFirstPaymentDay(b.date, p)) CheckBalloonSetting(b.amount, p, asked);
  return true;
}

bool ReadRateChanges(AmzPrepared& p) {
  AmzOptions& o = p.loan.options;
  for (int line = 1; line <= LineCount(kAmzChangeBlock); ++line) {
    const DateCell date = ReadDateCell(line, kAmzChangeDate);
    const NumberCell rate = ReadNumberCell(line, kAmzChangeRate);
    const NumberCell amount = ReadNumberCell(line, kAmzChangeAmount);
    if (CalcStopped()) return false;
    if (!date.ok) continue;
    // A rate change's rate is given or left blank; "?" is no way to ask for it.
    if (!rate.ok && rate.value == kEmptyNumber) {
      CellError(kAmzChangeBlock, line, kAmzChangeRate);
      return false;
    }
    // Equal dates are neighbours after the sort, so comparing with the entry before is enough.
    if (!o.changes.empty() && o.changes.back().date == date.date) {
      ReportCalcError(kRateTwiceMessage);
      return false;
    }
    AmzRateChange c = RateChangeFromCells(line, date.date, rate, amount);
    // A change with only a rate is complete, because the walk works out the new payment when it
    // gets there. One with only a payment leaves its rate as an unknown, and one with neither is
    // incomplete.
    if (!c.rateGiven && !c.paymentGiven) {
      p.optionUnknowns.incomplete = true;
    } else if (!c.rateGiven) {
      ++p.optionUnknowns.count;
      p.optionUnknowns.changeRate = static_cast<int>(o.changes.size());
    }
    o.changes.push_back(c);
  }
  if (o.changes.empty()) return true;
  // The first change must fall after the loan date and the last one before the final payment. New
  // terms apply from the first period that ends after the change, so a change on the final payment
  // date would leave no regular payment to act on.
  if (p.loanDateGiven && CompareDates(o.changes.front().date, p.loan.loanDate) <= 0) {
    ReportCalcError(kRateBeforeLoanMessage);
    return false;
  }
  if (ValidMonth(p.loan.last) && CompareDates(o.changes.back().date, p.loan.last) >= 0) {
    ReportCalcError(kChangeAfterLastMessage);
    return false;
  }
  return true;
}

}  // namespace

std::string BalloonSettingQuestion(std::string_view answer) {
  return "Do you want to change \"Balloon includes regular pmt\" setting to \"" + std::string(answer) +
         "\"? ";
}

// Each step has its own variable because all three must run; joined by || the later ones would be
// skipped once one returned true. Merging has to follow the balloon sort.
void SortOptionLines() {
  const bool balloons = SortByDate(kAmzBalloonBlock, kAmzBalloonDate);
  const bool merged = MergeBalloons();
  const bool changes = SortByDate(kAmzChangeBlock, kAmzChangeDate);
  if (!balloons && !merged && !changes) return;
  MarkDataChanged(kAMZ);
  RedrawBlock(kAmzBalloonBlock);
  RedrawBlock(kAmzChangeBlock);
}

// Returns false when a cell or check stops the calculation. Missing or unknown values are no
// failure here: they are left in optionUnknowns for the caller to judge.
bool PrepareOptions(AmzPrepared& p) {
  AmzOptions& o = p.loan.options;
  o = AmzOptions{};
  p.optionUnknowns = AmzOptionUnknowns{};
  // The lines move into date order before anything is checked, so the screen shows the
  // order whatever a check below finds.
  SortOptionLines();

  const SkipMonths skip = ParseSkipMonths(ReadCellText(kAmzSkipBlock, 1, kAmzSkipMonths));
  if (!skip.ok) {
    CellError(kAmzSkipBlock, 1, kAmzSkipMonths);
    return false;
  }
  o.skipMonths = skip.months;

  // Shared by the series and balloon readers, so the setting question comes up at most once for
  // both.
  bool asked = false;
  ReadSeries(p, asked);
  if (CalcStopped() || !ReadBalloons(p, asked) || !ReadRateChanges(p)) return false;

  const DateCell interestOnly = ReadDateCell(1, kAmzInterestOnly);
  if (interestOnly.ok) o.interestOnlyUntil = interestOnly.date;
  const NumberCell target = ReadNumberCell(1, kAmzTarget);
  if (target.ok) o.principalTarget = target.value;
  return !CalcStopped();
}

// The two given flags steer ApplyRateChange: a missing rate or payment is solved there, and the
// line number is kept with the entry.
AmzRateChange RateChangeFromCells(int line, const CalDate& date, const NumberCell& rate,
                                  const NumberCell& payment) {
  AmzRateChange c;
  c.line = line;
  c.date = date;
  c.rateGiven = rate.ok;
  if (rate.ok) c.rate = StoredAmzRate(line, kAmzChangeRate, rate.value);
  c.paymentGiven = payment.ok;
  if (payment.ok) c.payment = payment.value;
  return c;
}

}  // namespace kvx
