/*
 * Finds out whether the printer behind a port can take output, and holds the user in a loop until
 * it can, the user gives up, or checking is switched off. CheckPrinter gets a status for the
 * route, tries a nudge when the answer is unclear, and then shows a message or a question. Status,
 * nudge, notes, messages and shift state each go through a replaceable function in Io(), with the
 * real device, queue or console as the fallback. The count of not-ready results outlives a single
 * check.
 */
#include "print/printer_check.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console.h"
#include "print/cups_queue.h"
#include "files/file_places.h"
#include "print/print_destination.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/settings_file.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

PrinterCheckIo& Io() {
  static PrinterCheckIo io;
  return io;
}

// Shared by all checks and ports until ResetPrinterCheckCount clears it.
int& NotReadyCount() {
  static int count = 0;
  return count;
}

// The lp driver gives the raw status register, whose error and acknowledge lines are
// active low; the PC's printer services gave them inverted.
int PcStatusOfRegister(int reg) { return (reg ^ 0x48) & 0xF8; }

// A device that cannot be opened is not ready. A serial line is judged by whether its settings can
// be applied, any other device by the lp status register: 0xDF, for example, becomes 0x97 after
// the inversion and 0x90 once the low three bits are dropped.
int DeviceStatus(const PortRoute& route) {
  const int fd = OpenPrinterDevice(route.target);
  if (fd < 0) return kStatusNotReady;
  int status = kStatusReady;
  if (route.serial.given) {
    if (!SetUpSerialLine(fd, route.serial)) status = kStatusIoError;
  } else {
    int reg = 0;
    // A device without the lp driver's status (a USB printer class device that lacks it,
    // a plain character device) cannot tell: it is taken as ready.
    if (::ioctl(fd, LPGETSTATUS, &reg) == 0) status = PcStatusOfRegister(reg);
  }
  ::close(fd);
  return status;
}

bool NudgeDevice(const PortRoute& route) {
  if (route.kind != RouteKind::kDevice) return false;
  const int fd = OpenPrinterDevice(route.target);
  if (fd < 0) return false;
  // The descriptor is still non-blocking, so a printer that takes nothing makes the write fail
  // instead of hanging the check.
  const bool sent = ::write(fd, "\r", 1) == 1;
  ::close(fd);
  return sent;
}

void NoteOnBottomRow(std::string_view text) {
  CellBuffer& screen = TheConsole().Buffer();
  std::string row(text.substr(0, kScreenCols));
  // Padding to the full width wipes what a longer earlier note left behind.
  row.resize(kScreenCols, ' ');
  screen.PutText(kScreenRows, 1, row, Pick(kMessageAttr));
  TheConsole().Flush();
}

uint8_t ConsoleShift() { return HasConsole() ? TheConsole().ShiftState() : 0; }

int StatusOf(const PortRoute& r) { return Io().status ? Io().status(r) : RouteStatus(r); }
bool Nudge(const PortRoute& r) { return Io().nudge ? Io().nudge(r) : NudgeDevice(r); }
KeyCode Message(std::string_view t) { return Io().message ? Io().message(t) : ShowMessage(t); }
YesNo Question(std::string_view t) { return Io().question ? Io().question(t) : CurrentReporter().Question(t); }
uint8_t Shift() { return Io().shiftState ? Io().shiftState() : ConsoleShift(); }

void Note(std::string_view text) {
  if (Io().note != nullptr)
    Io().note(text);
  else if (HasConsole())
    NoteOnBottomRow(text);
}

// The bottom row as it was before the check's notes, put back when the check ends.
class BottomRowKeeper {
 public:
  // The row is saved only when notes will really be drawn on the console; the destructor goes by
  // the same flag.
  BottomRowKeeper() : keep_(Io().note == nullptr && HasConsole()) {
    if (keep_) row_ = TheConsole().Buffer().Save(kScreenRows, 1, kScreenRows, kScreenCols);
  }
  ~BottomRowKeeper() {
    if (keep_) TheConsole().Buffer().Restore(row_);
  }
  BottomRowKeeper(const BottomRowKeeper&) = delete;
  BottomRowKeeper& operator=(const BottomRowKeeper&) = delete;

