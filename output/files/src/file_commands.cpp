/*
 * Runs the save and load commands of the data screens, from the user's choice to the file
 * transfer. A save asks for a name and hands the path to SaveScreenFile; a load picks a file, then
 * an entry if the file is a multi-entry one, and hands path and offset to LoadScreenFile. Giving
 * up at a prompt returns false before the transfer starts.
 */
#include "files/file_commands.h"

#include <string>
#include <vector>

#include "listwin/choose_file.h"
#include "files/file_places.h"
#include "files/last_file_name.h"
#include "files/save_name_prompt.h"
#include "files/screen_file.h"
#include "files/screen_file_reader.h"
#include "windows/attributes.h"
#include "settings/user_file.h"

namespace kvx {

namespace {

constexpr std::string_view kChooserStatus =
    "\x18\x19\x1A\x1B\xF9Move  Enter\xF9Select  Ctrl-D\xF9" "Delete  Ctrl-R\xF9Rename  Esc\xF9" "Cancel";
constexpr std::string_view kEntryStatus = "\x18\x19\xF9Move  Enter\xF9Select  Esc\xF9" "Cancel";

ListLook ChooserLook() {
  return {Pick({0x1F, 0x07}), Pick({0x70, 0x70}), Pick({0x1B, 0x07})};
}

// The commands take a plain int, so this check must come before the cast to ScreenKind.
bool ValidScreen(int screen) { return screen >= kPVL && screen <= kRBT; }

std::vector<uint8_t> ReadSmallFile(const std::string& path) {
  return ReadUserFile(path, std::size_t{16} << 20).bytes;
}

// The offset of the entry to load from a multi-entry file; false when the user gave up.
bool ChooseEntry(const std::string& path, ScreenKind screen, size_t& offset) {
  const std::vector<uint8_t> file = ReadSmallFile(path);
  const std::vector<size_t> offsets = ScreenEntryOffsets(file, screen);
  offset = 0;
  // With one entry, or none that reads cleanly, there is nothing to choose: offset stays 0 and
  // LoadScreenFile shows the message for a bad file.
  if (offsets.size() <= 1) return true;
  std::vector<std::string> items;
  for (size_t i = 0; i < offsets.size(); ++i) items.push_back("Entry " + std::to_string(i + 1));
  const PickResult r = PickFromListAt(items, 9, kEntryChooserTitle, kEntryStatus, ChooserLook(), false,
                                      items.back());
  if (r.index == 0) return false;
  // Picks count from 1, as 0 means giving up: Entry 2 takes offsets[1], the end byte of the first
  // entry, and the load starts after it.
  offset = offsets[static_cast<size_t>(r.index - 1)];
  return true;
}

}  // namespace

bool SaveScreenCommand(int screen, bool tagged) {
  if (!ValidScreen(screen)) return false;
  const std::string path = AskSaveName(static_cast<ScreenKind>(screen), tagged);
  return !path.empty() && SaveScreenFile(path);
}

bool LoadScreenCommand(int screen, bool tagged) {
  if (!ValidScreen(screen)) return false;
  const ScreenKind kind = static_cast<ScreenKind>(screen);
  const std::string ext(tagged ? ScreenTag(kind) : ScreenCode(kind));
  const std::string path = ChooseFile(DataDirectory() + LastScreenFileName(kind), ext,
                                      kWorksheetChooserTitle, kChooserStatus, ChooserLook(), true);
  if (path.empty()) return false;
  size_t offset = 0;
  if (tagged && !ChooseEntry(path, kind, offset)) return false;
  return LoadScreenFile(path, offset, kind);
}

}  // namespace kvx
