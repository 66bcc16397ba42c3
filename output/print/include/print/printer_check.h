// Whether the printer may be used before a print job starts. PRN, the system's usual
// printer, is always taken as ready, and nothing is checked once checking is disabled
// (the settings' ignore-printer-errors byte "Y") or while a Shift key is held. A print
// queue is ready when it exists, is not stopped and accepts jobs; a parallel device is
// read through the lp driver's status; a serial line must take its set-up.
//
// A printer that is not ready shows "Make printer ready ..." the first four times; the
// fifth time the count goes back to 2 and the user is offered to disable checking for
// good, which writes "Y" into SETTINGS.% at once.
#pragma once
#include <string_view>

#include "console/key.h"
#include "fincore/reporter.h"
#include "print/ports_file.h"

namespace kvx {

inline constexpr std::string_view kCheckingPrinterText = " Checking printer...";
inline constexpr std::string_view kCheckYourPrinterText = " Check your printer...";
inline constexpr std::string_view kMakePrinterReadyText =
    "Make printer ready and press any key when done.  (F10 overrides this message.)";
inline constexpr std::string_view kDisableCheckingText = "Do you want to permanently disable printer checking? ";
inline constexpr int kNotReadyMessages = 4;

// The printer status byte as the PC's printer services gave it.
inline constexpr int kStatusReady = 0x90;    // selected and not busy
inline constexpr int kStatusIoError = 0x08;
inline constexpr int kStatusNotReady = 0x28;  // out of paper or I/O error

// What the check sees and says, replaceable for tests. Null members take the real ones.
struct PrinterCheckIo {
  int (*status)(const PortRoute& route) = nullptr;   // the status byte
  bool (*nudge)(const PortRoute& route) = nullptr;   // sends a carriage return
  void (*note)(std::string_view text) = nullptr;     // a passing note on row 25
  KeyCode (*message)(std::string_view text) = nullptr;
  YesNo (*question)(std::string_view text) = nullptr;
  uint8_t (*shiftState)() = nullptr;
};
void SetPrinterCheckIo(const PrinterCheckIo& io);

// The check for the port of the settings in force, routed as PORTS.% says. Gives no key
// (0, 0) when the printer may be used, Esc when the user cancelled, F10 when the user
// chose to print anyway, or the shift state when a Shift key skipped the check.
KeyCode CheckPrinter();
KeyCode CheckPrinter(int port, const PortRoute& route);

// The not-ready count of the run (tests start it again).
void ResetPrinterCheckCount();

// The status byte of a route: a queue from its state and accepting flag, a device from
// the lp driver's status, a capture file always ready, no route an I/O error.
int RouteStatus(const PortRoute& route);

// Sets the ignore-printer-errors byte to "Y" in the settings in force and in SETTINGS.%
// of the settings directory, replaced atomically. False when the file could not be written.
bool DisablePrinterChecking();

}  // namespace kvx
