// Replacing a file so that a failure never destroys what was there: the new contents go to
// a fresh temporary file in the same directory, are flushed to disk, and only then renamed
// over the old name. A failure removes the temporary file and leaves the old one intact.
// A link under the name is replaced by the new file, never written through; temporary files
// that a killed process left behind are removed by the next replacement in their directory.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvx {

// Answers 0, or the errno of the step that failed. The new file keeps the mode of the one it
// replaces; a new name gets the usual mode under the umask.
int WriteFileAtomically(std::string_view dir, std::string_view name,
                        std::span<const std::uint8_t> bytes);

// A replacement written piece by piece (an output run). Until Commit the old file is as it
// was; a replacement dropped without Commit leaves no trace.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file; with keepOld the old regular file's bytes are copied into it
  // first, so that writes add to them. 0, or the errno of the failure (an old file that is
  // not a regular file, or cannot be read, is refused rather than replaced).
  int Begin(std::string_view dir, std::string_view name, bool keepOld = false);
  int Fd() const { return fd_; }
  // True when Begin copied an old file's bytes (false for a new name or a link).
  bool KeptOld() const { return keptOld_; }
  // Flushes, closes and renames over the name. 0 or the errno of the failed step.
  int Commit();
  void Abandon();

 private:
  std::string dir_, target_, temp_;
  int fd_ = -1;
  bool keptOld_ = false;
};

// Removes the temporary files of our replacements in dir whose process has ended.
void RemoveLeftoverTemporaries(std::string_view dir);

}  // namespace kvx
