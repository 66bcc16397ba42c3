// Numbered I/O results: every file and device failure is reported with the classic number
// of file and device results (2 file not found, 101 disk full, 152 not ready, 159 out of
// paper, ...), so that the messages the user sees stay the same. Codes up to 99 and 103
// are never shown: the caller sees them as results.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"

namespace kvx {

namespace io {
inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kOutOfMemory = 8;
inline constexpr int kInvalidAccess = 12;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kCannotRenameAcross = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNotAssigned = 102;
inline constexpr int kNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;
inline constexpr int kBadNumericFormat = 106;
inline constexpr int kWriteProtected = 150;
inline constexpr int kNotReady = 152;
inline constexpr int kDataError = 154;
inline constexpr int kSeekError = 156;
inline constexpr int kSectorNotFound = 158;
inline constexpr int kOutOfPaper = 159;
inline constexpr int kWriteFault = 160;
inline constexpr int kReadFault = 161;
inline constexpr int kHardwareFailure = 162;
// What CheckIoResult answers when the user gave up with Esc.
inline constexpr int kEscPressed = 27;
}  // namespace io

// What was being done when errno was set: the same errno means different things reading a
// disk, writing one and writing to a printer device.
enum class IoOp { kOpen, kRead, kWrite, kSeek, kPrint, kOther };

// errno onto the numbered codes (0 for 0).
int IoCodeFromErrno(int err, IoOp op);

// The text shown for a code; empty for the codes never shown (0..99 and 103).
std::string IoMessage(int code);

// The last I/O result, as file operations record it; reading it clears it.
void RecordIoResult(int code);
void RecordIoErrno(int err, IoOp op);
int TakeIoResult();

// Shows the message of a shown code and returns the key that answered it; a code that is
// never shown returns the empty key without showing anything.
KeyCode ShowIoError(int code);

// Takes the last I/O result: 0 when all went well; a code that is never shown is returned
// as it is; a shown code has its message answered, and the result is 27 if the key was Esc,
// otherwise the code.
int CheckIoResult();
int CheckIoResult(int code);  // the same for a result the caller holds

// The message line that answers with a key belongs to the windows layer; the shell
// installs it here at start-up. Until then (and in tests) the message goes to
// CurrentReporter().Message and counts as answered with Esc, so no retry loop can spin.
using KeyedMessage = KeyCode (*)(std::string_view text);
KeyedMessage InstallKeyedMessage(KeyedMessage show);  // returns the previous one

}  // namespace kvx
