/*
 * Takes typing in worksheet cells from single keys to stored values. TypeIntoCell passes a key to
 * the date, payments-per-year or number and text routine, which claims the shared entry buffer
 * through BeginEntry, edits its text and sets the pending flag through Pending. CommitPendingEntry
 * later hands that text to AcceptEntry, which parses, checks and stores it, or leaves it standing
 * in the cell through Failed. Two date keys skip the buffer and store at once. Choice columns take
 * no keys here; their words reach AcceptEntry as whole text.
 */
#include "worksheet/cell_entry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/today.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"
#include "worksheet/column_check.h"
#include "worksheet/date_typing.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "text/number_format.h"
#include "worksheet/number_parse.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

constexpr BlockId kChronological = 7;
constexpr ColumnId kInterestComputation = 16;
constexpr ColumnId kLoanMethod = 108;
constexpr ColumnId kPerYearWithDefault = 49;
constexpr int kMaxEntryText = 79;
constexpr uint8_t kEnter = 13, kBackspace = 8, kFirstPrintable = 32, kDelete = 127;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// This judges one key at a time; whether the characters together make a number is left to
// ParseNumber when the entry is accepted.
bool IsNumberChar(char c) {
  return IsDigit(c) || std::string_view(" ,.-/+Ee").find(c) != std::string_view::npos;
}

bool EntryContinues(const CellCursor& c) {
  const EntryBuffer* e = EntryOnCell(c.block, c.line, c.column);
  return e != nullptr && !e->refused && TestWorksheetFlag(kFlagEntryPending);
}

// The first key of an entry: a key at the cell's first position, or on a computed value,
// starts from an empty cell; elsewhere it types over what the cell shows. The buffer is
// then the cell's and the entry is pending.
bool BeginEntry(const CellCursor& c, bool clearFirst) {
  // A running entry is kept as it is and clearFirst is ignored, so going back to the first
  // position and typing does not wipe what was typed.
  if (EntryContinues(c)) return true;
  const int width = ColumnInfo(c.column).width;
  if (c.line < 1 || c.line > LineCount(c.block) + 1) return false;
  // A refused entry still counts as what the cell shows, so a key past its first position corrects
  // that text instead of starting over.
  std::string shown = CellImageOf(c.block, c.line, c.column).text;
  if (clearFirst) {
    if (!ClearCell(c.block, c.line, c.column)) return false;
    shown = std::string(width, ' ');
  } else if (c.line > LineCount(c.block)) {
    return false;  // a key on a line that does not exist yet
  }
  if (CellBlinks(c.block, c.line, c.column)) ClearBlinkingCell();
  // The buffer is filled after ClearCell, which on its way through AfterWrite drops an entry on
  // this cell.
  EntryBuffer& e = TheEntryBuffer();
  e = EntryBuffer{};
  e.active = true;
  e.block = c.block, e.line = c.line, e.column = c.column;
  e.text = shown;
  e.text.resize(width, ' ');
  return true;
}

// Call this after the buffer is edited: the drawing takes its text from there, and without the
// flag EntryContinues would treat the next key as the start of a new entry.
void Pending(const CellCursor& c) {
  SetWorksheetFlag(kFlagEntryPending);
  DrawLineCell(c.block, c.line, c.column);
}

TypeResult StoreAtOnce(const CellCursor& c, const CalDate& date) {
  if (c.line < 1 || c.line > LineCount(c.block) + 1) return TypeResult::kRefused;
  DropEntry();
  if (!WriteDate(c.line, c.column, CellState::kInput, date)) return TypeResult::kRefused;
  // The alternatives are cleared once the date is stored, so a refused write leaves them standing.
  ClearAlternatives(c.block, c.line, c.column);
  return TypeResult::kStored;
}

TypeResult TypeDate(CellCursor& c, char key) {
  const ColumnRecord info = ColumnInfo(c.column);
  if (key == 'T' || key == 't') return StoreAtOnce(c, Today());
  if (key == '.' && info.Has(kFlagOpenEnd)) return StoreAtOnce(c, kOpenDate);
  if (key == static_cast<char>(kBackspace)) {
    if (c.pos <= 0) return TypeResult::kToPreviousColumn;
    if (!BeginEntry(c, false)) return TypeResult::kRefused;
    DateTyping t{TheEntryBuffer().text, c.pos, DateSeparator()};
    DateBackspace(t);
    TheEntryBuffer().text = t.text;
    c.pos = t.pos;
    Pending(c);
    return TypeResult::kEdited;
  }
  if (!IsDigit(key) && key != '-' && key != '/' && key != ' ') return TypeResult::kRefused;
  if (!BeginEntry(c, c.pos == 0 || CellShowsComputedLook(c.block, c.line, c.column))) {
    return TypeResult::kRefused;
  }
  DateTyping t{TheEntryBuffer().text, c.pos, DateSeparator()};
  // The separator typed here also becomes the current one, so later date typing uses it too.
  if (key == '-' || key == '/') {
    TypeDateSeparator(t, key);
    SetDateSeparator(key);
  } else if (key == ' ') {
    if (t.pos < kDateCellWidth) t.text[t.pos++] = ' ';
  } else {
    TypeDateDigit(t, key);
  }
  TheEntryBuffer().text = t.text;
  c.pos = t.pos;
  // The alternatives go as soon as a key is taken, before it is known whether the finished text
  // will read as a date.
  ClearAlternatives(c.block, c.line, c.column);
  Pending(c);
  return TypeResult::kEdited;
}

