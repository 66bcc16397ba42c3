/*
 * Runs a pop-up month calendar on the text screen in which the user moves through days, types a
 * date, or stores and recalls one, until Esc or Enter ends it. RunCalendar reads the keys and
 * passes moves to CalendarWindow, which works on the caller's own date by reference, so a change
 * reaches the caller at once, even when the user then leaves with Esc. The return value only tells
 * whether to paste. A change of month redraws the whole window, while a move inside the month just
 * recolours two days.
 */
#include "calculator/run_calendar.h"

#include <cmath>
#include <string>

#include "calculator/month_grid.h"
#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "text/number_format.h"
#include "text/text_format.h"
#include "windows/attributes.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/clipboard.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/topic_help.h"

namespace kvx {

namespace {

constexpr AttrPair kBrightLook{0x3F, 0x70};  // the frame, the title and the month's days
constexpr AttrPair kDimLook{0x30, 0x70};     // the days of the months around it
constexpr AttrPair kWeekdayLook{0x70, 0x07};
// XORed onto the bright look, so the two must be changed together: 0x3F ^ 0x70 gives 0x4F, and
// 0x70 ^ 0x7F gives 0x0F.
constexpr AttrPair kHighlightFlip{0x70, 0x7F};
constexpr AttrPair kKeyHelpLook{0x7E, 0x70};
constexpr uint8_t kDateLineAttr = 0x0F;
constexpr int kWidth = 21;  // the working area, columns 30..50
// Six week rows take 3 to 8, so the date line on row 9 is the last row of a window that spans
// screen rows 11 to 19.
constexpr int kTitleRow = 1, kWeekdayRow = 2, kFirstWeekRow = 3, kDateRow = 9;
constexpr int kDateColumn = 7, kDateWidth = 8;
constexpr int kLastSeparatorColumn = 13;  // "-" and "/" are not the last character
constexpr std::string_view kKeyHelp =
    " \x1B\x1A\xF9" "Day  \x18\x19\xF9Week  PgUp,PgDn\xF9Month  Home,End\xF9Year  M,R\xF9Memory  "
    "\x11\xD9\xF9Paste  Esc\xF9" "Exit";

bool Letter(const KeyCode& k, char upper) { return k.ch == upper || k.ch == upper + ('a' - 'A'); }

// Puts back the bright look when off, so the date must belong to the month on display. Only the
// two digit columns change: weekday 1 covers columns 4 and 5, and the blank in column 6 keeps its
// colour.
void HighlightDay(const CalDate& date, bool on) {
  const GridPlace at = PlaceOfDay(date);
  uint8_t attr = Pick(kBrightLook);
  if (on) attr ^= Pick(kHighlightFlip);
  ChangeAttr(1 + 3 * at.weekday, kFirstWeekRow + at.week, 2, attr);
}

void DrawCalendarDate(const CalDate& date) {
  WriteText(kDateColumn, kDateRow, DateText(date, DateSeparator()), kDateLineAttr);
  GotoXY(kDateColumn, kDateRow);
}

class CalendarWindow {
 public:
  explicit CalendarWindow(CalDate& date) : date_(date) {}

  void DrawMonth() { DrawCalendarMonth(date_); }

  // Moves the shown date; a move inside the month only moves the highlight. The key loop
  // redraws the date line after every key.
  void Move(bool (*move)(CalDate&, int), int step) {
    const CalDate before = date_;
    // Has to run before the move, because Highlight finds the cell from date_, which the move
    // changes.
    Highlight(false);
    // The year is compared as well, since a step of 12 months leaves the month number as it was. A
    // refused move ends with the highlight back on the same day.
    if (move(date_, step) && (date_.month != before.month || date_.year != before.year)) {
      DrawMonth();
      return;
    }
    Highlight(true);
  }

  void Show(const CalDate& date) {
    date_ = date;
    DrawMonth();
  }

  void DrawDateLine() { DrawCalendarDate(date_); }

  // Typing a date on the date line, begun with `first`. False when the user left the
  // calendar with Esc.
  bool TypeDate(uint8_t first) {
    std::string line(kDateWidth, ' ');
    int pos = 0;
    // Overtypes the character at pos. At the eighth position pos stays put, so a further key
    // replaces the last character instead of running past the line.
    auto put = [&](uint8_t ch) {
      line[static_cast<size_t>(pos)] = static_cast<char>(ch);
      if (pos < kDateWidth - 1) ++pos;
    };
    put(first);
    for (;;) {
      WriteText(kDateColumn, kDateRow, line, kDateLineAttr);
      GotoXY(kDateColumn + pos, kDateRow);
      const InputEvent e = NextKeyOrPress();
      if (e.kind != InputEvent::Kind::kKey) continue;
      const KeyCode k = e.key;
      if (k == kKeyEsc) return false;
      if (k.ch == 13) {
        CalDate typed;
        // Applies the same limits as RunCalendar does to its starting date, so typing can't take
        // the calendar where it would refuse to open.
        if (ParseDate(line, typed, SettingsInForce().centuryYear) && ValidMonth(typed) &&
            typed.year <= kLastCalendarDate.year) {
          Show(typed);
          return true;
        }
        continue;  // not a date: everything stays as it is
      }
      if (k.ch == ' ' || (k.ch >= '0' && k.ch <= '9')) {
        put(k.ch);
      } else if ((k.ch == '-' || k.ch == '/') && kDateColumn + pos <= kLastSeparatorColumn) {
        put(k.ch);
      } else if (k == kKeyLeft) {
        if (pos > 0) --pos;
      } else if (k == kKeyRight) {
        if (pos < kDateWidth - 1) ++pos;
      } else if (k.ch == 0 && k.scan == scan::kDel) {
        // The blank added at the end keeps the line at eight characters, which put needs to write
        // at any pos.
        line.erase(static_cast<size_t>(pos), 1);
        line.push_back(' ');
      } else if (k.ch == 8 && pos > 0) {
        line.erase(static_cast<size_t>(--pos), 1);
        line.push_back(' ');
      } else if (k == FunctionKey(1)) {
        ShowTopicHelp(kCalendarHelpTopic);
      }
    }
  }

