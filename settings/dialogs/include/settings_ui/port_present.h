// Which printer ports this machine has, as PORTS.% beside SETTINGS.% routes them: PRN and
// LPT1 always (the default print queue), LPT2, LPT3, COM1 and COM2 when PORTS.% gives them
// a line; every port when the settings ignore printer errors.
#pragma once
#include "print/ports_file.h"
#include "settings_ui/printers_file.h"

namespace kvx {

PortPresence PresentPorts(const PortRoutes& routes, bool ignorePrinterErrors);
// From PORTS.% of the settings directory and the settings in force, read now.
PortPresence PresentPorts();
bool PortPresent(int port);

}  // namespace kvx
