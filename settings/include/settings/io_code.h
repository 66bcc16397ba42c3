// The numbered I/O results Kalvix reports its file failures with (the classic numbering:
// 2 file not found, 5 access denied, 101 disk full, 150 write protected...), taken from the
// platform's errno so that the messages stay Kalvix's own.
#pragma once

namespace kvx {

enum class IoDirection { kRead, kWrite };

inline constexpr int kIoOk = 0;
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoDiskFull = 101;
inline constexpr int kIoWriteFault = 105;
inline constexpr int kIoReadFault = 104;
inline constexpr int kIoWriteProtected = 150;

int IoCodeFromErrno(int err, IoDirection direction);

}  // namespace kvx
