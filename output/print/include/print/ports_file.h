// Where each printer port goes on this machine: PORTS.% beside SETTINGS.%, one line a port,
//   LPT1 = queue office
//   LPT2 = device /dev/usb/lp0
//   COM1 = device /dev/ttyS0 9600,N,8,1
//   LPT3 = file printed.txt
// A `dos` word at the end of a line (`LPT2 = device /dev/usb/lp0 dos`) asks for code page
// 437 and CR LF, for equipment that needs them; text goes as UTF-8 with LF otherwise.
// A port without a line keeps its default: PRN and LPT1 the default print queue, the
// others nowhere. Lines that are empty, start with ";" or "#", or cannot be read are
// passed over.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace kvx {

inline constexpr std::string_view kPortsFileName = "PORTS.%";
inline constexpr int kPortCount = 6;  // the port values of the settings: PRN .. LPT3

enum class RouteKind { kNowhere, kDefaultQueue, kQueue, kDevice, kFile };

// A serial line's format as written after a device: baud, parity, data bits, stop bits.
struct SerialFormat {
  bool given = false;
  int baud = 9600;
  char parity = 'N';
  int dataBits = 8;
  int stopBits = 1;
};

struct PortRoute {
  RouteKind kind = RouteKind::kNowhere;
  std::string target;  // the queue, the device path or the file name
  SerialFormat serial;
  bool dos = false;  // code page 437 with CR LF
};

using PortRoutes = std::array<PortRoute, kPortCount>;

// The port value (0 PRN .. 5 LPT3) of a device name in either case; -1 for anything else.
int PortOfDeviceName(std::string_view name);

// The defaults, overridden by the lines of the text.
PortRoutes ParsePortsFile(std::string_view text);
// PORTS.% of a directory, found without regard to case; the defaults when there is none.
PortRoutes LoadPortsFile(std::string_view dir);

// "9600,N,8,1"; false for anything else.
bool ParseSerialFormat(std::string_view text, SerialFormat& format);

}  // namespace kvx
