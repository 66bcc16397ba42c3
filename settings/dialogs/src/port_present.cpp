/*
 * Works out which printer ports count as present: the first two, others that have a route, or the
 * whole list when printer errors are ignored.
 */
#include "settings_ui/port_present.h"

#include "files/file_places.h"
#include "worksheet/settings_in_force.h"
#include "print/ports_place.h"

namespace kvx {

PortPresence PresentPorts(const PortRoutes& routes, bool ignorePrinterErrors) {
  PortPresence present{};
  for (std::size_t port = 0; port < present.size(); ++port)
    present[port] = ignorePrinterErrors || port <= 1 || routes[port].kind != RouteKind::kNowhere;
  return present;
}

// Loads the ports file anew on each call.
PortPresence PresentPorts() {
  return PresentPorts(LoadPortsFile(PortsDirectory()), SettingsInForce().ignorePrinterErrors == kIgnorePrinterErrors);
}

bool PortPresent(int port) {
  // Tested first because the number indexes the array.
  if (port < 0 || port >= kPortCount) return false;
  return PresentPorts()[static_cast<std::size_t>(port)];
}

}  // namespace kvx
