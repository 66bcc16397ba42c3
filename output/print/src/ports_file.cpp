#include "print/ports_file.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>

#include "console/cp437.h"
#include "settings/file_lookup.h"
#include "settings/settings_record.h"
#include "settings/user_file.h"

namespace kvx {

namespace {

constexpr std::size_t kMaxPortsFileBytes = 16384;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  rest = Trim(rest);
  return word;
}

bool ReadInt(std::string_view s, int& value) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// Takes a last word "dos" off the route, when a kind and a target stand before it (a file
// of that name alone is still a file).
bool TakeDosWord(std::string_view& rest) {
  const std::size_t space = rest.find_last_of(" \t");
  if (space == std::string_view::npos || !SameIgnoringCase(rest.substr(space + 1), "dos")) return false;
  std::string_view before = Trim(rest.substr(0, space));
  if (before.find_first_of(" \t") == std::string_view::npos) return false;
  rest = before;
  return true;
}

// line := port "=" kind target [serial] ["dos"]
void ApplyLine(std::string_view line, PortRoutes& routes) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const int port = PortOfDeviceName(Trim(line.substr(0, eq)));
  if (port < 0) return;
  std::string_view rest = Trim(line.substr(eq + 1));
  PortRoute route;
  route.dos = TakeDosWord(rest);
  const std::string_view kind = NextWord(rest);
  if (SameIgnoringCase(kind, "queue")) {
    route.kind = RouteKind::kQueue;
    route.target = std::string(NextWord(rest));
  } else if (SameIgnoringCase(kind, "device")) {
    route.kind = RouteKind::kDevice;
    route.target = std::string(NextWord(rest));
    if (!rest.empty() && !ParseSerialFormat(rest, route.serial)) return;
    // Only a full path names a device; a relative one would depend on where we run.
    if (route.target.empty() || route.target.front() != '/') return;
  } else if (SameIgnoringCase(kind, "file")) {
    route.kind = RouteKind::kFile;
    route.target = std::string(rest);
  } else {
    return;
  }
  // A target with a control character in it (a NUL would cut the path short when it is
  // opened) is a line that cannot be read.
  const bool control = std::any_of(route.target.begin(), route.target.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (route.target.empty() || control) return;
  routes[static_cast<std::size_t>(port)] = route;
}

}  // namespace

int PortOfDeviceName(std::string_view name) {
  for (int port = 0; port < kPortCount; ++port)
    if (SameIgnoringCase(name, PrinterDeviceName(port))) return port;
  return -1;
}

bool ParseSerialFormat(std::string_view text, SerialFormat& format) {
  SerialFormat f;
  std::string_view parts[4];
  std::size_t n = 0;
  for (std::string_view rest = Trim(text);; ++n) {
    if (n == 4) return false;  // a fifth field
    const std::size_t comma = rest.find(',');
    parts[n] = Trim(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (n != 3 || !ReadInt(parts[0], f.baud) || parts[1].size() != 1 || !ReadInt(parts[2], f.dataBits) ||
      !ReadInt(parts[3], f.stopBits))
    return false;
  f.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
  const bool baudOk = f.baud == 300 || f.baud == 1200 || f.baud == 2400 || f.baud == 4800 ||
                      f.baud == 9600 || f.baud == 19200 || f.baud == 38400;
  if (!baudOk || (f.parity != 'N' && f.parity != 'E' && f.parity != 'O') ||
      (f.dataBits != 7 && f.dataBits != 8) || (f.stopBits != 1 && f.stopBits != 2))
    return false;
  f.given = true;
  format = f;
  return true;
}

PortRoutes ParsePortsFile(std::string_view text) {
  PortRoutes routes;
  routes[0].kind = RouteKind::kDefaultQueue;
  routes[1].kind = RouteKind::kDefaultQueue;
  // Paths stay the bytes they are (UTF-8 names are the system's own); only the mark some
  // editors put in front of UTF-8 goes.
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    ApplyLine(text.substr(0, end), routes);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return routes;
}

PortRoutes LoadPortsFile(std::string_view dir) {
  std::string text;
  if (const std::optional<std::string> name = FindNameIgnoringCase(dir, kPortsFileName)) {
    const UserFileRead read = ReadUserFile(JoinPath(dir, *name), kMaxPortsFileBytes);
    text.assign(read.bytes.begin(), read.bytes.end());
  }
  return ParsePortsFile(text);
}

}  // namespace kvx
