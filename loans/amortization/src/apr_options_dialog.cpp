#include "amortization/apr_options_dialog.h"

#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "fincore/reporter.h"
#include "listwin/name_field.h"
#include "amortization/apr_report.h"
#include "tables/table_options.h"
#include "windows/attributes.h"
#include "windows/dialog_window.h"
#include "windows/edit_line.h"
#include "windows/message_line.h"
#include "windows/key_codes.h"
#include "worksheet/number_parse.h"
#include "text/text_format.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

constexpr AttrPair kDialogLook{0x3F, 0x70};
constexpr int kValueColumn = 32;
constexpr std::size_t kValueWidth = 12;
constexpr double kPointsLimit = 10;  // percent, not included
constexpr std::string_view kLabels[] = {
    "                     Points:  ", "         Other closing costs:  ", " Any extra cost each payment:  ",
    "              Output sent to: ", "                  File name: "};
constexpr std::string_view kStatus = "  \x18\x19\xF9Move  Esc\xF9" "Cancel  F10\xF9Go";
constexpr std::string_view kNumberCharacters = "0123456789.,-+/ ";  // fractions too: 1 1/2

bool ToFile(const AprOptions& o) { return o.kind == kToTextFile; }

// The report is text: a spreadsheet, CSV, XLSX or PDF destination becomes a text file, and
// a spreadsheet's file name is not offered for it.
void MakeTextDestination(AprOptions& o) {
  if (o.kind == kToSpreadsheet || IsReportKind(o.kind)) o.kind = kToTextFile;
  if (o.fileName.find("WK1") != std::string::npos) o.fileName.clear();
}
int LastField(const AprOptions& o) { return ToFile(o) ? kAprFileField : kAprDestinationField; }

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(kValueWidth), decimals, value);
  return text;
}

std::string_view KindText(DestinationKind k) {
  switch (k) {
    case kToPrinter: return "PRINTER";
    case kToTextFile: return "WORD PROC FILE";
    default: return "SCREEN";
  }
}

DestinationKind NextKind(DestinationKind k) {
  switch (k) {
    case kToNone: return kToPrinter;
    case kToPrinter: return kToTextFile;
    default: return kToNone;
  }
}

std::string FieldText(const AprOptions& o, int field) {
  switch (field) {
    case kAprPointsField: return Fixed(o.pointsPercent, 4);
    case kAprCostsField: return Fixed(o.closingCosts, 2);
    case kAprExtraField: return Fixed(o.extraEachPayment, 2);
    case kAprDestinationField: return std::string(KindText(o.kind));
    default: return o.fileName;
  }
}

void Draw(const AprOptions& o, uint8_t attr) {
  for (int f = kAprPointsField; f <= kAprFileField; ++f) {
    const bool shown = f != kAprFileField || ToFile(o);
    WriteText(1, f, PadRight(shown ? kLabels[f - 1] : "", kValueColumn - 1), attr);
    WriteText(kValueColumn, f, PadRight(shown ? FieldText(o, f) : "", static_cast<int>(kValueWidth) + 2), attr);
  }
}

double& NumberOf(AprOptions& o, int field) {
  if (field == kAprPointsField) return o.pointsPercent;
  if (field == kAprCostsField) return o.closingCosts;
  return o.extraEachPayment;
}

// A number field edited in place: it opens showing its value as the dialog shows it, the
// first character typed replaces that text, and the editing keys work on what is typed.
// Ends on Enter, Esc, Up, Down and the function keys. False when the text is no number
// (the field keeps its value).
bool EditNumber(AprOptions& o, int field, KeyCode& end, uint8_t attr) {
  std::string text = FieldText(o, field);
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos) pos = text.size();
  bool fresh = true;
  const auto show = [&] {
    WriteText(kValueColumn, field, PadRight(text, static_cast<int>(kValueWidth)), attr);
    GotoXY(kValueColumn + static_cast<int>(std::min<std::size_t>(pos, kValueWidth - 1)), field);
  };
  const auto start = [&] {
    if (!fresh) return;
    fresh = false;
    text = Trim(text);
    pos = text.size();
  };
  for (;;) {
    show();
    const InputEvent e = NextKeyOrPress();
    if (e.kind != InputEvent::Kind::kKey) {
      if (e.mouse.button != MouseButton::kRight) continue;
      end = kKeyEsc;
      return true;
    }
    const KeyCode k = e.key;
    if (k.ch == 27 || k.ch == 13 || k == kKeyUp || k == kKeyDown || k == kKeyPgUp || k == kKeyPgDn ||
        IsFunctionKey(k)) {
      end = k;
      break;
    }
    if (k.ch == 8) {
      start();
      if (pos > 0) text.erase(--pos, 1);
    } else if (k.ch == 0) {
      start();
      switch (k.scan) {
        case scan::kLeft: pos = pos > 0 ? pos - 1 : 0; break;
        case scan::kRight: pos = std::min(pos + 1, text.size()); break;
        case scan::kHome: pos = 0; break;
        case scan::kEnd: pos = text.size(); break;
        case scan::kDel: if (pos < text.size()) text.erase(pos, 1); break;
        default: break;
      }
    } else if (kNumberCharacters.find(static_cast<char>(k.ch)) != std::string_view::npos) {
      if (fresh) {
        fresh = false;
        text.clear();
        pos = 0;
      }
      if (text.size() < kValueWidth) text.insert(pos++, 1, static_cast<char>(k.ch));
    }
  }
  if (end.ch == 27 || fresh) return true;
  const ParsedNumber n = ParseNumber(text);
  if (!n.ok) return false;
  NumberOf(o, field) = n.value;
  return true;
}

}  // namespace

