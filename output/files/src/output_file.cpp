#include "files/output_file.h"

#include <string>

#include "fincore/reporter.h"
#include "settings/atomic_file.h"
#include "text/io_result.h"

namespace kvx {

bool WriteOutputFile(std::string_view path, std::span<const std::uint8_t> bytes) {
  const size_t slash = path.rfind('/');
  const std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (;;) {
    const int err = WriteFileAtomically(dir, name, bytes);
    if (err == 0) return true;
    const int code = IoCodeFromErrno(err, IoOp::kWrite);
    // The disk errors that can be put right (a full disk, a write-protected one) are offered
    // again; the rest mean the file cannot be made there at all.
    if (code >= 100 && code != io::kNotOpen) {
      if (CheckIoResult(code) == io::kEscPressed) return false;
      continue;
    }
    std::string text = "Error - cannot open file \"";
    text.append(path).append("\".");
    CurrentReporter().Message(text);
    return false;
  }
}

bool WriteOutputFile(std::string_view path, std::string_view bytes) {
  return WriteOutputFile(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace kvx