// Payments per year are typed by single keys read against the code shown and the key
// before: 1 then 2 is 12, 5 then 2 is 52, 2 then 4 is 24, 2 then 6 is 26.
TypeResult TypePerYear(CellCursor& c, char key) {
  const int width = ColumnInfo(c.column).width;
  if (key == ' ') {
    if (!BeginEntry(c, true)) return TypeResult::kRefused;
    // BeginEntry does not touch the text of a running entry, so the blanks have to be written
    // here.
    TheEntryBuffer().text = std::string(width, ' ');
    Pending(c);
    return TypeResult::kEdited;
  }
  if (!IsDigit(key)) return TypeResult::kRefused;
  // These three describe the cell as it was before BeginEntry, which may clear it and takes over
  // the buffer; read afterwards, they could give other answers.
  const bool first = !EntryContinues(c);
  const bool shownAsDefault =
      first && ReadDisplayState(c.block, c.line, c.column) == CellState::kDefault;
  const bool computed = first && CellShowsComputedLook(c.block, c.line, c.column);
  if (!BeginEntry(c, computed)) return TypeResult::kRefused;
  EntryBuffer& e = TheEntryBuffer();
  const ParsedNumber shown = ParseNumber(e.text);
  // The current code must fit a byte; blank, unreadable or larger text, such as 300, counts as 0.
  const int current = shown.ok && shown.value > 0 && shown.value < 256 ? static_cast<int>(shown.value) : 0;
  const uint8_t code = TypeFrequencyKey(static_cast<uint8_t>(current), shownAsDefault,
                                        first ? 0 : e.previousKey, key);
  // The new code replaces the whole text instead of being appended: after 1, the key 2 writes 12
  // afresh, and previousKey then holds 2 for the next key.
  e.text = FormatInteger(code, width);
  e.text.resize(width, ' ');
  e.previousKey = key;
  ClearAlternatives(c.block, c.line, c.column);
  Pending(c);
  return TypeResult::kEdited;
}

// The minus key at the first position of an input amount turns its sign over.
bool FlipSign(const CellCursor& c) {
  const ColumnRecord info = ColumnInfo(c.column);
  if (info.type != ColumnType::kCurrency || c.pos != 0) return false;
  const bool inputLook = EntryContinues(c) ||
                         CellImageOf(c.block, c.line, c.column).look == CellState::kInput;
  // False sends the minus key back to be typed as an ordinary character.
  if (!inputLook || !BeginEntry(c, false)) return false;
  std::string& text = TheEntryBuffer().text;
  // Finds the sign or the first digit behind the leading blanks: "  250" becomes " -250", and the
  // minus key again turns it back into "  250".
  const size_t at = text.find_first_of("-0123456789");
  if (at == std::string::npos) return false;
  if (text[at] == '-') {
    text[at] = ' ';
  } else if (at > 0) {
    text[at - 1] = '-';
  } else {
    // With no blank in front, the commas are dropped to make room for the sign: "1,234,567" in
    // nine places becomes "-1234567" and one blank.
    std::string bare;
    std::copy_if(text.begin(), text.end(), std::back_inserter(bare), [](char ch) { return ch != ','; });
    text = "-" + bare;
    text.resize(info.width, ' ');
  }
  Pending(c);
  return true;
}

EntryResult Failed(BlockId block, int line, ColumnId column, std::string_view text,
                   EntryResult result);

