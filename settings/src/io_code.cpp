#include "settings/io_code.h"

#include <cerrno>

namespace kvx {

int IoCodeFromErrno(int err, IoDirection direction) {
  const bool writing = direction == IoDirection::kWrite;
  switch (err) {
    case 0:
      return kIoOk;
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kIoDiskFull;
    case EROFS:
      return kIoWriteProtected;
    case EACCES:
    case EPERM:
      // A directory we may not write to is, to the user, a protected disk; refused reads
      // are results the caller handles quietly.
      return writing ? kIoWriteProtected : kIoAccessDenied;
    default:
      return writing ? kIoWriteFault : kIoReadFault;
  }
}

}  // namespace kvx
