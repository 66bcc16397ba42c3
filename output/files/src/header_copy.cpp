/*
 * Copies the header file in force to a file named after the worksheet just saved.
 * CopyHeaderWithScreen first checks the setting and both names, then reads the whole header into
 * memory, writes it out atomically and finally sets its times. Only a failed write shows a
 * message; the other refusals just return false.
 */
#include "files/header_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "listwin/file_listing.h"
#include "files/file_places.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/text_check.h"
#include "text/io_result.h"
#include "settings/user_file.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// A header is a page of text; anything far larger is not one.
constexpr off_t kLargestHeaderFile = 1 << 20;

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes, struct stat& st) {
  const int fd = OpenUserFileForReading(path, nullptr, nullptr);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &st) == 0 && st.st_size <= kLargestHeaderFile;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 means the file became shorter after fstat gave its size; failing here keeps a
      // partly filled buffer from being copied.
      if (n <= 0) ok = false;
      else done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool HeaderCopyAllowed(std::string_view dataName, std::string_view headerName) {
  const std::string data = Upper(dataName);
  // Names are compared in upper case because the files are looked up ignoring case: "letter" and
  // "LETTER" would be the same header.
  return CheckBareName(dataName, 8) == TextCheck::kOk && data != Upper(headerName) &&
         data != "FOOTER" && data != "SAV4EACH";
}

bool CopyHeaderWithScreen(std::string_view dataPath) {
  const SettingsRecord& s = SettingsInForce();
  const std::string header(s.headerName.View());
  if (s.saveHeaderWithScreen == 0 || header.empty() || Upper(header) == "NONE") return false;
  if (CheckBareName(header, 8) != TextCheck::kOk) return false;
  std::string dataName = NamePart(dataPath);
  // A path ending in LOAN.AMZ gives LOAN, so the copy becomes LOAN.USR.
  dataName = dataName.substr(0, dataName.find('.'));
  if (!HeaderCopyAllowed(dataName, header)) return false;

  const std::string dir = WordProcessorDirectory();
  const std::optional<std::string> source = FindNameIgnoringCase(dir, header + ".USR");
  if (!source) return false;
  std::vector<uint8_t> bytes;
  struct stat st;
  if (!ReadAll(JoinPath(dir, *source), bytes, st)) return false;
  // An existing file keeps its spelling: if loan.usr is there, it is replaced instead of gaining a
  // second file LOAN.USR beside it.
  const std::string target = FindNameIgnoringCase(dir, dataName + ".USR").value_or(dataName + ".USR");
  if (const int err = WriteFileAtomically(dir, target, bytes); err != 0) {
    ShowIoError(IoCodeFromErrno(err, IoOp::kWrite));
    return false;
  }
  // Set after the write, which would otherwise leave the current time. The result is not checked,
  // so a copy whose times could not be set still counts as made.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::utimensat(AT_FDCWD, JoinPath(dir, target).c_str(), times, 0);
  return true;
}

}  // namespace kvx
