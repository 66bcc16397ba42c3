/*
 * Holds the typed text of a group of actuarial input fields and carries it to and from an
 * ActuarialValues. Type changes only the text; Commit parses the current field into the values,
 * and Reload rebuilds text from them. A caller therefore commits before it moves to another field
 * or computes. While fresh_ is set, the field has just been entered or rewritten, and the first
 * digit typed replaces the old content.
 */
#include "life/actuarial_form.h"

#include <cstdio>

#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "windows/key_codes.h"
#include "listwin/choose_file.h"
#include "settings/file_lookup.h"
#include "windows/attributes.h"
#include "worksheet/date_typing.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"
#include "windows/status_line.h"
#include "windows/text_window.h"
#include "life/table_name.h"

namespace kvx {

namespace {

constexpr AttrPair kFieldAttr{0x1E, 0x0F};
constexpr AttrPair kCurrentFieldAttr{0x3F, 0x70};
constexpr int kRefusedHz = 220, kRefusedMs = 100;

bool IsDate(ActuarialField id) {
  return id == ActuarialField::kPersonBirth || id == ActuarialField::kSpouseBirth ||
         id == ActuarialField::kToday || id == ActuarialField::kPodLimit;
}
bool IsTable(ActuarialField id) {
  return id == ActuarialField::kPersonTable || id == ActuarialField::kSpouseTable;
}

// Null for the two tables and the amount, which is how callers tell a date field from the rest.
CalDate* DateOf(ActuarialValues& v, ActuarialField id) {
  switch (id) {
    case ActuarialField::kPersonBirth: return &v.personBirth;
    case ActuarialField::kSpouseBirth: return &v.spouseBirth;
    case ActuarialField::kToday: return &v.today;
    case ActuarialField::kPodLimit: return &v.podLimit;
    default: return nullptr;
  }
}

// Works both ways: short text gets blanks on the right, and longer text is cut to the width.
std::string Padded(std::string s, int width) {
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

// Reduces keyboard and mouse to one kind of input: a right press anywhere is Esc, and a left press
// counts only on the bottom screen row. Releases are ignored, so one click gives one key. On false
// the key may already have been overwritten, so callers must not use it.
bool DialogKey(const InputEvent& e, KeyCode& key) {
  if (e.kind == InputEvent::Kind::kKey) {
    key = e.key;
    return true;
  }
  if (e.kind != InputEvent::Kind::kMouse || !e.mouse.pressed) return false;
  if (e.mouse.button == MouseButton::kRight) {
    key = KeyCode{27, scan::kEsc};
    return true;
  }
  if (e.mouse.button != MouseButton::kLeft || e.mouse.row != kScreenRows) return false;
  key = KeyFromStatusClick(e.mouse.col);
  return !(key == KeyCode{0, 0});
}

std::string DateFieldText(const CalDate& date) {
  if (!ValidMonth(date)) return {};
  return DateText(date, DateSeparator());
}

// Zero shows as a blank field; 1234.5 shows as "1234.50", without thousands commas.
std::string AmountFieldText(double amount) {
  if (amount == 0.0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", amount);
  return buf;
}

ActuarialForm::ActuarialForm(ActuarialValues& values, std::vector<FormField> fields)
    : values_(values), fields_(std::move(fields)) {
  // The loop runs over fields_, because the parameter has already been moved from.
  for (const FormField& f : fields_) Reload(f.id);
}

std::string& ActuarialForm::TextOf(ActuarialField id) { return text_[static_cast<int>(id)]; }

// Discards whatever was typed but not committed. The last branch stands for the amount, the only
// field left after dates and tables.
void ActuarialForm::Reload(ActuarialField id) {
  if (const CalDate* d = DateOf(values_, id)) TextOf(id) = DateFieldText(*d);
  else if (id == ActuarialField::kPersonTable) TextOf(id) = values_.personTable;
  else if (id == ActuarialField::kSpouseTable) TextOf(id) = values_.spouseTable;
  else TextOf(id) = podSought_ ? "?" : AmountFieldText(values_.podAmount);
}

void ActuarialForm::Draw() const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const FormField& f = fields_[i];
    const bool current = static_cast<int>(i) == current_;
    WriteText(f.x, f.y, Padded(text_[static_cast<int>(f.id)], f.width),
              Pick(current ? kCurrentFieldAttr : kFieldAttr));
  }
  // Needs at least one field. A table name cannot be typed over, so its cursor stays on the first
  // column.
  const FormField& f = fields_[static_cast<size_t>(current_)];
  GotoXY(f.x + (IsTable(f.id) ? 0 : pos_), f.y);
}

// False means the key has no use in this field, and the dialog answers it with a tone. Keys
// without a character arrive as 0 and match none of the tests.
bool ActuarialForm::Type(KeyCode key) {
  const FormField& f = fields_[static_cast<size_t>(current_)];
  std::string& text = TextOf(f.id);
  const char c = static_cast<char>(key.ch);
  if (IsTable(f.id)) return false;
  if (IsDate(f.id)) {
    DateTyping t{Padded(text, kDateCellWidth), fresh_ ? 0 : pos_, DateSeparator()};
    // A digit or backspace on a fresh field starts from blanks, while a separator as first key
    // keeps the old date.
    if (fresh_ && (c == 8 || (c >= '0' && c <= '9'))) t.text.assign(kDateCellWidth, ' ');
    if (c >= '0' && c <= '9') TypeDateDigit(t, c);
    else if (c == '-' || c == '/') TypeDateSeparator(t, c);
    else if (c == 8) DateBackspace(t);
    else return false;
    // Reached only for an accepted key, so a refused one leaves the field fresh.
    text = t.text, pos_ = t.pos, fresh_ = false;
    return true;
  }
  // The amount: digits, a point, a minus and commas; "?" marks it sought.
  if (c == '?') {
    SetPodSought(true);
    return true;
  }
  const bool numberChar = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ',';
  if (!numberChar && c != 8) return false;
  // SetPodSought leaves the field fresh, so the next accepted key passes here and takes the "?"
  // mark back before a number is typed.
  if (fresh_) text.clear(), pos_ = 0, podSought_ = false;
  fresh_ = false;
  if (c == 8) {
    if (!text.empty()) text.pop_back();
  } else if (static_cast<int>(text.size()) < f.width) {
    // At full width a further character is dropped without a tone, since the key still counts as
    // used.
    text.push_back(c);
  }
  pos_ = static_cast<int>(text.size());
  return true;
}

// On failure the text and the stored value both stay as they were, so the user can correct the
// entry. On success the text is rebuilt from the value, which brings it into the standard form.
bool ActuarialForm::Commit() {
  const ActuarialField id = Current();
  const std::string text = Trimmed(TextOf(id));
  bool ok = true;
  if (CalDate* d = DateOf(values_, id)) {
    // Blank text is a valid entry: it skips the parser and stores the empty date.
    CalDate parsed = kEmptyDate;
    if (!text.empty()) ok = ParseDate(TextOf(id), parsed, ConventionsInForce().centuryYear);
    if (ok) *d = parsed;
  } else if (id == ActuarialField::kPodAmount && !podSought_) {
    const ParsedNumber n = ParseNumber(text);
    ok = n.ok;
    if (ok) values_.podAmount = n.value;
  }
  if (!ok) {
    if (HasConsole()) TheConsole().Tone(kRefusedHz, kRefusedMs);
    return false;
  }
  Reload(id);
  fresh_ = true, pos_ = 0;
  return true;
}

void ActuarialForm::Move(int step) {
  const int n = static_cast<int>(fields_.size());
  // The remainder of a negative number is negative in C++, hence the second addition: from field 0
  // of 5, step -1 gives -1, then 4. There must be at least one field, or this divides by zero.
  current_ = ((current_ + step) % n + n) % n;
  fresh_ = true, pos_ = 0;
}

void ActuarialForm::Focus(ActuarialField id) {
  // An id that is not among the fields leaves the current one selected.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].id == id) current_ = static_cast<int>(i);
  fresh_ = true, pos_ = 0;
}

void ActuarialForm::Refresh() {
  for (const FormField& f : fields_) Reload(f.id);
}

void ActuarialForm::ChooseTable(const std::string& dir) {
  const ActuarialField id = Current();
  if (!IsTable(id)) return;
  const std::string chosen = ChooseFile(JoinPath(dir, TextOf(id)), "ACT", "Available actuarial data files",
                                        "", ListLook{}, false);
  // An empty choice or an unsuitable name leaves both tables unchanged.
  if (chosen.empty() || !IsLifeTableName(chosen)) return;
  const bool person = id == ActuarialField::kPersonTable;
  (person ? values_.personTable : values_.spouseTable) = chosen;
  const std::string partner = PartnerTableName(chosen);
  // The partner goes to the other person and replaces the table set there, whichever of the two
  // fields the choice was made in.
  if (!partner.empty()) (person ? values_.spouseTable : values_.personTable) = partner;
  Reload(ActuarialField::kPersonTable);
  Reload(ActuarialField::kSpouseTable);
}

void ActuarialForm::SetDate(ActuarialField id, const CalDate& date) {
  if (CalDate* d = DateOf(values_, id)) *d = date;
  Reload(id);
  fresh_ = true, pos_ = 0;
}

void ActuarialForm::SetPodSought(bool sought) {
  podSought_ = sought;
  Reload(ActuarialField::kPodAmount);
  fresh_ = true, pos_ = 0;
}

// Tab and back-tab share a scan code and differ in the character, 9 against 0. Enter also means
// the next field, so a caller with another use for it must test that first.
int FieldStep(KeyCode key) {
  if (key == kKeyDown || key == kKeyEnter || key == KeyCode{9, scan::kTab}) return 1;
  if (key == kKeyUp || key == KeyCode{0, scan::kTab}) return -1;
  return 0;
}

}  // namespace kvx
