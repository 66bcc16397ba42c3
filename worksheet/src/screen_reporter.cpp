#include "worksheet/screen_reporter.h"

#include "console/console.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/status_line.h"
#include "windows/yes_no.h"

namespace kvx {

std::string PatienceLineText() {
  std::string line(kPatienceText);
  line.resize(kScreenCols, ' ');
  return line;
}

void ScreenReporter::Message(std::string_view text) { ShowMessage(text); }

YesNo ScreenReporter::Question(std::string_view text) { return AskYesNoKey(text); }

void ScreenReporter::Patience() {
  Console& con = TheConsole();
  con.Buffer().PutText(kScreenRows, 1, PatienceLineText(), Pick(kMessageAttr));
  con.SetCursorShape(CursorShape::kHidden);
  con.Flush();
}

void ScreenReporter::CellError(int columnId, int line) {
  if (cellError_ != nullptr) cellError_(columnId, line);
}

void ScreenReporter::BottomLineNotice(std::string_view text) {
  Console& con = TheConsole();
  const SavedRegion saved = con.Buffer().Save(kScreenRows, 1, kScreenRows, kScreenCols);
  ShowStatus(text);
  NextKeyOrPress();
  con.Buffer().Restore(saved);
}

}  // namespace kvx
