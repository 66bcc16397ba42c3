#include "worksheet/date_typing.h"

namespace kvx {

namespace {

// Places are numbered 1..8 in the rules below, as the user sees them.
void Put(DateTyping& t, int place, char c) {
  if (place >= 1 && place <= kDateCellWidth) t.text[place - 1] = c;
}
char At(const DateTyping& t, int place) {
  return place >= 1 && place <= kDateCellWidth ? t.text[place - 1] : ' ';
}
void Normalise(DateTyping& t) { t.text.resize(kDateCellWidth, ' '); }

}  // namespace

void TypeDateDigit(DateTyping& t, char d) {
  Normalise(t);
  const int place = t.pos + 1;
  const char sep = t.separator;
  int next = place + 1;
  switch (place) {
    case 1:
      if (d <= '1') {
        Put(t, 1, d);
      } else {  // a month that can only be one digit
        Put(t, 1, ' '), Put(t, 2, d), Put(t, 3, sep);
        next = 4;
      }
      break;
    case 2:
      if (At(t, 1) == '1' && d == '3') {  // January, a day in the thirties
        Put(t, 1, ' '), Put(t, 2, '1'), Put(t, 3, sep), Put(t, 4, '3');
        next = 5;
      } else if (At(t, 1) == '1' && d >= '4') {  // January, a one-digit day
        Put(t, 1, ' '), Put(t, 2, '1'), Put(t, 3, sep), Put(t, 4, ' '), Put(t, 5, d);
        next = 6;
      } else {
        Put(t, 2, d), Put(t, 3, sep);
        next = 4;
      }
      break;
    case 3:
      if (d > '3') {
        Put(t, 3, sep), Put(t, 4, ' '), Put(t, 5, d), Put(t, 6, sep);
        next = 7;
      } else {
        Put(t, 3, sep), Put(t, 4, d);
        next = 5;
      }
      break;
    case 4:
      if (d > '3') {
        Put(t, 4, ' '), Put(t, 5, d), Put(t, 6, sep);
        next = 7;
      } else {
        Put(t, 4, d);
      }
      break;
    case 5:
      Put(t, 5, d), Put(t, 6, sep);
      next = 7;
      break;
    case 6:
      Put(t, 6, sep), Put(t, 7, d);
      next = 8;
      break;
    case 7:
    case 8:
      Put(t, place, d);
      break;
    default:
      return;  // past the cell: nothing to type over
  }
  t.pos = next - 1;
}

void TypeDateSeparator(DateTyping& t, char sep) {
  Normalise(t);
  t.separator = sep;
  for (int place : {3, 6}) {
    const char c = At(t, place);
    if (c == '/' || c == '-') Put(t, place, sep);
  }
  const int place = t.pos + 1;
  if (place == 3 || place == 6) {
    Put(t, place, sep);
    t.pos = place;  // the place after it
  } else if (place == 2 || place == 5) {
    // A one-digit field ended early: shift its digit right and close it.
    const char before = At(t, place - 1);
    if (before != ' ') {
      Put(t, place, before), Put(t, place - 1, ' '), Put(t, place + 1, sep);
    }
    t.pos = place + 1;  // place 4 or 7
  }
}

void DateBackspace(DateTyping& t) {
  Normalise(t);
  if (t.pos <= 0) return;
  int place = t.pos;  // the place left of the cursor, 1-based
  if (place == 3 || place == 6) --place;  // skip over the separator
  Put(t, place, ' ');
  t.pos = place - 1;
}

}  // namespace kvx
