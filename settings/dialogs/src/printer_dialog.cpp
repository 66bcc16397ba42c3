/*
 * Edits the printer settings in a form of seventeen numbered fields. The port, serial settings and
 * flags go straight into the record as keys are typed, while the code strings and numbers wait in
 * buffers until Store has checked them. Run reads keys, moves between fields with Arrive and edits
 * with TypeKey until Store succeeds or the record is put back. PrinterSettingsDialog then saves
 * the definition if Ctrl-F10 asked for it and reports whether the record differs from its earlier
 * copy.
 */
#include "settings_ui/printer_dialog.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "console/console.h"
#include "print/printer_codes.h"
#include "settings_ui/port_present.h"
#include "settings_ui/scrolling_field.h"
#include "worksheet/number_parse.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/mouse_arrows.h"
#include "windows/status_line.h"
#include "windows/text_window.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr std::string_view kTitle = "Printer Settings";
constexpr DialogPlace kPlace{3, 16, 24};
constexpr std::string_view kToggleStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Space_Bar\xF9" "Toggle  Ctrl-F10\xF9" "Add to printer list";
constexpr std::string_view kCodeStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Ctrl-F10\xF9" "Add to printer list";
constexpr std::string_view kNumberStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type a number  Ctrl-F10\xF9" "Add to printer list";
constexpr KeyCode kCtrlF10{0, 103};
// Shift-Tab comes with the same scan code as Tab but no character, which is what tells the two
// apart.
constexpr KeyCode kShiftTab{0, scan::kTab};
constexpr KeyCode kTab{9, scan::kTab};
// Held in the code text as four ordinary characters; moving and deleting treat them as one.
constexpr std::string_view kEscMark = "<Ec>";
constexpr int kCom1 = 3, kCom2 = 4;
constexpr uint8_t kBaudValues = 5;

enum class Kind { kPort, kBaud, kParity, kData, kStop, kCode, kFlag, kNumber };

struct Field {
  int row, col, width;
  Kind kind;
};

// Field n is entry n - 1. The numbers are written out elsewhere: 1 is the port, 2 to 5 the serial
// settings, 6 to 9 the codes, 12 to 15 the numbers, and 10, 11, 16 and 17 the flags. Moving an
// entry means changing CodeOf, FlagOf, NumberOf, Reachable and the loops over these ranges.
constexpr Field kFields[kPrinterFields] = {
    {1, 11, 15, Kind::kPort}, {2, 11, 4, Kind::kBaud},  {2, 24, 1, Kind::kParity}, {2, 32, 1, Kind::kData},
    {2, 40, 1, Kind::kStop},  {4, 14, 28, Kind::kCode}, {5, 14, 28, Kind::kCode},  {6, 14, 28, Kind::kCode},
    {7, 14, 28, Kind::kCode}, {9, 17, 3, Kind::kFlag},  {9, 39, 3, Kind::kFlag},   {10, 18, 2, Kind::kNumber},
    {10, 40, 2, Kind::kNumber}, {11, 18, 2, Kind::kNumber}, {11, 40, 2, Kind::kNumber}, {12, 17, 3, Kind::kFlag},
    {12, 39, 3, Kind::kFlag},
};

// The first text is the window row, turned into a number when drawn. One label can serve several
// fields, and the blanks inside it line the words up with their columns.
constexpr const char* kLabels[][2] = {
    {"1", "Interface"},
    {"2", "Baud rate       Parity    Data    Stop"},
    {"4", "Initialize"},
    {"5", "Emphasis on"},
    {"6", "Emphasis off"},
    {"7", "Reset"},
    {"9", "Eject each page      Page pause"},
    {"10", "Page length          Left offset"},
    {"11", "Top margin           Bottom margin"},
    {"12", "Use formfeeds        Can draw boxes"},
};

const Field& F(int n) { return kFields[n - 1]; }
bool IsSerial(int port) { return port == kCom1 || port == kCom2; }

