#include "merge/global_runs.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "files/file_places.h"
#include "files/screen_file.h"
#include "listwin/file_listing.h"
#include "merge/merge_lines.h"
#include "merge/worksheet_mask.h"
#include "print/output_engine.h"
#include "print/screen_print.h"
#include "tables/table_options.h"
#include "worksheet/cell_entry.h"
#include "worksheet/screen_entry.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// While one worksheet is worked on: the messages are counted (a run is a success only
// without any), a failed load names the file it could not read, and the computations'
// cursor moves stay off the user's cursor.
class WorksheetReporter : public Reporter {
 public:
  // prefix: put in front of every message ("LOAN2.PVL: "); empty for none.
  explicit WorksheetReporter(std::string prefix) : prefix_(std::move(prefix)), previous_(InstallReporter(this)) {}
  ~WorksheetReporter() override { InstallReporter(previous_); }
  WorksheetReporter(const WorksheetReporter&) = delete;
  WorksheetReporter& operator=(const WorksheetReporter&) = delete;

  void Message(std::string_view text) override {
    ++messages_;
    previous_->Message(prefix_ + std::string(text));
  }
  YesNo Question(std::string_view text) override { return previous_->Question(text); }
  void Patience() override { previous_->Patience(); }
  void CellError(int, int) override {}
  void BottomLineNotice(std::string_view text) override { previous_->BottomLineNotice(text); }
  int Messages() const { return messages_; }

 private:
  std::string prefix_;
  Reporter* previous_;
  int messages_ = 0;
};

// The user's worksheet kept aside for the run. Only a copy this run wrote is loaded back,
// and it is deleted only once it is back on the screen.
class SafetyCopy {
 public:
  explicit SafetyCopy(ScreenKind screen)
      : screen_(screen), path_(GlobalSafetyCopyPath(screen)), wasUnsaved_(ScreenUnsaved(screen)),
        flags_(WorksheetFlags()) {}

  bool Write() {
    // On a first run the settings folder may not exist yet; its first save would make it.
    const std::string dir = SafetyCopyDirectory();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    written_ = SaveScreenFile(path_, FileUse::kBackup);
    return written_;
  }

  void Restore() {
    if (!written_ || !LoadScreenFile(path_, 0, screen_, FileUse::kBackup)) return;
    ::unlink(path_.c_str());
    if (wasUnsaved_) MarkDataChanged(screen_);
    else MarkScreenSaved(screen_);
    WorksheetFlags() = flags_;
  }

 private:
  ScreenKind screen_;
  std::string path_;
  bool wasUnsaved_;
  uint8_t flags_;
  bool written_ = false;
};

enum class Step { kNext, kStop };

// The common frame of the three runs: the matching worksheets (none: the message, and
// nothing is written), the safety copy, each worksheet loaded and handed to `work`, and
// the user's worksheet back at the end. True when every worksheet was loaded and worked
// without a message.
bool OverMatchingWorksheets(ScreenKind screen, std::string_view mask,
                            const std::function<Step(const std::string&, bool&)>& work) {
  const std::vector<std::string> files = MatchingWorksheets(DataDirectory(), mask, screen);
  if (files.empty()) {
    CurrentReporter().Message(kNoMatchingFilesText);
    return false;
  }
  SafetyCopy copy(screen);
  if (!copy.Write()) return false;
  bool all = true;
  for (const std::string& path : files) {
    {
      WorksheetReporter naming(NamePart(path) + ": ");
      if (!LoadScreenFile(path, 0, screen, FileUse::kBackup)) {
        all = false;  // skipped, and never saved over with another worksheet's data
        continue;
      }
    }
    WorksheetReporter watching("");
    ResetCalcFlags();
    bool ok = true;
    const Step next = work(path, ok);
    if (!ok || watching.Messages() > 0) all = false;
    if (next == Step::kStop) break;
  }
  ResetCalcFlags();
  copy.Restore();
  return all;
}

}  // namespace

std::string GlobalSafetyCopyPath(ScreenKind screen) {
  return SafetyCopyDirectory() + std::string(kGlobalSafetyCopy) + "." + std::string(ScreenCode(screen));
}

bool GlobalMerge(ScreenKind screen, std::string_view mask) {
  if (EntryFailed(CommitPendingEntry())) return false;
  const std::vector<MergedLine> set = BuildMergeSet(screen);
  if (set.empty()) {
    CurrentReporter().Message(kNoMergeDataText);
    return false;
  }
  const bool all = OverMatchingWorksheets(screen, mask, [&](const std::string& path, bool& ok) {
    for (const MergedLine& line : set) {
      if (!MergeLineIn(line)) {
        ok = false;  // no room: this worksheet is not saved, and the run ends here
        return Step::kStop;
      }
    }
    SendScreenCommand(screen, kScreenCalculate);
    ResetCalcFlags();  // a failed calculation must not keep the save from writing
    ok = SaveScreenFile(path, FileUse::kBackup);
    return Step::kNext;
  });
  if (all) CurrentReporter().Message(kAllMergedText);
  return all;
}

bool GlobalOutput(ScreenKind screen, std::string_view mask, const std::string& destination, FileMode mode) {
  const DestinationKind kept = TheOutput().kind;
  const bool all = OverMatchingWorksheets(screen, mask, [&](const std::string&, bool& ok) {
    SendScreenCommand(screen, kScreenCalculate);
    ok = PrintScreen(destination, mode);
    mode = FileMode::kAppend;
    return ok ? Step::kNext : Step::kStop;  // a print the user gave up ends the run
  });
  TheOutput().kind = kept;
  return all;
}

bool GlobalTable(ScreenKind screen, std::string_view mask) {
  TableOptions& options = TheTableOptions();
  const bool all = OverMatchingWorksheets(screen, mask, [&](const std::string&, bool& ok) {
    options.forced = ForcedDestination::kNoDialog;
    SendScreenCommand(screen, kScreenTable);
    options.appendToFile = true;
    ok = !options.cancelled;
    return ok ? Step::kNext : Step::kStop;
  });
  options.forced = ForcedDestination::kNormal;
  options.appendToFile = false;
  return all;
}

}  // namespace kvx
