/*
 * Asks for a file name on the bottom row until it gets one that can be used, and returns the full
 * path to save to, or an empty string when the user backs out.
 */
#include "files/save_name_prompt.h"

#include <sys/stat.h>

#include "fincore/reporter.h"
#include "listwin/name_field.h"
#include "files/file_places.h"
#include "files/last_file_name.h"
#include "settings/file_lookup.h"

namespace kvx {

std::string AskSaveName(ScreenKind screen, bool tagged) {
  const std::string ext(tagged ? ScreenTag(screen) : ScreenCode(screen));
  if (ext.empty()) return {};
  const std::string dir = DataDirectory();
  std::string initial = LastScreenFileName(screen);
  for (;;) {
    const std::optional<std::string> name = AskNameOnBottomRow(kSaveNamePrompt, initial, "." + ext);
    if (!name || !IsTypedFileName(*name)) return {};
    initial = *name;
    // An existing file keeps the spelling it has on disk, so no second file appears
    // beside it in another case.
    const std::string file = FindNameIgnoringCase(dir, *name + "." + ext).value_or(*name + "." + ext);
    const std::string path = JoinPath(dir, file);
    struct stat st;
    // A missing file, or one of at most two bytes, has nothing to lose, so no question is asked.
    if (::stat(path.c_str(), &st) != 0 || st.st_size <= 2) return path;
    const std::string question =
        (tagged ? " Append to " : " Overwrite ") + path + " [Y/N] ? ";
    switch (CurrentReporter().Question(question)) {
      case YesNo::kYes: return path;
      // This continues the outer loop: the prompt returns with the name just typed, ready to be
      // changed.
      case YesNo::kNo: continue;
      case YesNo::kEsc: return {};
    }
  }
}

}  // namespace kvx
