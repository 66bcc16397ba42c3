#include "shell/rescue.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "fincore/reporter.h"
#include "files/screen_file.h"
#include "settings/file_lookup.h"
#include "shell/feature_hooks.h"
#include "text/io_result.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

std::string& Directory() {
  static std::string dir;
  return dir;
}

// Every question is answered with Esc, so no retry can wait for a key nobody can press.
KeyCode AnswerEsc(std::string_view) { return KeyCode{27, scan::kEsc}; }

}  // namespace

void SetRescueDirectory(std::string_view dir) { Directory() = std::string(dir); }

std::string RescueFileName(ScreenKind screen) { return "RESCUE." + std::string(ScreenInfo(screen).code); }

void RescueUnsavedScreens() {
  // A running example's worksheets are the example's, not the user's.
  const FeatureHooks& h = TheFeatureHooks();
  if (h.exampleRunning != nullptr && h.exampleRunning()) return;
  InstallReporter(nullptr);  // the silent one
  InstallKeyedMessage(&AnswerEsc);
  for (int s = kPVL; s <= kRBT; ++s) {
    const ScreenKind screen = static_cast<ScreenKind>(s);
    if (ScreenUnsaved(screen)) SaveScreenFile(JoinPath(Directory(), RescueFileName(screen)), FileUse::kBackup);
  }
}

void OfferRescuedScreens() {
  std::vector<std::pair<ScreenKind, std::string>> found;
  std::string codes;
  for (int s = kPVL; s <= kRBT; ++s) {
    const ScreenKind screen = static_cast<ScreenKind>(s);
    if (const auto name = FindNameIgnoringCase(Directory(), RescueFileName(screen))) {
      found.emplace_back(screen, JoinPath(Directory(), *name));
      codes += (codes.empty() ? "" : ", ") + std::string(ScreenInfo(screen).code);
    }
  }
  if (found.empty()) return;
  Reporter& r = CurrentReporter();
  r.Message("Unsaved work was kept when Kalvix last stopped: " + codes + ".");
  for (const auto& [screen, path] : found) {
    const std::string code(ScreenInfo(screen).code);
    if (r.Question(" Load the kept " + code + " worksheet (Y/N) ? ") == YesNo::kYes) {
      // One that cannot be read has said so and stays, for the user to look at.
      if (!LoadScreenFile(path, 0, screen, FileUse::kBackup)) continue;
      MarkDataChanged(screen);
    }
    ::unlink(path.c_str());
  }
}

}  // namespace kvx
