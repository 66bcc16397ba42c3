/*
 * Leads the user from a choice of three runs to the start of one of them. The choice comes first,
 * then the file name mask, and for output and table a destination as well; giving up at any of
 * these steps ends the command before a run starts. The worksheets themselves are handled by
 * GlobalMerge, GlobalOutput and GlobalTable, which receive the screen and the mask. The dialog
 * window is closed before the mask is asked for.
 */
#include "merge/global_options.h"

#include <string>

#include "fincore/today.h"
#include "files/file_places.h"
#include "listwin/file_listing.h"
#include "merge/global_runs.h"
#include "print/copy_destination.h"
#include "print/output_commands.h"
#include "print/output_engine.h"
#include "print/screen_print.h"
#include "tables/table_options.h"
#include "windows/attributes.h"
#include "windows/dialog_window.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/topic_help.h"

namespace kvx {

namespace {

constexpr AttrPair kDialogLook{0x3F, 0x70};
constexpr AttrPair kChosenLook{0x70, 0x07};
constexpr std::string_view kStatus =
    "  \x18\x19\xF9Move  Enter\xF9Select  M,P,T\xF9" "Choose  F1\xF9Help  Esc\xF9" "Cancel";
constexpr int kChoices = 3;
constexpr int kTablePeriodsPerYear = 52;

// The values 0 to 2 are also the positions in kGlobalChoices and kGlobalHelpTopics and the
// dialog's rows, so all of these must keep the same order.
enum Choice { kMerge = 0, kOutput = 1, kTable = 2, kNone = -1 };

void Draw(int highlighted) {
  for (int i = 0; i < kChoices; ++i)
    WriteText(1, i + 1, std::string(kGlobalChoices[i]),
              Pick(i == highlighted ? kChosenLook : kDialogLook));
  GotoXY(1, highlighted + 1);
}

Choice AskChoice() {
  const int width = static_cast<int>(kGlobalChoices[1].size());
  // The second choice sets the width, so no other may be longer. At 41 characters the window spans
  // columns 20 to 60 and rows 10 to 12.
  if (!DialogWindow(40 - width / 2, 10, 40 - width / 2 + width - 1, 10 + kChoices - 1, Pick(kDialogLook),
                    kGlobalOptionsTitle, kStatus)) {
    CloseWindow();
    return kNone;
  }
  int at = 0;
  Choice chosen = kNone;
  for (;;) {
    Draw(at);
    const InputEvent e = NextKeyOrPress();
    if (e.kind != InputEvent::Kind::kKey) {
      // A right click cancels like Esc; other mouse presses are ignored.
      if (e.mouse.button == MouseButton::kRight) break;
      continue;
    }
    const KeyCode k = e.key;
    const uint8_t upper = k.ch >= 'a' && k.ch <= 'z' ? static_cast<uint8_t>(k.ch - 'a' + 'A') : k.ch;
    if (k.ch == 27) break;
    if (k.ch == 13) {
      chosen = static_cast<Choice>(at);
      break;
    }
    if (upper == 'M') { chosen = kMerge; break; }
    if (upper == 'O' || upper == 'P') { chosen = kOutput; break; }
    if (upper == 'T') { chosen = kTable; break; }
    // Adding kChoices - 1 steps back without going negative: from row 0 it gives 2, the last
    // choice.
    if (k == kKeyUp) at = (at + kChoices - 1) % kChoices;
    else if (k == kKeyDown) at = (at + 1) % kChoices;
    else if (k == FunctionKey(1)) ShowTopicHelp(kGlobalHelpTopics[at]);
    else if (k.ch == 15) WireOutputCommands().copyScreen(false);  // Ctrl-O: the dialog to a file
    else if (k.ch == 16) WireOutputCommands().printShownScreen();  // Ctrl-P: to the printer
  }
  CloseWindow();
  return chosen;
}

// The bare mask the user typed; empty when they gave up or typed something else.
std::string AskMask(ScreenKind screen) {
  const FileNameAnswer answer =
      AskFileName(kMaskPrompt, DataDirectory(), ScreenCode(screen), NameMode::kPattern, "");
  std::string mask = NamePart(answer.path);
  // The extension is cut off because worksheets are matched by base name, with the screen
  // supplying the extension: "JAN*.X" becomes "JAN*".
  const size_t dot = mask.rfind('.');
  if (dot != std::string::npos) mask.resize(dot);
  return mask;
}

void RunOutput(ScreenKind screen, const std::string& mask) {
  std::string destination;
  FileMode mode = FileMode::kReplace;
  switch (AskCopyDestination(false)) {
    case kToPrinter: destination = PrinterDevice(); break;
    case kToTextFile: {
      const FileNameAnswer name = AskFileName(kFileNamePrompt, WordProcessorDirectory(), "", NameMode::kName, "");
      destination = name.path;
      mode = name.mode;
      break;
    }
    // Any other answer leaves the destination empty, which the test below takes as giving up.
    default: break;
  }
  if (!destination.empty()) GlobalOutput(screen, mask, destination, mode);
}

void RunTable(ScreenKind screen, const std::string& mask) {
  TableOptions& options = TheTableOptions();
  options.forced = ForcedDestination::kPrinterOrFile;
  const bool accepted = AskTableOutput(Today(), kTablePeriodsPerYear);
  // The options are shared, so the forced choice is taken back before the answer is looked at;
  // otherwise a cancelled dialog would leave it set for the next user of the table options.
  options.forced = ForcedDestination::kNormal;
  if (accepted) GlobalTable(screen, mask);
}

}  // namespace

void GlobalOptions(ScreenKind screen) {
  // The comparison relies on kPVL and kRBT being the ends of the accepted range of screen kinds;
  // outside it the command does nothing.
  if (screen < kPVL || screen > kRBT) return;
  SetTextAttr(Pick(kDialogLook));
  const Choice choice = AskChoice();
  if (choice == kNone) return;
  const std::string mask = AskMask(screen);
  if (mask.empty()) return;
  switch (choice) {
    case kMerge: GlobalMerge(screen, mask); break;
    case kOutput: RunOutput(screen, mask); break;
    case kTable: RunTable(screen, mask); break;
    case kNone: break;
  }
}

}  // namespace kvx
