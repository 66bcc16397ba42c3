#include "print/print_destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "print/cups_queue.h"
#include "files/file_places.h"
#include "listwin/file_listing.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/user_file.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"
#include "print/ports_place.h"

namespace kvx {

namespace {

// A file or a device. A text file is written in blocks (a table writes line by line, and a
// system call per line made a 999-row table many times slower than its bytes); a printer
// device gets every line at once, so that a printer fault shows at the line it hit.
// A file is written beside its name and renamed over it at the end (a run cut short keeps
// what it wrote, as a printed page would), so a link under the name is replaced, never
// written through.
class FdSink : public OutputSink {
 public:
  FdSink(int fd, bool printer) : fd_(fd), printer_(printer) {}
  explicit FdSink(std::unique_ptr<FileReplacement> file)
      : fd_(file->Fd()), printer_(false), file_(std::move(file)) {}
  ~FdSink() override {
    if (fd_ < 0) return;
    Flush();
    Close();
  }
  int Write(std::string_view bytes) override {
    if (fd_ < 0) return io::kNotOpenForOutput;
    if (printer_) return WriteAll(bytes);
    pending_.append(bytes);
    return pending_.size() >= kBlock ? Flush() : io::kOk;
  }
  int Finish() override {
    if (fd_ < 0) return io::kNotOpenForOutput;
    const int flushed = Flush();
    const int err = Close();
    if (flushed != io::kOk) return flushed;
    return err == 0 ? io::kOk : IoCodeFromErrno(err, printer_ ? IoOp::kPrint : IoOp::kWrite);
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  int Flush() {
    const int rc = WriteAll(pending_);
    pending_.clear();
    return rc;
  }
  int WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return IoCodeFromErrno(errno, printer_ ? IoOp::kPrint : IoOp::kWrite);
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return io::kOk;
  }

  // 0 or the errno of the failed close or rename.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    if (file_) return file_->Commit();
    return ::close(fd) == 0 ? 0 : errno;
  }

  int fd_;
  bool printer_;
  std::unique_ptr<FileReplacement> file_;
  std::string pending_;
};

// A text file replaced at the end of the run; with `append` what it held is kept first.
OpenedDestination OpenTextFile(const std::string& path, bool append);

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 300: return B300;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B9600;
  }
}

OpenedDestination Failed(int err) {
  OpenedDestination d;
  d.ioCode = IoCodeFromErrno(err, IoOp::kOpen);
  return d;
}

// A text file: its reason is worth saying.
OpenedDestination FileFailed(int err) {
  OpenedDestination d = Failed(err);
  d.err = err;
  return d;
}

OpenedDestination OpenDevice(const PortRoute& route, int port, std::string_view routesDir, std::string_view title,
                             bool printerCodes) {
  OpenedDestination d;
  d.port = port;
  const TextForm form = TextFormFor(route.dos, printerCodes);
  switch (route.kind) {
    case RouteKind::kDefaultQueue:
    case RouteKind::kQueue: {
      const QueueStatus q = QueryQueue(route.kind == RouteKind::kQueue ? route.target : "");
      if (!q.found) {
        OpenedDestination failed = Failed(ENXIO);
        if (!q.serverReached) failed.problem = kNoPrintServerText;
        return failed;
      }
      d.sink = OpenQueueJob(q.name, title, form == TextForm::kDos ? QueueFormat::kRaw : QueueFormat::kText);
      d.form = form;
      return d;
    }
    case RouteKind::kDevice: {
      // Opened without waiting (a parallel port may otherwise block on a busy printer),
      // then written with waiting.
      const int fd = OpenPrinterDevice(route.target);
      if (fd < 0) return Failed(errno);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      if (route.serial.given && !SetUpSerialLine(fd, route.serial)) {
        ::close(fd);
        return Failed(EIO);
      }
      d.sink = DescriptorSink(fd, true);
      d.form = form;
      return d;
    }
    case RouteKind::kFile: {
      const std::string path = route.target.front() == '/' ? route.target : JoinPath(routesDir, route.target);
      OpenedDestination file = OpenTextFile(path, true);
      file.port = port;
      file.appending = false;  // a printer's pages, not a text file's copies
      file.form = form;
      return file;
    }
    case RouteKind::kNowhere: break;
  }
  return Failed(ENXIO);
}

