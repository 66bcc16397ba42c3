/*
 * Turns errno values into numbered codes, holds the latest one in a single slot and puts those
 * meant for the user on the message line. A failing operation records its code; CheckIoResult
 * takes it out of the slot, passes silent codes straight back and sends the others through the
 * installed message function, whose key decides what the caller gets. The slot and the function
 * pointer are globals shared by every caller, so a result must be taken before the next one is
 * recorded over it.
 */
#include "text/io_result.h"

#include <cerrno>
#include <cstdio>

#include "fincore/reporter.h"

namespace kvx {
namespace {

// A text built from pieces carries the code, in 3 places, between `text` and `tail`.
struct IoText {
  // Inclusive range; a row for one code repeats it in both fields.
  int first, last;
  const char* text;
  // Null marks a complete sentence, which IoMessage returns without inserting the code.
  const char* tail = nullptr;
};

constexpr const char* kWriteError = "File write error (";
constexpr const char* kReadError = "File read error (";
constexpr const char* kContact = ").  Please contact Corvanta.";
constexpr const char* kBadMedia = "Bad disk media.  Press <Esc>, change disks, and try again.";

constexpr IoText kIoTexts[] = {
    {101, 101, "Your disk is full.  Press <Esc>, change disks, and try again."},
    {102, 102, kWriteError, kContact},
    {105, 105, kWriteError, kContact},
    {104, 104, kReadError, kContact},
    {106, 106, kReadError, kContact},
    {150, 150, "Disk is write protected. Press <Esc>, change disks, and try again."},
    {152, 152, "Disk drive or printer not ready.  Fix, then press any key, or <Esc> to exit."},
    {154, 154, "CRC error writing to disk.  Press <Esc>, change disks, and try again."},
    {156, 156, kBadMedia},
    {158, 158, kBadMedia},
    {159, 159, "Printer is out of paper.  Add paper or press <Esc> to abort."},
    {160, 162, "Printer is unplugged or off line.  Fix and retry, or press <Esc> to abort."},
};
// Every other code above 99.
constexpr const char* kOtherIoText = "Error in output to printer or disk.";

// 103 is the one silent code above 99. The message, the display and the check all ask here, so
// they agree on what is silent.
bool IsShown(int code) { return code > 99 && code != io::kNotOpen; }

// errno onto the numbered codes. A row with a code for one operation only says what that
// errno means then (EIO writing a disk is a data error, reading one bad media; the lp
// driver reports an empty paper tray as ENOSPC and an off-line printer as EIO).
struct ErrnoCode {
  int err;
  int code;    // for any operation without its own code below
  int read;    // 0: as `code`
  int write;
  int print;
};

// The lookup stops at the first row with the errno, so a second row for the same value would have
// no effect. EIO, for example, gives 158 on a read, 154 on a write and 160 on a printer.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, io::kFileNotFound, 0, 0, 0},
    {ENOTDIR, io::kPathNotFound, 0, 0, 0},
    {ENAMETOOLONG, io::kPathNotFound, 0, 0, 0},
    {ELOOP, io::kPathNotFound, 0, 0, 0},
    {EMFILE, io::kTooManyOpenFiles, 0, 0, 0},
    {ENFILE, io::kTooManyOpenFiles, 0, 0, 0},
    {EACCES, io::kAccessDenied, 0, 0, 0},
    {EPERM, io::kAccessDenied, 0, 0, 0},
    {EISDIR, io::kAccessDenied, 0, 0, 0},
    {EEXIST, io::kAccessDenied, 0, 0, 0},
    {ETXTBSY, io::kAccessDenied, 0, 0, 0},
    {EBADF, io::kInvalidHandle, io::kNotOpenForInput, io::kNotOpenForOutput, io::kNotOpenForOutput},
    {ENOMEM, io::kOutOfMemory, 0, 0, 0},
    {EINVAL, io::kInvalidAccess, 0, 0, 0},
    {EXDEV, io::kCannotRenameAcross, 0, 0, 0},
    {ENOSPC, io::kDiskFull, 0, 0, io::kOutOfPaper},
    {EDQUOT, io::kDiskFull, 0, 0, 0},
    {EFBIG, io::kDiskFull, 0, 0, 0},
    {EROFS, io::kWriteProtected, 0, 0, 0},
    {EAGAIN, io::kNotReady, 0, 0, 0},
    {EBUSY, io::kNotReady, 0, 0, 0},
    {EINTR, io::kNotReady, 0, 0, 0},
    {ETIMEDOUT, io::kNotReady, 0, 0, 0},
    {ENOMEDIUM, io::kNotReady, 0, 0, 0},
    {EIO, io::kSectorNotFound, 0, io::kDataError, io::kWriteFault},
    {ESPIPE, io::kSeekError, 0, 0, 0},
    {ENXIO, io::kWriteFault, io::kReadFault, 0, 0},
    {ENODEV, io::kWriteFault, io::kReadFault, 0, 0},
    {EPIPE, io::kWriteFault, 0, 0, 0},
};

// The default, 100, has no row in kIoTexts, which is how it gets the general text.
int UnknownErrnoCode(IoOp op) {
  switch (op) {
    case IoOp::kRead: return io::kNotOpenForInput;
    case IoOp::kWrite: return io::kNotOpenForOutput;
    case IoOp::kPrint: return io::kHardwareFailure;
    default: return io::kDiskReadError;  // shown as the general I/O failure
  }
}

KeyCode ReporterMessage(std::string_view text) {
  CurrentReporter().Message(text);
  return KeyCode{27, scan::kEsc};
}

// Never null: ShowIoError calls it unchecked, and InstallKeyedMessage keeps it so.
KeyedMessage g_keyedMessage = &ReporterMessage;
int g_lastResult = io::kOk;

}  // namespace

