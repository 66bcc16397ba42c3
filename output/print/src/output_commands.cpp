/*
 * Fills a command set with functions that print or copy the worksheet or the screen. Those that
 * ask put the copy question first, then ask for a file name if a text file was chosen, and pass
 * the path and mode on to the print or copy routine. Each runs inside KeepingDestination, so a
 * command leaves the shared engine's destination kind as it found it.
 */
#include "print/output_commands.h"

#include <array>
#include <string>

#include "print/copy_destination.h"
#include "files/file_places.h"
#include "print/output_engine.h"
#include "print/screen_print.h"
#include "worksheet/cell_draw.h"

namespace kvx {

namespace {

void (*g_spreadsheetCopy)() = nullptr;

// The name each screen's text copy was last written under, offered the next time.
std::string& LastCopyName() {
  static std::array<std::string, kScreenKinds + 1> names;
  // Slot 0 is shared by every screen number above kScreenKinds, which keeps the index inside the
  // array.
  return names[DrawnScreen() <= kScreenKinds ? DrawnScreen() : 0];
}

// Runs a command and puts back the destination kind the engine had before it.
template <typename F>
void KeepingDestination(F&& run) {
  const DestinationKind kept = TheOutput().kind;
  run();
  TheOutput().kind = kept;
}

// An empty path means there is no file to write, and the remembered name then stays. Otherwise
// only the part after the last slash is kept: "/work/OUT.TXT" is offered next time as "OUT.TXT".
FileNameAnswer AskCopyFile() {
  FileNameAnswer name = AskFileName(kFileNamePrompt, WordProcessorDirectory(), "", NameMode::kName, LastCopyName());
  if (!name.path.empty()) {
    const std::size_t slash = name.path.rfind('/');
    LastCopyName() = slash == std::string::npos ? name.path : name.path.substr(slash + 1);
  }
  return name;
}

void PrintWorksheet() {
  KeepingDestination([] { PrintScreen(PrinterDevice()); });
}

// The whole worksheet wherever the copy question sends it.
void PrintWorksheetAsAsked(bool spreadsheetAllowed) {
  KeepingDestination([spreadsheetAllowed] {
    switch (AskCopyDestination(spreadsheetAllowed)) {
      case kToPrinter: PrintScreen(PrinterDevice()); break;
      case kToTextFile: {
        const FileNameAnswer name = AskCopyFile();
        if (!name.path.empty()) PrintScreen(name.path, name.mode);
        break;
      }
      case kToSpreadsheet:
        // Until a hook is set, this choice does nothing.
        if (g_spreadsheetCopy != nullptr) g_spreadsheetCopy();
        break;
      default: break;
    }
  });
}

void OutputWorksheet() { PrintWorksheetAsAsked(true); }
void CopyWorksheet() { PrintWorksheetAsAsked(false); }

// The flavour matters only for a text file, where it picks CopyScreen or PrintScreen; the printer
// gets CopyScreen either way.
void CopyFromMessage(bool printFlavour) {
  KeepingDestination([printFlavour] {
    switch (AskCopyDestination(false)) {
      case kToPrinter: CopyScreen(PrinterDevice()); break;
      case kToTextFile: {
        const FileNameAnswer name = AskCopyFile();
        if (name.path.empty()) break;
        if (printFlavour)
          CopyScreen(name.path, name.mode);
        else
          PrintScreen(name.path, name.mode);
        break;
      }
      default: break;
    }
  });
}

void PrintFromMessage() {
  KeepingDestination([] { CopyScreen(PrinterDevice()); });
}

}  // namespace

void SetSpreadsheetCopyHook(void (*copy)()) { g_spreadsheetCopy = copy; }

OutputCommandSet WireOutputCommands() {
  OutputCommandSet set;
  set.printScreen = PrintWorksheet;
  set.outputScreen = OutputWorksheet;
  set.copyWorksheet = CopyWorksheet;
  set.copyScreen = CopyFromMessage;
  set.printShownScreen = PrintFromMessage;
  return set;
}

}  // namespace kvx