// Here and in the two functions below, the default stands for the last field of the group, so a
// number from another group would quietly reach the wrong setting.
CodeString& CodeOf(SettingsRecord& s, int n) {
  switch (n) {
    case 6: return s.initCodes;
    case 7: return s.emphasisOnCodes;
    case 8: return s.emphasisOffCodes;
    default: return s.resetCodes;
  }
}
uint8_t& FlagOf(SettingsRecord& s, int n) {
  switch (n) {
    case 10: return s.ejectAfterPrintScreen;
    case 11: return s.pauseAfterPage;
    case 16: return s.useFormfeeds;
    default: return s.printerDrawsBoxes;
  }
}
uint8_t& NumberOf(SettingsRecord& s, int n) {
  switch (n) {
    case 12: return s.pageLength;
    case 13: return s.leftOffset;
    case 14: return s.topMargin;
    default: return s.bottomMargin;
  }
}

// Two characters wide, so 5 becomes a blank and a 5. TypeKey writes digits by position and counts
// on both being there.
std::string Number2(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return buf;
}

class PrinterDialog {
 public:
  explicit PrinterDialog(SettingsRecord& s)
      : s_(s),
        frame_(s),
        codes_{ScrollingField(s.initCodes.View(), kMaxCodeText, 28), ScrollingField(s.emphasisOnCodes.View(), kMaxCodeText, 28),
               ScrollingField(s.emphasisOffCodes.View(), kMaxCodeText, 28), ScrollingField(s.resetCodes.View(), kMaxCodeText, 28)} {
    for (int n = 12; n <= 15; ++n) numbers_[static_cast<std::size_t>(n - 12)] = Number2(NumberOf(s, n));
  }

  // Answers whether the dialog ended with the record kept; *save asks for Ctrl-F10's save.
  bool Run(bool* save);

 private:
  ScrollingField& Code(int n) { return codes_[static_cast<std::size_t>(n - 6)]; }
  std::string& NumberText(int n) { return numbers_[static_cast<std::size_t>(n - 12)]; }
  // Baud rate, parity, data and stop bits apply to the two serial ports alone; with another port
  // they are skipped and drawn blank.
  bool Reachable(int n) const { return !(n >= 2 && n <= 5) || IsSerial(s_.printerPort); }
  std::string Shown(int n);
  void Draw(int n) { WriteText(F(n).col, F(n).row, Shown(n), Pick(kSettingsDialogLook)); }
  void DrawAll() {
    for (int n = 1; n <= kPrinterFields; ++n) Draw(n);
  }
  void Arrive(int n, int step);
  void PlaceCursor();
  bool TypeKey(KeyCode key);
  void TypeCode(char c);
  void CodeLeft();
  bool Store();

  // Held by reference, so port, serial and flag keys change the settings in force at once; the
  // frame's undo copy is what takes them back.
  SettingsRecord& s_;
  SettingsDialogFrame frame_;
  std::array<ScrollingField, 4> codes_;
  std::array<std::string, 4> numbers_;
  int current_ = 1;
  int numberPos_ = 0;  // the cursor within a number field
};

std::string PrinterDialog::Shown(int n) {
  const Field& f = F(n);
  // Blanks of the full width wipe out what was shown before the port was changed.
  if (!Reachable(n)) return std::string(static_cast<std::size_t>(f.width), ' ');
  switch (f.kind) {
    case Kind::kPort: return std::string(PortDialogName(s_.printerPort));
    case Kind::kBaud: {
      static constexpr const char* kBauds[] = {" 300", "1200", "2400", "4800", "9600"};
      // A byte outside the table shows as the last rate, 9600, without being altered; parity below
      // falls back to N in the same way.
      return kBauds[s_.baudRate < kBaudValues ? s_.baudRate : kBaudValues - 1];
    }
    case Kind::kParity: return std::string(1, "NEO"[s_.parity < 3 ? s_.parity : 0]);
    case Kind::kData: return s_.dataBits == 7 ? "7" : "8";
    case Kind::kStop: return s_.stopBits == 2 ? "2" : "1";
    case Kind::kCode: return Code(n).Shown();
    case Kind::kFlag: return std::string(YesNoText(FlagOf(s_, n) != 0));
    case Kind::kNumber: return NumberText(n);
  }
  return {};
}

