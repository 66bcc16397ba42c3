/*
 * Lists the scripts of the support and data directories, lets the user pick one and runs it over
 * the current screen. ListScripts supplies both the texts shown and, at the same positions, the
 * directory and name to run. ChooseScript leaves the worksheet screen before the run and enters it
 * again afterwards.
 */
#include "script/script_chooser.h"

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "listwin/file_listing.h"
#include "listwin/pick_list.h"
#include "files/file_places.h"
#include "script/script_file.h"
#include "script/script_run.h"
#include "settings/file_lookup.h"
#include "settings/settings_file.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_empty.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

std::vector<ListedScript> ListScripts(std::string_view supportDir, std::string_view dataDir) {
  std::vector<ListedScript> out;
  std::vector<std::string> dirs{std::string(supportDir)};
  // One directory given under two spellings is listed once.
  if (FullDirectoryPath(dataDir) != FullDirectoryPath(supportDir)) dirs.emplace_back(dataDir);
  for (const std::string& dir : dirs) {
    for (const ListedFile& f : ListFilesWithExtension(dir, "KVX")) {
      if (out.size() >= static_cast<size_t>(kMaxScriptItems)) return out;
      const std::optional<std::string> bytes = ReadScriptFile(JoinPath(dir, f.fileName));
      if (!bytes) continue;
      ListedScript s{dir, f.baseName, ""};
      // Numbered from the list so far, so an unreadable file leaves no gap.
      s.item = std::to_string(out.size() + 1) + "- " + ScriptTitle(*bytes, kScriptTitleWidth);
      out.push_back(std::move(s));
    }
  }
  return out;
}

void ChooseScript(ScreenKind screen) {
  const std::vector<ListedScript> scripts = ListScripts(SupportDirectory(), DataDirectory());
  if (scripts.empty()) {
    CurrentReporter().Message(kNoScriptsText);
    return;
  }
  std::vector<std::string> items;
  for (const ListedScript& s : scripts) items.push_back(s.item);
  const PickResult chosen = PickFromListAt(items, static_cast<int>(kScriptTitleWidth) + 4, kScriptListTitle,
                                           kScriptListStatus, ListLook{}, false, "");
  // The index counts from 1; anything outside the list means no choice.
  if (chosen.index < 1 || chosen.index > static_cast<int>(scripts.size())) return;
  const ListedScript& script = scripts[static_cast<size_t>(chosen.index - 1)];

  // Asked before the run, since it decides whether the screen is cleared afterwards.
  const bool wasEmpty = screen != kNoScreen && WorksheetIsEmpty(screen);
  if (screen != kNoScreen) LeaveScreen(screen);
  const bool saved = OpenWindow(0, 0, 0, 0);
  RunScript(script.dir, script.name);
  if (saved) CloseWindow();
  if (screen == kNoScreen) return;
  ResetCalcFlags();
  EnterScreen(screen);
  if (wasEmpty) {
    ClearScreenData(screen);
    ClearFlagsOnScreenClear(screen);
  }
}

}  // namespace kvx