int IoCodeFromErrno(int err, IoOp op) {
  if (err == 0) return io::kOk;
  for (const ErrnoCode& row : kErrnoCodes) {
    if (row.err != err) continue;
    // Opening, seeking and other operations have no column and use the row's general code.
    int special = op == IoOp::kRead ? row.read
                  : op == IoOp::kWrite ? row.write
                  : op == IoOp::kPrint ? row.print
                  : 0;
    return special != 0 ? special : row.code;
  }
  return UnknownErrnoCode(op);
}

std::string IoMessage(int code) {
  if (!IsShown(code)) return {};
  for (const IoText& row : kIoTexts) {
    if (code < row.first || code > row.last) continue;
    if (row.tail == nullptr) return row.text;
    char code3[16];
    std::snprintf(code3, sizeof code3, "%3d", code);
    return std::string(row.text) + code3 + row.tail;
  }
  return kOtherIoText;
}

void RecordIoResult(int code) { g_lastResult = code; }
void RecordIoErrno(int err, IoOp op) { g_lastResult = IoCodeFromErrno(err, op); }

// Clearing on the way out lets a failure be reported only once; a second call gives 0.
int TakeIoResult() {
  int code = g_lastResult;
  g_lastResult = io::kOk;
  return code;
}

KeyCode ShowIoError(int code) {
  if (!IsShown(code)) return {};
  return g_keyedMessage(IoMessage(code));
}

// The slot is already empty while the message is up.
int CheckIoResult() { return CheckIoResult(TakeIoResult()); }

// With 152, Esc gives 27 and any other key gives 152 back, so the caller can retry; 2 returns as 2
// with no message.
int CheckIoResult(int code) {
  if (!IsShown(code)) return code;
  return ShowIoError(code).ch == 27 ? io::kEscPressed : code;
}

// Null stands for the built-in message in both directions, so handing the returned value back
// later restores whatever was in force.
KeyedMessage InstallKeyedMessage(KeyedMessage show) {
  KeyedMessage old = g_keyedMessage;
  g_keyedMessage = show != nullptr ? show : &ReporterMessage;
  return old == &ReporterMessage ? nullptr : old;
}

}  // namespace kvx
