/*
 * Finds and reads the printers file, and replaces it so that a failed write leaves the old one in
 * place. Reading tries the settings directory first, then the support directory. Writing fills and
 * syncs a temporary file, saves the previously read text as the backup, and only then renames the
 * temporary file over the target.
 */
#include "settings_ui/printers_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <span>

#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings_ui/printers_file.h"
#include "text/io_result.h"

namespace kvx {

namespace {

// Leaves source untouched on failure, so the caller can try another directory with the same
// object.
bool ReadFrom(std::string_view dir, PrintersSource& source) {
  const std::optional<std::string> name = FindNameIgnoringCase(dir, kPrintersFileName);
  if (!name) return false;
  std::ifstream in(JoinPath(dir, *name), std::ios::binary);
  if (!in) return false;
  std::string text(kMaxPrintersFileBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read in a failed state, but gcount still tells how
  // many bytes arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  source = {true, std::move(text), std::string(dir)};
  return true;
}

// A write may take only part of the text, so the loop goes on with the rest.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

PrintersSource ReadPrintersFile(std::string_view settingsDir, std::string_view supportDir) {
  PrintersSource source;
  if (!ReadFrom(settingsDir, source)) ReadFrom(supportDir, source);
  return source;
}

PrintersWriteOutcome WritePrintersFile(std::string_view dir, const PrintersSource& old, std::string_view newText) {
  PrintersWriteOutcome out;
  const std::string temp = JoinPath(dir, kPrintersTempName);
  ::unlink(temp.c_str());  // a PRINTERS.$ left by a run that stopped half-way
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    out.result = PrintersWrite::kCannotCreate;
    return out;
  }
  // Takes the error by value because the unlink may change errno.
  const auto fail = [&](int err) {
    out.result = PrintersWrite::kFailed;
    out.ioCode = IoCodeFromErrno(err, IoOp::kWrite);
    ::unlink(temp.c_str());
    return out;
  };
  if (!WriteAll(fd, newText) || ::fsync(fd) != 0) {
    const int err = errno != 0 ? errno : EIO;
    ::close(fd);
    return fail(err);
  }
  if (::close(fd) != 0) return fail(errno);
  if (old.found) {
    if (const int err = WriteFileAtomically(dir, kPrintersBackupName, Bytes(old.text)); err != 0) return fail(err);
  }
  // Reuses the spelling found on disk, so the rename replaces that file instead of adding a second
  // one that differs in case.
  const std::string target = JoinPath(dir, FindNameIgnoringCase(dir, kPrintersFileName).value_or(std::string(kPrintersFileName)));
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return out;
}

}  // namespace kvx
