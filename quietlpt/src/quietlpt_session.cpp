#include "quietlpt/quietlpt_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "quietlpt/key_decoder.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "settings/user_file.h"

namespace kvx {

namespace {

constexpr std::size_t kFlagOffset = offsetof(SettingsRecord, ignorePrinterErrors);

constexpr std::string_view kMissing =
    "Run Kalvix once first, exit immediately, then run QUIETLPT again.\n";
constexpr std::string_view kWrongSize =
    "Can't proceed - your SETTINGS file is the wrong size.\n";
constexpr std::string_view kAlreadyQuiet =
    "Your SETTINGS file is already configured to ignore all printer errors.\n"
    "Do you want to undo this and restore printer output checking? ";
constexpr std::string_view kMakeQuiet =
    "This program modifies the Kalvix default file with a signal to ignore\n"
    "   error messages concerning printer, and blithely continue printing.\n"
    "Is this what you want to do? ";
constexpr std::string_view kModified = "SETTINGS file successfully modified.\n";
constexpr std::string_view kNotModified = "Modification of SETTINGS file failed.\n";
constexpr std::string_view kNoChange = "No modification made.\n";
constexpr std::string_view kChangedFile = "Changed ";

enum class ReadOutcome { kRead, kMissing, kWrongSize };

// The record as it is on disk; only a regular file of exactly one record is taken.
ReadOutcome ReadRecord(std::string_view dir, std::string& name,
                       std::uint8_t (&bytes)[kSettingsSize]) {
  std::optional<std::string> found = FindNameIgnoringCase(dir, kSettingsFileName);
  if (!found) return ReadOutcome::kMissing;
  name = *found;
  const int fd = OpenUserFileForReading(JoinPath(dir, name), nullptr, nullptr);
  if (fd < 0) return ReadOutcome::kMissing;
  // One byte more than a record, so that a file of another size is never taken.
  std::uint8_t buffer[kSettingsSize + 1];
  std::size_t got = 0;
  while (got < sizeof buffer) {
    ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != kSettingsSize) return ReadOutcome::kWrongSize;
  std::copy(buffer, buffer + kSettingsSize, bytes);
  return ReadOutcome::kRead;
}

constexpr int kEndOfInput = -1;

// Waits for Y, N, Esc or Ctrl-C; letters count in either case. The end of input is taken
// as a refusal, so that a closed terminal never loops or changes the file.
int WaitForAnswer(QuietLptIo& io) {
  for (;;) {
    int key = io.ReadKey();
    if (key < 0) return kEndOfInput;
    std::uint8_t k = static_cast<std::uint8_t>(std::toupper(key & 0xFF));
    if (k == 'Y' || k == 'N' || k == kKeyEsc || k == kKeyCtrlC) return k;
  }
}

// The answer as it is echoed; control keys in caret form, so that the raw byte never
// reaches the terminal as a control.
std::string_view Echo(int key) {
  switch (key) {
    case kEndOfInput:
      return "";
    case 'Y':
      return "Y";
    case 'N':
      return "N";
    case kKeyCtrlC:
      return "^C";
    case kKeyEsc:
      return "^[";
  }
  return "";
}

}  // namespace

int RunQuietLptSession(std::string_view dir, QuietLptIo& io) {
  std::string name;
  std::uint8_t bytes[kSettingsSize];
  switch (ReadRecord(dir, name, bytes)) {
    case ReadOutcome::kMissing:
      io.Write(kMissing);
      return 1;
    case ReadOutcome::kWrongSize:
      io.Write(kWrongSize);
      return 1;
    case ReadOutcome::kRead:
      break;
  }
  const bool quiet = bytes[kFlagOffset] == static_cast<std::uint8_t>(kIgnorePrinterErrors);
  io.Write(quiet ? kAlreadyQuiet : kMakeQuiet);
  const int answer = WaitForAnswer(io);
  io.Write(Echo(answer));
  io.Write("\n");
  if (answer != 'Y') {
    io.Write(kNoChange);
    return 0;
  }
  bytes[kFlagOffset] = static_cast<std::uint8_t>(quiet ? kCheckPrinterErrors : kIgnorePrinterErrors);
  if (WriteFileAtomically(dir, name, bytes) != 0) {
    io.Write(kNotModified);
    return 1;
  }
  io.Write(kModified);
  // The file may be the current directory's or the config folder's: the user is told which.
  io.Write(std::string(kChangedFile) + JoinPath(FullDirectoryPath(dir), name) + "\n");
  return 0;
}

}  // namespace kvx
