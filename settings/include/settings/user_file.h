// Opening a file of the user's folder, whatever the folder holds. A pipe, a device or a
// socket under a data file's name is never read or written (opening does not wait, and
// only a regular file is taken); a file larger than its reader's limit is refused before a
// byte is read; and a reader says why it failed, so that a writer which needs the old
// contents (an append) can refuse rather than replace what it could not read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvx {

enum class UserFileProblem {
  kNone,
  kMissing,     // no such file
  kCannotOpen,  // the system refused the open (err says why)
  kNotRegular,  // a pipe, a device, a directory, a socket
  kTooLarge,    // larger than the reader's limit
  kReadFailed,  // a read failed part-way (err says why)
};

struct UserFileRead {
  UserFileProblem problem = UserFileProblem::kNone;
  int err = 0;  // the errno of an open or read failure
  std::vector<std::uint8_t> bytes;
  bool Ok() const { return problem == UserFileProblem::kNone; }
};

// Reads the whole file at path, refusing one larger than maxBytes. Links are followed:
// reading through one harms nothing.
UserFileRead ReadUserFile(const std::string& path, std::size_t maxBytes);

// A descriptor open for reading on the regular file at path, or -1 with the problem in
// *problem and the errno in *err (either may be null). Blocking reads from then on.
int OpenUserFileForReading(const std::string& path, UserFileProblem* problem, int* err);

// Why a read failed, in a few words for a message: "not a regular file", "larger than
// 16 MiB", or the system's reason.
std::string UserFileReason(const UserFileRead& read, std::size_t maxBytes);

// The errno a caller that numbers its failures reports for the problem.
int UserFileErrno(const UserFileRead& read);

}  // namespace kvx