TypeResult TypeNumberOrText(CellCursor& c, char key, bool insertMode) {
  const ColumnRecord info = ColumnInfo(c.column);
  const int width = info.width;
  // In number and text cells backspace just moves the cursor left; the character stays until it is
  // typed over or deleted.
  if (key == static_cast<char>(kBackspace)) {
    if (c.pos <= 0) return TypeResult::kToPreviousColumn;
    --c.pos;
    return TypeResult::kEdited;
  }
  const bool text = info.type == ColumnType::kText;
  const auto byte = static_cast<uint8_t>(key);
  if (text ? (byte < kFirstPrintable || byte == kDelete) : !IsNumberChar(key)) {
    return TypeResult::kRefused;
  }
  if (key == '-' && FlipSign(c)) return TypeResult::kEdited;
  if (!BeginEntry(c, c.pos == 0 || CellShowsComputedLook(c.block, c.line, c.column))) {
    return TypeResult::kRefused;
  }
  EntryBuffer& e = TheEntryBuffer();
  std::string& buffer = e.text;
  // A value that does not fit is never cut or typed over into another one: "3.5" in a
  // two-place cell would be 35.
  if (c.pos >= width || (e.full && c.pos == width - 1)) {
    Failed(c.block, c.line, c.column, Trim(buffer), EntryResult::kRefused);
    return TypeResult::kRefused;
  }
  if (insertMode) {
    // The text pushed off the cell's end would be lost: a value there does not fit.
    if (buffer.back() != ' ') {
      Failed(c.block, c.line, c.column, Trim(buffer), EntryResult::kRefused);
      return TypeResult::kRefused;
    }
    // Inserting a blank and cutting back to the width keeps the length fixed: "12 " at position 1
    // becomes "1 2", and the key then replaces the blank.
    buffer.insert(buffer.begin() + c.pos, ' ');
    buffer.resize(width);
  }
  buffer[c.pos] = key;
  // Remembers that the last place has been typed, so a further key is refused even if the cursor
  // is held at width - 1 and would otherwise overwrite that character.
  e.full = c.pos == width - 1;
  ++c.pos;
  ClearAlternatives(c.block, c.line, c.column);
  Pending(c);
  return TypeResult::kEdited;
}

// The choice words as typed: the interest computation takes a first letter C as COMPOUND
// and anything else as SIMPLE; the dollars columns want their word exactly; the method its
// word or its number.
bool ChoiceFromText(ColumnId column, std::string_view text, uint8_t& choice) {
  const std::string word = UpperCase(Trim(text));
  if (column == kInterestComputation) {
    choice = !word.empty() && word[0] == 'C' ? 0 : 1;
    return true;
  }
  if (column == kLoanMethod && word.size() == 1 && word[0] >= '0' && word[0] < '0' + kLoanMethods) {
    choice = static_cast<uint8_t>(word[0] - '0');
    return true;
  }
  // Just the typed word is raised to capitals, so a choice word has to be in capitals itself to be
  // matched.
  for (int v = 0; v < ChoiceCount(column); ++v) {
    if (Trim(ChoiceWord(column, v)) == word) {
      choice = static_cast<uint8_t>(v);
      return true;
    }
  }
  return false;
}

// The typed text stays shown in the cell, as typed: blinking when the check refused it.
EntryResult Failed(BlockId block, int line, ColumnId column, std::string_view text,
                   EntryResult result) {
  EntryBuffer& e = TheEntryBuffer();
  // Text that did not come from the buffer, as when AcceptEntry is given it directly, needs a new
  // entry on this cell; matching text keeps its place in the buffer.
  if (EntryOnCell(block, line, column) == nullptr || Trim(e.text) != text) {
    e = EntryBuffer{};
    e.active = true;
    e.block = block, e.line = line, e.column = column;
    const int width = ColumnInfo(column).width;
    e.text = PadRight(text, width).substr(0, width);
  }
  e.refused = result == EntryResult::kRefused;
  // With the flag down the same text is not submitted again by CommitPendingEntry, and the next
  // key starts a new entry.
  ClearWorksheetFlag(kFlagEntryPending);
  RefusalTone();
  if (e.refused) {
    CellError(block, line, column);
  } else {
    DrawLineCell(block, line, column);
  }
  return result;
}

// A blanked date cell can still hold its separators, so these remains empty the cell instead of
// failing as unreadable. The rule covers the other column types too: a lone minus sign empties an
// amount.
bool IsEmptyEntry(std::string_view t) {
  return t.empty() || t == "/" || t == "/  /" || t == "-" || t == "-  -";
}

}  // namespace

void RefusalTone() {
  if (HasConsole()) TheConsole().Tone(220, 100);
}

// Goes by the image, not the stored state, so a cell showing the question mark counts as computed
// while one with a typed entry does not.
bool CellShowsComputedLook(BlockId block, int line, ColumnId column) {
  return CellImageOf(block, line, column).look == CellState::kComputed;
}

TypeResult TypeIntoCell(CellCursor& c, KeyCode key, bool insertMode) {
  const ColumnRecord info = ColumnInfo(c.column);
  if (info.block != c.block || info.Has(kFlagOutputOnly) || info.type == ColumnType::kChoice ||
      (c.block == 3 && ShowsFromStart(c.column, c.line)) || key.ch == 0 || key.ch == kEnter) {
    return TypeResult::kRefused;
  }
  const char ch = static_cast<char>(key.ch);
  if (info.type == ColumnType::kDate) return TypeDate(c, ch);
  if (info.Has(kFlagPerYear)) return TypePerYear(c, ch);
  return TypeNumberOrText(c, ch, insertMode);
}

