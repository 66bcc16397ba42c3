/*
 * Tries a single rename call first and falls back to link and unlink, handing every failure back
 * as an errno value.
 */
#include "listwin/file_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace kvx {

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    // Saved first, because the unlink below may overwrite errno.
    const int err = errno;
    ::unlink(to.c_str());  // both names would otherwise stay
    return err;
  }
  return 0;
}

}  // namespace kvx
