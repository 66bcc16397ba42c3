// The fields the actuarial dialog and the life expectancy window share, as a small form:
// dates typed with the cell editor's date aids, a table name picked from the support
// directory's *.ACT files, the payable-on-death amount. The form edits text; Commit turns
// the current field's text into the value, so that a refused text keeps the cursor there.
#pragma once
#include <string>
#include <vector>

#include "console/key.h"
#include "life/actuarial_validation.h"
#include "life/life_contingency.h"

namespace kvx {

struct FormField {
  ActuarialField id;
  int x, y;   // where the value starts, in the dialog's text window
  int width;
};

class ActuarialForm {
 public:
  ActuarialForm(ActuarialValues& values, std::vector<FormField> fields);

  // Every field's text in its attribute, the current one highlighted, the cursor in it.
  void Draw() const;
  // A key typed into the current field; false when the field does not take it.
  bool Type(KeyCode key);
  // The current field's text as its value; false (tone, text kept) when it is not one.
  bool Commit();
  void Move(int step);  // to the next (1) or previous (-1) field, wrapping
  void Focus(ActuarialField id);
  // Every field's text from the values again (after a check mended one).
  void Refresh();
  ActuarialField Current() const { return fields_[static_cast<size_t>(current_)].id; }
  // The cursor is on a life-table name (Enter there opens the chooser).
  bool OnTableField() const {
    return Current() == ActuarialField::kPersonTable || Current() == ActuarialField::kSpouseTable;
  }
  // Picks the current table field's name from the directory's life tables; choosing MALE
  // for one person gives FEMALE to the other and the reverse.
  void ChooseTable(const std::string& dir);
  // Puts a date into a date field (T in the Today field: the system date).
  void SetDate(ActuarialField id, const CalDate& date);
  // The POD amount marked "?": sought.
  bool PodSought() const { return podSought_; }
  void SetPodSought(bool sought);

 private:
  std::string& TextOf(ActuarialField id);
  void Reload(ActuarialField id);  // the field's text from its value

  ActuarialValues& values_;
  std::vector<FormField> fields_;
  std::string text_[kActuarialFieldCount];
  int current_ = 0;
  int pos_ = 0;        // cursor within the current field
  bool fresh_ = true;  // the first key typed into a field replaces its text
  bool podSought_ = false;
};

// The key an event stands for in the two dialogs: a key as it is, the right button as
// Esc, a left click on the status line as the key named there. False for other events.
bool DialogKey(const InputEvent& event, KeyCode& key);

// The value text of a date field ("" for none) and of an amount.
std::string DateFieldText(const CalDate& date);
std::string AmountFieldText(double amount);

// The move a key makes between the fields of an actuarial window: Down, Enter and Tab go
// on (1), Up and Shift-Tab go back (-1), any other key stays (0).
int FieldStep(KeyCode key);

}  // namespace kvx
