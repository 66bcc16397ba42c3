/*
 * Carries the calculation's messages, questions and notices to the console. Patience leaves its
 * line standing and sets a flag, which TakePatienceShown reads and clears in one step.
 */
#include "worksheet/screen_reporter.h"

#include <utility>

#include "console/console.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/status_line.h"
#include "windows/yes_no.h"

namespace kvx {

namespace {
bool g_patienceShown = false;
}

bool TakePatienceShown() { return std::exchange(g_patienceShown, false); }

std::string PatienceLineText() {
  std::string line(kPatienceText);
  // Padded to the full width so that nothing of the old row shows beside the text.
  line.resize(kScreenCols, ' ');
  return line;
}

void ScreenReporter::Message(std::string_view text) { ShowMessage(text); }

YesNo ScreenReporter::Question(std::string_view text) { return AskYesNoKey(text); }

void ScreenReporter::Patience() {
  Console& con = TheConsole();
  con.Buffer().PutText(kScreenRows, 1, PatienceLineText(), Pick(kMessageAttr));
  con.SetCursorShape(CursorShape::kHidden);
  // Flushed at once, because no key is awaited here.
  con.Flush();
  g_patienceShown = true;
}

void ScreenReporter::CellError(int columnId, int line) {
  if (cellError_ != nullptr) cellError_(columnId, line);
}

void ScreenReporter::BottomLineNotice(std::string_view text) {
  Console& con = TheConsole();
  // Saved before the notice is drawn and restored after a key or press.
  const SavedRegion saved = con.Buffer().Save(kScreenRows, 1, kScreenRows, kScreenCols);
  ShowStatus(text);
  NextKeyOrPress();
  con.Buffer().Restore(saved);
}

}  // namespace kvx