 private:
  void Highlight(bool on) { HighlightDay(date_, on); }

  CalDate& date_;
};

// R: the clipboard's date, when it holds a whole day number of 1900 to 2099.
bool ClipboardDate(CalDate& date) {
  const Clipboard& m = TheClipboard();
  // A fraction is refused here because the cast below would drop it: 1500.5 would pass as day
  // 1500.
  if (!m.isDate || m.value != std::floor(m.value)) return false;
  return CalendarDateOf(static_cast<int32_t>(m.value), date);
}

}  // namespace

void DrawCalendarMonth(const CalDate& shown) {
  SetTextAttr(Pick(kDimLook));
  ClearWindow();
  const std::string title = MonthTitle(shown);
  // Centres the title, with an odd blank left over on the right: 14 characters in 21 columns start
  // at column 4, with three blanks before and four after.
  WriteText(1 + (kWidth - static_cast<int>(title.size())) / 2, kTitleRow, title, Pick(kBrightLook));
  WriteText(1, kWeekdayRow, kCalendarWeekdays, Pick(kWeekdayLook));
  const MonthGrid grid = BuildMonthGrid(shown);
  for (int week = 0; week < 6; ++week) {
    for (int k = 0; k < 7; ++k) {
      const GridDay& g = grid.weeks[static_cast<size_t>(week)][static_cast<size_t>(k)];
      if (g.day == 0) continue;
      WriteText(1 + 3 * k, kFirstWeekRow + week, FormatInteger(g.day, 2) + " ",
                Pick(g.inMonth ? kBrightLook : kDimLook));
    }
  }
  // Comes after the days, since writing a day sets its colours too. The date line goes last to
  // leave the cursor on it.
  HighlightDay(shown, true);
  DrawCalendarDate(shown);
}

bool RunCalendar(CalDate& date) {
  // An unfit date is turned away before anything is drawn, and the caller gets the same false as
  // after Esc.
  if (!ValidMonth(date) || date.year > kLastCalendarDate.year) return false;
  SetTextAttr(Pick(kBrightLook));
  if (!OpenWindow(29, 11, 51, 19)) {
    CloseWindow();
    return false;
  }
  DrawFrame(Pick(kBrightLook));
  // Leaves a blank column inside the frame on both sides. From here window column 1 is screen
  // column 30, which the drawing functions count on.
  SetWindow(30, 11, 50, 19);
  // The bottom screen row lies outside the window, so the text goes straight into the screen
  // buffer.
  TheConsole().Buffer().PutText(kScreenRows, 1, PadRight(kKeyHelp, kScreenCols), Pick(kKeyHelpLook));
  CalendarWindow window(date);
  window.DrawMonth();
  bool paste = false;
  for (;;) {
    const InputEvent e = NextKeyOrPress();
    if (e.kind != InputEvent::Kind::kKey) continue;
    const KeyCode k = e.key;
    if (k == kKeyEsc) break;
    if (k.ch == 13) {
      paste = true;
      break;
    }
    if (k.ch == 0) {
      // These breaks leave only the switch, so the date line is redrawn and the cursor returns to
      // it, also after help.
      switch (k.scan) {
        case scan::kLeft: window.Move(&MoveByDays, -1); break;
        case scan::kRight: window.Move(&MoveByDays, 1); break;
        case scan::kUp: window.Move(&MoveByDays, -7); break;
        case scan::kDown: window.Move(&MoveByDays, 7); break;
        case scan::kPgUp: window.Move(&MoveByMonths, -1); break;
        case scan::kPgDn: window.Move(&MoveByMonths, 1); break;
        case scan::kHome: window.Move(&MoveByMonths, -12); break;
        case scan::kEnd: window.Move(&MoveByMonths, 12); break;
        case scan::kF1: ShowTopicHelp(kCalendarHelpTopic); break;
        default: break;
      }
      window.DrawDateLine();
      continue;
    }
    if (Letter(k, 'M')) {
      // The date read here is the object the window moves, so it is the day now highlighted.
      TheClipboard() = Clipboard{static_cast<double>(Julian(date)), true};
      ShowMemory();
    } else if (Letter(k, 'R')) {
      CalDate recalled;
      if (ClipboardDate(recalled)) window.Show(recalled);
    } else if (k.ch == ' ' || (k.ch >= '0' && k.ch <= '9')) {
      // Esc while typing ends the whole calendar, with paste still false.
      if (!window.TypeDate(k.ch)) break;
    }
    window.DrawDateLine();
  }
  CloseWindow();
  return paste;
}

}  // namespace kvx
