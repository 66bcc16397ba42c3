/*
 * Lists the matching files, lets the user pick one in the list window, and answers the pick as a
 * path or a bare name. The window hands deletions and renames back as 1-based positions, and
 * FileActions carries them out on disk first and then in the same vector from which ChooseFile
 * reads the pick. That vector and the window's list must keep the same order and length, or a
 * position would name the wrong file.
 */
#include "listwin/choose_file.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "fincore/reporter.h"
#include "listwin/file_listing.h"
#include "listwin/file_rename.h"
#include "listwin/list_layout.h"
#include "listwin/name_field.h"
#include "settings/file_lookup.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

class FileActions : public ListItemActions {
 public:
  FileActions(std::string dir, std::string extension, std::vector<ListedFile>& files)
      : dir_(std::move(dir)), extension_(std::move(extension)), files_(files) {}

  bool Delete(int index) override {
    const ListedFile& f = files_[static_cast<size_t>(index - 1)];
    if (CurrentReporter().Question("Delete " + dir_ + f.fileName + " ? ") != YesNo::kYes)
      return false;
    if (::unlink(JoinPath(dir_, f.fileName).c_str()) != 0) {
      // The file is still there, so it stays in the list; a disk fault says so.
      ShowIoError(IoCodeFromErrno(errno, IoOp::kWrite));
      return false;
    }
    // The settings must not go on naming a header file that has just been deleted.
    SettingsRecord& s = SettingsInForce();
    if (SameIgnoringCase(extension_, "USR") && SameIgnoringCase(f.baseName, s.headerName.View()))
      s.headerName.Set("NONE");
    // f refers into this vector, so the erase has to come after its last use.
    files_.erase(files_.begin() + (index - 1));
    return true;
  }

  std::string Rename(int index) override {
    ListedFile& f = files_[static_cast<size_t>(index - 1)];
    const std::optional<std::string> typed =
        AskNameOnBottomRow(" Rename " + dir_ + f.fileName + " to: ", f.baseName, "");
    if (!typed || typed->empty()) return {};
    const std::string newFile = *typed + "." + extension_;
    // The rename compares exact names, so the look-up has to catch those that differ only in case:
    // with loan2.amz present, LOAN2 is taken.
    if (!IsTypedFileName(*typed) || FindNameIgnoringCase(dir_, newFile) ||
        RenameWithoutReplacing(JoinPath(dir_, f.fileName), JoinPath(dir_, newFile)) != 0) {
      CurrentReporter().Message(kNameInUseText);
      return {};
    }
    f = {newFile, *typed};
    return *typed;
  }

 private:
  std::string dir_;
  std::string extension_;
  // Refers to ChooseFile's own vector, which must outlive this object.
  std::vector<ListedFile>& files_;
};

}  // namespace

std::string ChooseFile(std::string_view path, std::string_view extension, std::string_view title,
                       std::string_view status, const ListLook& look, bool wholePath) {
  const std::string dir = DirectoryPart(path);
  const std::string initial = NamePart(path).substr(0, kMaxFileNameLength);
  std::vector<ListedFile> files = ListFilesWithExtension(dir, extension);
  if (files.empty()) {
    CurrentReporter().Message(kNoFilesText);
    return {};
  }
  if (files.size() > static_cast<size_t>(kMaxListItems)) {
    CurrentReporter().Message(kTooManyFilesText);
    // The files are in name order, so those after the 152nd are left out.
    files.resize(kMaxListItems);
  }
  std::vector<std::string> items;
  for (const ListedFile& f : files) items.push_back(f.baseName);
  FileActions actions(dir, std::string(extension), files);
  // The listing is sorted already, so the list's places and the files stay in step.
  const PickResult r = PickFromListAt(std::move(items), kMaxFileNameLength, title, status, look,
                                      false, initial, &actions);
  if (r.index == 0) return {};
  const ListedFile& chosen = files[static_cast<size_t>(r.index - 1)];
  return wholePath ? JoinPath(dir, chosen.fileName) : chosen.baseName;
}

}  // namespace kvx