 private:
  bool keep_;
  SavedRegion row_;
};

}  // namespace

void SetPrinterCheckIo(const PrinterCheckIo& io) { Io() = io; }
void ResetPrinterCheckCount() { NotReadyCount() = 0; }

// A file can always take output and a port routed nowhere never can; only queues and devices are
// actually asked.
int RouteStatus(const PortRoute& route) {
  switch (route.kind) {
    case RouteKind::kDefaultQueue:
    case RouteKind::kQueue:
      return QueryQueue(route.kind == RouteKind::kQueue ? route.target : "").Ready() ? kStatusReady
                                                                                     : kStatusNotReady;
    case RouteKind::kDevice: return DeviceStatus(route);
    case RouteKind::kFile: return kStatusReady;
    case RouteKind::kNowhere: break;
  }
  return kStatusNotReady;
}

// The setting in force changes first, so checking stops for this run even if saving fails. The
// file is read again and only this field altered, which keeps other unsaved changes in memory out
// of it. True means the file was written.
bool DisablePrinterChecking() {
  SettingsInForce().ignorePrinterErrors = static_cast<uint8_t>(kIgnorePrinterErrors);
  const std::string dir = SettingsDirectory();
  SettingsFileRead read = ReadSettingsFile(dir);
  SettingsRecord record;
  if (read.result == SettingsLoadResult::kRead) {
    record = read.record;
  } else {
    // No file yet: the settings in force, recording the support directory as a saved
    // file does.
    record = SettingsInForce();
    record.networkPath.Set(SupportDirectory());
  }
  record.ignorePrinterErrors = static_cast<uint8_t>(kIgnorePrinterErrors);
  // An existing file keeps its own spelling, so that no second one differing only in case appears
  // beside it.
  const std::string name = FindNameIgnoringCase(dir, kSettingsFileName).value_or(std::string(kSettingsFileName));
  return WriteFileAtomically(dir, name, {record.Bytes(), kSettingsSize}) == 0;
}

KeyCode CheckPrinter() {
  const int port = SettingsInForce().printerPort;
  return CheckPrinter(port, RouteOfPort(port));
}

// kNoKey tells the caller to go on; any other result is the key that ended the check.
KeyCode CheckPrinter(int port, const PortRoute& route) {
  if (SettingsInForce().ignorePrinterErrors == kIgnorePrinterErrors) return kNoKey;
  // A shift key held down skips the check and is itself the answer.
  if (const uint8_t shift = Shift() & kShiftAny; shift != 0) return KeyCode{shift, 0};
  const BottomRowKeeper keeper;
  for (;;) {
    int status = kStatusReady;
    // Port 0 is never queried and keeps the ready status.
    if (port != 0) {
      Note(kCheckingPrinterText);
      status = StatusOf(route);
    }
    // Neither ready nor an I/O error: whether the device accepts a carriage return decides.
    if ((status & kStatusReady) != kStatusReady && (status & kStatusIoError) == 0) {
      Note(kCheckYourPrinterText);
      status = Nudge(route) ? kStatusReady : kStatusNotReady;
    }
    if ((status & kStatusNotReady) == 0) return kNoKey;
    KeyCode key;
    if (++NotReadyCount() <= kNotReadyMessages) {
      key = Message(kMakePrinterReadyText);
    } else {
      // The next failure counts as 3, so the plain messages do not start over from the first.
      NotReadyCount() = 2;
      const YesNo answer = Question(kDisableCheckingText);
      if (answer == YesNo::kYes) {
        DisablePrinterChecking();
        return kNoKey;
      }
      // A "no" becomes a letter key, which does not end the loop, so the printer is checked again.
      key = answer == YesNo::kEsc ? kKeyEsc : LetterKey('N');
    }
    // Only Esc and F10 give up; after any other key the status is read afresh.
    if (key.ch == 27 || key == FunctionKey(10)) return key;
  }
}

}  // namespace kvx
