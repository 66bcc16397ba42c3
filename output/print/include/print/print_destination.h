// Opening the destination of one output run by the name the user gave: a device name
// (PRN, LPT1, LPT2, LPT3, COM1, COM2, in either case) goes where PORTS.% routes that port
// (a print queue, a device file set up for its line, or a capture file) and is never
// appended to; any other name is a text file, created or appended to.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "print/line_translation.h"
#include "print/output_sink.h"
#include "print/ports_file.h"

namespace kvx {

enum class FileMode {
  kReplace,  // a file is created, or emptied when it exists
  kAppend,   // an existing file is added to (one run writing several copies)
};

struct OpenedDestination {
  std::unique_ptr<OutputSink> sink;  // null when the open failed
  int port = -1;                     // the device's port value, -1 for a text file
  bool appending = false;            // an existing text file is being added to
  int ioCode = 0;                    // the numbered result of a failed open
  int err = 0;                       // the system's reason for a file that could not be opened
  std::string problem;               // what went wrong in words, when more is known
  TextForm form = TextForm::kUtf8;   // the bytes the destination takes its text in
};

// The message for a destination that could not be opened: "Error - cannot open file "NAME"."
// with the system's reason after it, or what is known of the print server.
std::string OpenFailureText(std::string_view name, const OpenedDestination& failed);

// The port value of the device a name stands for (its last part, up to any extension, in
// either case: "prn" and "LPT1.TXT" are devices, as they were on DOS); -1 for a file.
int DevicePort(std::string_view name);
bool IsDeviceName(std::string_view name);

// A serial port's device without a line format of its own in PORTS.% takes the settings'
// baud rate, parity, data and stop bits.
PortRoute WithSerialSettings(PortRoute route, int port);

// The route of a port as PORTS.% of the settings directory gives it.
PortRoute RouteOfPort(int port);

// routesDir: where PORTS.% (and relative capture files) are; title: the job's name in a
// print queue; printerCodes: the printer's own codes go with the text, which then goes as
// code page 437 with CR LF on any port (raw to a queue). A text file, and a port without
// its `dos` word, take UTF-8 with LF (text/plain to a queue, for the system's filters).
OpenedDestination OpenDestination(std::string_view name, FileMode mode, std::string_view routesDir,
                                  std::string_view title, bool printerCodes);

// A file sink over a descriptor the caller opened (it takes ownership); `op` decides how a
// failed write is numbered (a disk or a printer).
std::unique_ptr<OutputSink> DescriptorSink(int fd, bool printer);

// Opens a device route's target for writing without waiting; -1 with errno set when it
// cannot be opened or is no character device (ENODEV): a route never writes into a
// regular file, a pipe or a directory.
int OpenPrinterDevice(const std::string& path);

// Sets up a serial line: raw output at the format's speed, parity, data and stop bits.
// False when the descriptor is no terminal or refuses the set-up.
bool SetUpSerialLine(int fd, const SerialFormat& format);

}  // namespace kvx
