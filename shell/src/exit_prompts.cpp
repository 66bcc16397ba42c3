#include "shell/exit_prompts.h"

#include <array>

#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "shell/status_line.h"
#include "windows/attributes.h"
#include "worksheet/cell_draw.h"
#include "windows/prompt_box.h"
#include "worksheet/screen_entry.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"
#include "windows/yes_no.h"

namespace kvx {
namespace {

constexpr std::string_view kExitText = " Exit to DOS (Y/N) ? ";
constexpr std::string_view kSaveText = " Save screen (Y/N) ? ";
constexpr std::string_view kUnloadText = " Remove from memory (Y/N) ? ";
constexpr AttrPair kPromptLook{0x1F, 0x70};

bool ExampleRunning() {
  const FeatureHooks& h = TheFeatureHooks();
  return h.exampleRunning != nullptr && h.exampleRunning();
}

// Opens a prompt box and writes the question on its first row, the cursor after it.
void OpenQuestion(int x1, int x2, int rows, std::string_view text) {
  const uint8_t attr = Pick(kPromptLook);
  PromptBox(x1, 12, x2, 12 + rows - 1, attr, attr);
  WriteText(1, 1, text, TextAttr());
  GotoXY(static_cast<int>(text.size()) + 1, 1);
}

// Shows another screen the way the screen loop does, so that the user sees what a save
// question is about.
void ShowScreen(int screen) {
  WorksheetCursor& cur = TheCursor();
  if (cur.screen == screen) return;
  if (cur.screen != kNoScreen) LeaveScreen(cur.screen);
  cur.screen = static_cast<ScreenKind>(screen);
  TheKeyLoop().screen = screen;
  if (screen == kNoScreen) return;
  SetDrawnScreen(static_cast<ScreenKind>(screen));
  EnterScreen(screen);
  RefreshDisplay();
  HomeCursor(static_cast<ScreenKind>(screen));
}

// Asks about every screen with unsaved changes, `original` first, the others in screen
// order. The box of the exit question is open (with its second row free) when
// `boxOpen`. True when the program may quit; either way the original screen is shown
// again at the end.
bool SaveUnsavedScreens(int original, bool boxOpen) {
  std::array<int, 7> order{};
  int n = 0;
  if (ScreenUnsaved(original)) order[n++] = original;
  for (int s = 1; s <= 6; ++s)
    if (s != original && ScreenUnsaved(s)) order[n++] = s;

  bool quit = true;
  for (int i = 0; i < n && quit; ++i) {
    int row = 2;
    if (!(boxOpen && order[i] == original)) {
      if (boxOpen) CloseWindow();
      ShowScreen(order[i]);
      OpenQuestion(29, 51, 1, kSaveText);
      row = 1;
    }
    boxOpen = false;  // SaveScreenPrompt closes it
    quit = SaveScreenPrompt(order[i], row) != SaveAnswer::kCancelled;
  }
  if (boxOpen) CloseWindow();
  ShowScreen(original);
  return quit;
}

}  // namespace

SaveAnswer SaveScreenPrompt(int screen, int row) {
  WriteText(1, row, kSaveText, TextAttr());
  GotoXY(static_cast<int>(kSaveText.size()) + 1, row);
  const YesNo answer = ReadYesNoKey(true);
  CloseWindow();
  if (answer == YesNo::kEsc) return SaveAnswer::kCancelled;
  if (answer == YesNo::kNo) return SaveAnswer::kDeclined;
  const FeatureHooks& h = TheFeatureHooks();
  if (h.saveScreen == nullptr) {
    ReportFeatureMissing();
    return SaveAnswer::kCancelled;
  }
  if (!h.saveScreen(screen, false)) return SaveAnswer::kCancelled;
  MarkScreenSaved(screen);
  return SaveAnswer::kSaved;
}

bool ExitPrompt() {
  const int original = TheCursor().screen;
  const bool askSaves = AnyScreenUnsaved() && !ExampleRunning();
  // A pop-up leaves without the exit question, but its work is not thrown away.
  if (TheKeyLoop().popupMode) return !askSaves || SaveUnsavedScreens(original, false);
  OpenQuestion(29, 51, askSaves ? 2 : 1, kExitText);
  if (ReadYesNoKey(false) != YesNo::kYes) {
    CloseWindow();
    return false;
  }
  if (!askSaves) {
    CloseWindow();
    return true;
  }
  return SaveUnsavedScreens(original, true);
}

bool UnloadPrompt(bool fromStartScreen) {
  const int original = fromStartScreen ? 0 : TheCursor().screen;
  const bool askSaves = AnyScreenUnsaved() && !ExampleRunning();
  OpenQuestion(25, 54, 1, kUnloadText);
  const YesNo answer = ReadYesNoKey(false);
  CloseWindow();
  if (answer != YesNo::kYes) return false;
  return !askSaves || SaveUnsavedScreens(original, false);
}

}  // namespace kvx