void PrinterDialog::Arrive(int n, int step) {
  while (!Reachable(n)) n = n + step < 1 ? kPrinterFields : n + step > kPrinterFields ? 1 : n + step;
  // The loop above has passed over the serial fields if they do not apply: with a parallel port,
  // going forward to 2 ends on 6 and going back to 5 ends on 1. It comes to an end because field 1
  // can be reached with every port.
  current_ = n;
  // Coming from behind, the cursor starts on the second digit, so Left walks through the digits in
  // order.
  numberPos_ = step < 0 && F(n).kind == Kind::kNumber ? 1 : 0;
  if (F(n).kind == Kind::kCode) {
    // Drawn again after going home, because the field may have been scrolled.
    Code(n).Home();
    Draw(n);
  }
  frame_.ShowHelp(PrinterFieldHelp()[static_cast<std::size_t>(n - 1)]);
  const Kind k = F(n).kind;
  ShowStatus(k == Kind::kCode ? kCodeStatus : k == Kind::kNumber ? kNumberStatus : kToggleStatus);
}

void PrinterDialog::PlaceCursor() {
  const Field& f = F(current_);
  int col = f.col;
  if (f.kind == Kind::kCode) col = Code(current_).CursorColumn(f.col);
  else if (f.kind == Kind::kNumber) col = f.col + numberPos_;
  GotoXY(col, f.row);
}

void PrinterDialog::TypeCode(char c) {
  ScrollingField& f = Code(current_);
  const bool insert = TheConsole().InsertState();
  // "<" where a code starts writes the escape mark in one piece.
  if (c == '<' && (f.Cursor() == 0 || f.Text().starts_with("<")) && kMaxCodeText - f.Cursor() > 5) {
    // In overwrite mode four characters go first, so the mark replaces as many as it adds; in
    // insert mode the rest is pushed along.
    if (!insert) f.Erase(static_cast<int>(kEscMark.size()));
    f.InsertText(kEscMark);
  } else {
    f.Type(c, insert);
  }
}

// Moves left by one character, or over a whole escape mark.
void PrinterDialog::CodeLeft() {
  ScrollingField& f = Code(current_);
  f.Left();
  const int at = f.Cursor();
  // After one step left from behind a mark the cursor is on its ">", so the mark would begin three
  // characters earlier. In "<Ec>E" the cursor goes from 4 to 3 and then to 0. Testing for 3 first
  // keeps the start from going below zero.
  if (at >= 3 && f.Text().compare(static_cast<std::size_t>(at - 3), 4, kEscMark) == 0) f.MoveTo(at - 3);
}