// The first part of a file, enough to tell the form of its text.
std::string StartOf(const std::string& path) {
  std::string start;
  const int fd = OpenUserFileForReading(path, nullptr, nullptr);
  if (fd < 0) return start;
  start.resize(16 * 1024);
  ssize_t n;
  do n = ::read(fd, start.data(), start.size());
  while (n < 0 && errno == EINTR);
  ::close(fd);
  start.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return start;
}

OpenedDestination OpenTextFile(const std::string& path, bool append) {
  auto file = std::make_unique<FileReplacement>();
  if (const int err = file->Begin(DirectoryPart(path), NamePart(path), append); err != 0) return FileFailed(err);
  OpenedDestination d;
  d.appending = file->KeptOld();
  d.sink = std::make_unique<FdSink>(std::move(file));
  return d;
}

}  // namespace

PortRoute WithSerialSettings(PortRoute route, int port) {
  constexpr int kCom1 = 3, kCom2 = 4;
  if (route.kind != RouteKind::kDevice || route.serial.given || (port != kCom1 && port != kCom2)) return route;
  static constexpr int kBauds[] = {300, 1200, 2400, 4800, 9600};
  static constexpr char kParities[] = {'N', 'E', 'O'};
  const SettingsRecord& s = SettingsInForce();
  route.serial.given = true;
  route.serial.baud = kBauds[s.baudRate < 5 ? s.baudRate : 4];
  route.serial.parity = kParities[s.parity < 3 ? s.parity : 0];
  route.serial.dataBits = s.dataBits == 7 ? 7 : 8;
  route.serial.stopBits = s.stopBits == 2 ? 2 : 1;
  return route;
}

int DevicePort(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return PortOfDeviceName(name.substr(0, name.find('.')));
}

bool IsDeviceName(std::string_view name) { return DevicePort(name) >= 0; }

PortRoute RouteOfPort(int port) {
  if (port < 0 || port >= kPortCount) return {};
  return WithSerialSettings(LoadPortsFile(PortsDirectory())[static_cast<std::size_t>(port)], port);
}

std::string OpenFailureText(std::string_view name, const OpenedDestination& failed) {
  if (!failed.problem.empty()) return failed.problem;
  std::string text = "Error - cannot open file \"" + std::string(name) + "\".";
  if (failed.err != 0) text += std::string("  ") + std::strerror(failed.err) + ".";
  return text;
}

int OpenPrinterDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    errno = ENODEV;
    return -1;
  }
  return fd;
}

std::unique_ptr<OutputSink> DescriptorSink(int fd, bool printer) { return std::make_unique<FdSink>(fd, printer); }

bool SetUpSerialLine(int fd, const SerialFormat& f) {
  termios t;
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  ::cfsetospeed(&t, SpeedOf(f.baud));
  ::cfsetispeed(&t, SpeedOf(f.baud));
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
  t.c_cflag |= (f.dataBits == 7 ? CS7 : CS8) | CLOCAL;
  if (f.parity == 'E') t.c_cflag |= PARENB;
  if (f.parity == 'O') t.c_cflag |= PARENB | PARODD;
  if (f.stopBits == 2) t.c_cflag |= CSTOPB;
  return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

OpenedDestination OpenDestination(std::string_view name, FileMode mode, std::string_view routesDir,
                                  std::string_view title, bool printerCodes) {
  const int port = DevicePort(name);
  if (port >= 0)
    return OpenDevice(WithSerialSettings(LoadPortsFile(routesDir)[static_cast<std::size_t>(port)], port), port, routesDir,
                      title, printerCodes);
  const std::string path(name);
  if (path.empty()) return Failed(ENOENT);
  struct stat st;
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  OpenedDestination d = OpenTextFile(path, mode == FileMode::kAppend && exists);
  // Text added to a file goes in the form the file has, so it reads as one. (A port's file
  // takes the port's form instead, so it is not read for this.)
  if (d.appending) d.form = TextFormOfFile(StartOf(path));
  return d;
}

}  // namespace kvx