void DeleteInCell(const CellCursor& c, bool wholeCell) {
  const ColumnRecord info = ColumnInfo(c.column);
  if (info.block != c.block || info.Has(kFlagOutputOnly) || info.type == ColumnType::kChoice) {
    return;
  }
  if (wholeCell || c.pos == 0) {
    if (!BeginEntry(c, true)) return;
  } else {
    if (!BeginEntry(c, false)) return;
    std::string& text = TheEntryBuffer().text;
    if (c.pos >= static_cast<int>(text.size())) return;
    // A date keeps its places, so the character becomes a blank and the separators do not shift.
    // Other text closes up: deleting at position 1 turns "1234" into "134" and a blank.
    if (info.type == ColumnType::kDate) {
      text[c.pos] = ' ';
    } else {
      text.erase(text.begin() + c.pos);
      text.push_back(' ');
    }
  }
  Pending(c);
}

EntryResult AcceptEntry(BlockId block, int line, ColumnId column, std::string_view typed) {
  const ColumnRecord info = ColumnInfo(column);
  if (info.block != block || block == 0 || line < 1) return EntryResult::kNothing;
  std::string text = Trim(typed.substr(0, std::min<size_t>(typed.size(), kMaxEntryText)));

  if (!EnsureLines(block, line)) return EntryResult::kNothing;
  // EnsureLines has run, so the count includes this line. The test comes before the text is read,
  // so a refused entry on the last line calls AddLine as well.
  if (block == kChronological && line == LineCount(block)) AddLine(block);

  if (IsEmptyEntry(text)) {
    DropEntryOnCell(block, line, column);
    Cell* cell = FindCell(block, line, column);
    if (cell == nullptr) return EntryResult::kNothing;
    // This column goes back to its default; another column is left truly empty, even one to which
    // ClearCell would restore a default. AfterWrite is not involved, so marking and drawing are
    // done here.
    if (column == kPerYearWithDefault) {
      StoreDefault(*cell, column);
    } else {
      EmptyCell(*cell);
    }
    MarkDataChanged(ScreenOfBlock(block));
    DrawRateGroup(block, line, column);
    return EntryResult::kEmptied;
  }

  bool stored = false;
  switch (info.type) {
    case ColumnType::kChoice: {
      uint8_t choice = 0;
      if (!ChoiceFromText(column, text, choice)) {
        return Failed(block, line, column, text, EntryResult::kRefused);
      }
      stored = WriteChoice(line, column, CellState::kInput, choice);
      break;
    }
    case ColumnType::kDate: {
      CalDate date;
      if (!ParseDate(text, date, SettingsInForce().centuryYear)) {
        return Failed(block, line, column, text, EntryResult::kUnreadable);
      }
      stored = WriteDate(line, column, CellState::kInput, date);
      break;
    }
    case ColumnType::kText:
      stored = WriteText(line, column, CellState::kInput, text);
      break;
    default: {
      const ParsedNumber n = ParseNumber(text);
      if (!n.ok) return Failed(block, line, column, text, EntryResult::kUnreadable);
      // The check sees the number as typed and the division comes later: 7.5 in a percent column
      // is checked as 7.5, then passed to EnteredRate as 0.075.
      if (!ColumnAccepts(column, n.value)) {
        return Failed(block, line, column, text, EntryResult::kRefused);
      }
      double value = n.value;
      if (info.type == ColumnType::kPercent) value = EnteredRate(line, column, value / 100.0);
      stored = WriteNumber(line, column, CellState::kInput, value);
      break;
    }
  }
  // A write held back (the stop flag of an earlier failure) must not lose the entry quietly.
  if (!stored) return Failed(block, line, column, text, EntryResult::kUnreadable);
  DropEntryOnCell(block, line, column);
  ClearAlternatives(block, line, column);
  return EntryResult::kStored;
}

EntryResult CommitPendingEntry() {
  if (!TestWorksheetFlag(kFlagEntryPending)) return EntryResult::kNothing;
  ClearWorksheetFlag(kFlagEntryPending);
  // A copy is needed because AcceptEntry takes the text as a view and may drop or refill the
  // shared buffer while still using it.
  const EntryBuffer e = TheEntryBuffer();
  if (!e.active || e.refused) return EntryResult::kNothing;
  const EntryResult r = AcceptEntry(e.block, e.line, e.column, e.text);
  // A stored value marks the data changed, which sets every flag: the entry is done.
  ClearWorksheetFlag(kFlagEntryPending);
  return r;
}

}  // namespace kvx