// The keys that edit; false for a key that means nothing here.
bool PrinterDialog::TypeKey(KeyCode key) {
  const Field& f = F(current_);
  const bool printable = PrintableKey(key);
  const char up = static_cast<char>(std::toupper(key.ch));
  switch (f.kind) {
    case Kind::kPort: {
      // Ctrl with a letter steps to ports this machine lacks as well.
      const bool anyPort = key.ch >= 1 && key.ch <= 26;
      if (!printable && !anyPort) return false;
      const PortPresence present = PresentPorts();
      int port = s_.printerPort;
      // Steps at least once, and past the last port goes round to the first. The search ends
      // because PresentPorts counts the first two ports as present.
      do port = (port + 1) % kPortCount;
      while (!anyPort && !present[static_cast<std::size_t>(port)]);
      s_.printerPort = static_cast<uint8_t>(port);
      // The serial fields appear or vanish with the port, so they are drawn again together with
      // it.
      for (int n = 1; n <= 5; ++n) Draw(n);
      return true;
    }
    case Kind::kBaud: {
      if (!printable) return false;
      // A digit picks the rate that begins with it: 3 gives 300, stored as 0, and 9 gives 9600,
      // stored as 4. Other printable keys step to the next rate and wrap round.
      switch (up) {
        case '1': s_.baudRate = 1; break;
        case '2': s_.baudRate = 2; break;
        case '3': s_.baudRate = 0; break;
        case '4': s_.baudRate = 3; break;
        case '9': s_.baudRate = 4; break;
        default: s_.baudRate = static_cast<uint8_t>((s_.baudRate + 1) % kBaudValues);
      }
      return true;
    }
    case Kind::kParity: {
      if (!printable) return false;
      const std::string_view letters = "NEO";
      const std::size_t chosen = letters.find(up);
      // The position in "NEO" is the stored byte: E gives 1. A key that is not one of the letters
      // steps on, from O back to N.
      s_.parity = static_cast<uint8_t>(chosen != std::string_view::npos ? chosen : (s_.parity + 1) % 3);
      return true;
    }
    case Kind::kData:
      if (!printable) return false;
      // 7 and 8 choose directly; another printable key switches between them.
      s_.dataBits = static_cast<uint8_t>(up == '7' ? 7 : up == '8' ? 8 : s_.dataBits == 7 ? 8 : 7);
      return true;
    case Kind::kStop:
      if (!printable) return false;
      s_.stopBits = static_cast<uint8_t>(up == '1' ? 1 : up == '2' ? 2 : s_.stopBits == 1 ? 2 : 1);
      return true;
    case Kind::kFlag:
      if (!printable) return false;
      ToggleFlag(FlagOf(s_, current_));
      return true;
    case Kind::kNumber:
      if (up != ' ' && (up < '0' || up > '9')) return false;
      // Overwrites in place: with 66 shown, typing 7 and then 2 gives 76 and then 72. The record
      // is not touched until Store.
      NumberText(current_)[static_cast<std::size_t>(numberPos_)] = up;
      // Stays on the last digit, so further digits replace that one.
      if (numberPos_ < f.width - 1) ++numberPos_;
      return true;
    case Kind::kCode: {
      ScrollingField& c = Code(current_);
      const bool atMark = c.Text().compare(static_cast<std::size_t>(c.Cursor()), 4, kEscMark) == 0;
      if (key == KeyCode{0, scan::kHome}) c.Home();
      else if (key == KeyCode{0, scan::kEnd}) {
        // In a field of blanks the search finds nothing and adding 1 wraps to 0, so the cursor
        // goes to the start.
        c.MoveTo(static_cast<int>(c.Text().find_last_not_of(' ') + 1));
      } else if (key == KeyCode{0, scan::kDel}) {
        c.Erase(atMark ? 4 : 1);
      } else if (key == kKeyBackspace) {
        // Nothing stands before the cursor, so the key does not count as an edit.
        if (c.Cursor() == 0) return false;
        CodeLeft();
        // Looked up again because CodeLeft has moved the cursor. If it jumped to the start of a
        // mark, the four characters go together.
        const bool mark = c.Text().compare(static_cast<std::size_t>(c.Cursor()), 4, kEscMark) == 0;
        c.Erase(mark ? 4 : 1);
      } else if (printable) {
        TypeCode(static_cast<char>(key.ch));
      } else {
        return false;
      }
      // Answers whether the field has been edited so far, so Home or End after an edit also
      // answers true.
      return c.Edited();
    }
  }
  return false;
}

// The code fields in order, then the numbers; at the first that cannot be stored the
// dialog stays open on it.
bool PrinterDialog::Store() {
  for (int n = 6; n <= 9; ++n) {
    ScrollingField& f = Code(n);
    const PrinterCodes parsed = ParsePrinterCodes(f.Text());
    if (!parsed.ok) {
      ShowMessage(kBadCodeText);
      Arrive(n, 1);
      // Has to follow Arrive, which sends the cursor home; this then puts it on the character that
      // could not be read.
      f.MoveTo(parsed.errorPosition);
      return false;
    }
    // Written as soon as it passes, so if field 8 fails, 6 and 7 are already in the record.
    // Putting back still undoes them.
    CodeOf(s_, n).Set(f.Text());
  }
  std::array<uint8_t, 4> values{};
  for (int n = 12; n <= 15; ++n) {
    const ParsedNumber v = ParseNumber(NumberText(n));
    // Text that is not a whole number from 0 to 99 does not hold the dialog open; the value
    // already in the record is used instead.
    const bool whole = v.ok && v.value >= 0 && v.value <= 99 && v.value == std::floor(v.value);
    values[static_cast<std::size_t>(n - 12)] = whole ? static_cast<uint8_t>(v.value) : NumberOf(s_, n);
  }
  const int pageLength = values[0], top = values[2], bottom = values[3];
  // A page needs at least one line between its margins: with 6 and 6, a length of 12 is refused
  // and 13 passes. A length of 0 skips the test.
  if (pageLength != 0 && pageLength <= top + bottom) {
    ShowMessage(kPageTooShortText);
    Arrive(12, 1);
    return false;
  }
  // Written together after the page test, so a refused set leaves the old numbers in the record.
  // The text is made anew as well, which turns 07 into a blank and a 7.
  for (int n = 12; n <= 15; ++n) {
    NumberOf(s_, n) = values[static_cast<std::size_t>(n - 12)];
    NumberText(n) = Number2(NumberOf(s_, n));
    Draw(n);
  }
  return true;
}