AprOptions& TheAprOptions() {
  static AprOptions options = [] {
    // A destination chosen for a table carries over.
    AprOptions o;
    o.kind = TheTableOptions().kind;
    o.fileName = TheTableOptions().fileName;
    MakeTextDestination(o);
    return o;
  }();
  return options;
}

int RefusedAprField(const AmzLoan& loan, const AprOptions& o) {
  if (!(o.pointsPercent >= 0 && o.pointsPercent < kPointsLimit)) return kAprPointsField;
  if (!(o.closingCosts >= 0)) return kAprCostsField;
  if (!(o.extraEachPayment >= 0)) return kAprExtraField;
  // Nothing lent once the points and costs are taken: no APR describes that.
  if (!(AmountFinanced(loan, {o.pointsPercent / 100, o.closingCosts, 0}) > 0)) return kAprCostsField;
  if (ToFile(o) && !IsTypedFileName(Trim(o.fileName))) return kAprFileField;
  return 0;
}

bool APROptionsDialog(const AmzLoan& loan, AprOptions& options) {
  AprOptions o = options;
  o.pointsPercent = loan.points * 100;
  o.closingCosts = o.extraEachPayment = 0;
  MakeTextDestination(o);

  const uint8_t attr = Pick(kDialogLook);
  if (!DialogWindow(18, 9, 62, 13, attr, kAprOptionsTitle, kStatus)) {
    CloseWindow();
    return false;
  }
  int field = kAprPointsField;
  bool accepted = false;
  for (;;) {
    Draw(o, attr);
    GotoXY(kValueColumn, field);
    KeyCode k;
    bool readable = true;
    if (field == kAprDestinationField) {
      const InputEvent e = NextKeyOrPress();
      if (e.kind != InputEvent::Kind::kKey) {
        if (e.mouse.button == MouseButton::kRight) break;
        continue;
      }
      k = e.key;
    } else if (field == kAprFileField) {
      std::string allowed(kFileNameCharacters);
      const EditResult r = EditLine(o.fileName.substr(0, kMaxFileNameLength), kMaxFileNameLength, allowed, true);
      k = r.end;
      if (k.ch != 27 && !(k.ch == 0 && k.scan == scan::kUp)) o.fileName = UpperCase(Trim(r.text));
    } else {
      readable = EditNumber(o, field, k, attr);
    }
    if (k.ch == 27) break;
    if (!readable) {
      ShowMessage(kAprInputErrorText);
      continue;
    }
    const bool accept = k == FunctionKey(10) || (k == kKeyEnter && field == LastField(o));
    if (accept) {
      const int refused = RefusedAprField(loan, o);
      if (refused == 0) {
        accepted = true;
        break;
      }
      field = refused;
      Draw(o, attr);
      GotoXY(kValueColumn, field);
      ShowMessage(kAprInputErrorText);
      continue;
    }
    if (k == kKeyUp || k == kKeyPgUp) {
      field = field == kAprPointsField ? LastField(o) : field - 1;
      continue;
    }
    if (k == kKeyDown || k == kKeyPgDn || k == kKeyEnter) {
      field = field == LastField(o) ? kAprPointsField : field + 1;
      continue;
    }
    if (field == kAprDestinationField && k.ch != 0) o.kind = NextKind(o.kind);
  }
  CloseWindow();
  if (!accepted) return false;
  options = o;
  return true;
}

}  // namespace kvx