// Runs the form from opening to closing. The answer and *save are set after a successful Store, so
// a put-back or a window that does not open leaves both false.
bool PrinterDialog::Run(bool* save) {
  *save = false;
  if (!frame_.Open(kTitle, "", kPlace)) return false;
  const uint8_t attr = Pick(kSettingsDialogLook);
  for (const auto& label : kLabels) WriteText(1, std::atoi(label[0]), label[1], attr);
  DrawAll();
  // Puts the cursor on the port field and shows its help and status; the status given to Open was
  // empty.
  Arrive(1, 1);
  bool kept = false;
  for (;;) {
    PlaceCursor();
    const KeyCode key = ReadKeyWithMouseArrows();
    const Field& f = F(current_);
    const int next = current_ == kPrinterFields ? 1 : current_ + 1;
    const int previous = current_ == 1 ? kPrinterFields : current_ - 1;
    // Stores like F10 and also asks for the save, which the caller makes after this dialog has
    // closed. If Store fails, the form stays open on the faulty field.
    if (key == kCtrlF10) {
      if (Store()) {
        kept = *save = true;
        break;
      }
      continue;
    }
    if (key == KeyCode{0, scan::kIns}) {
      TheConsole().SetCursorShape(TheConsole().InsertState() ? CursorShape::kBlock : CursorShape::kUnderline);
      continue;
    }
    if (key == kTab) { Arrive(next, 1); continue; }
    if (key == kShiftTab) { Arrive(previous, -1); continue; }
    // In a code field these move within the text. In a number field they move between the digits
    // and leave at either end; from the other kinds of field they go straight to the neighbour.
    if (key == kKeyLeft || key == kKeyRight) {
      const bool left = key == kKeyLeft;
      if (f.kind == Kind::kCode) {
        if (left) CodeLeft();
        else if (Code(current_).Text().compare(static_cast<std::size_t>(Code(current_).Cursor()), 4, kEscMark) == 0)
          Code(current_).MoveTo(Code(current_).Cursor() + 4);
        else Code(current_).Right();
        Draw(current_);
      } else if (f.kind == Kind::kNumber && (left ? numberPos_ > 0 : numberPos_ < f.width - 1)) {
        numberPos_ += left ? -1 : 1;
      } else {
        Arrive(left ? previous : next, left ? -1 : 1);
      }
      continue;
    }
    // Esc where an escape code can start types it: the mark "<Ec>".
    if (key == kKeyEsc && f.kind == Kind::kCode &&
        (Code(current_).Cursor() == 0 || Code(current_).Text().starts_with("<"))) {
      // Has to come before Classify, which would take this Esc as the wish to leave.
      TypeCode('<');
      frame_.MarkChanged();
      Draw(current_);
      continue;
    }
    // A click that counts as Enter moves to the next field, as Enter does.
    const CommonKey common = SettingsDialogFrame::Classify(key == kClickEnter ? kKeyEnter : key);
    if (common == CommonKey::kPrevious) { Arrive(previous, -1); continue; }
    if (common == CommonKey::kNext) { Arrive(next, 1); continue; }
    if (common == CommonKey::kHandled) continue;
    if (common == CommonKey::kDone) {
      if (Store()) { kept = true; break; }
      continue;
    }
    if (common == CommonKey::kEscape) {
      // The frame has already put the record back, so kept stays false.
      if (ConfirmSettingsExit(frame_) == ExitChoice::kPutBack) break;
      if (Store()) { kept = true; break; }
      continue;
    }
    if (TypeKey(key)) {
      // Marks the change that makes a later Esc ask before leaving.
      frame_.MarkChanged();
      Draw(current_);
    }
  }
  frame_.Close();
  return kept;
}

}  // namespace

bool PrinterSettingsDialog() {
  SettingsRecord& s = SettingsInForce();
  const SettingsRecord before = s;
  PrinterDialog dialog(s);
  bool save = false;
  const bool kept = dialog.Run(&save);
  // Runs before the comparison, so a printer name set by the save counts as a change.
  if (save) SavePrinterDefinition();
  // Compares bytes instead of trusting that keys were typed, so a flag switched twice answers
  // false.
  return kept && std::memcmp(&before, &s, sizeof before) != 0;
}

}  // namespace kvx
