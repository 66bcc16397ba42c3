/*
 * Checks how the text of a ports file becomes a table of routes, one entry per port. Each test
 * hands literal text to ParsePortsFile and reads entries by port number; a readable line replaces
 * the default of its port, and an unreadable one leaves it alone. The last test also passes routes
 * through WithSerialSettings, which depends on the shared settings in force.
 */
#include "print/ports_file.h"

#include "print/print_destination.h"
#include "worksheet/settings_in_force.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

// The table is indexed by port number: 0 is PRN, 1 and 2 are LPT1 and LPT2, 3 and 4 are COM1 and
// COM2, and 5 is LPT3.
TEST(PortsFile, DefaultsAndEachKindOfLine) {
  const PortRoutes none = ParsePortsFile("");
  EXPECT_EQ(none[0].kind, RouteKind::kDefaultQueue);
  EXPECT_EQ(none[1].kind, RouteKind::kDefaultQueue);
  for (int p = 2; p < kPortCount; ++p) EXPECT_EQ(none[static_cast<std::size_t>(p)].kind, RouteKind::kNowhere);

  // The sample mixes line ends, letter case and spacing around "=", and the last file name holds a
  // blank that must survive.
  const PortRoutes r = ParsePortsFile(
      "; where the ports go\r\n"
      "LPT1 = queue office\r\n"
      "lpt2=device /dev/usb/lp0\n"
      "COM1 = device /dev/ttyS0 4800,E,7,2\n"
      "LPT3 = file printed out.txt\n");
  EXPECT_EQ(r[1].kind, RouteKind::kQueue);
  EXPECT_EQ(r[1].target, "office");
  EXPECT_EQ(r[2].kind, RouteKind::kDevice);
  EXPECT_EQ(r[2].target, "/dev/usb/lp0");
  EXPECT_FALSE(r[2].serial.given);
  EXPECT_EQ(r[3].kind, RouteKind::kDevice);
  EXPECT_TRUE(r[3].serial.given);
  EXPECT_EQ(r[3].serial.baud, 4800);
  EXPECT_EQ(r[3].serial.parity, 'E');
  EXPECT_EQ(r[3].serial.dataBits, 7);
  EXPECT_EQ(r[3].serial.stopBits, 2);
  EXPECT_EQ(r[5].kind, RouteKind::kFile);
  EXPECT_EQ(r[5].target, "printed out.txt");
}

// A closing "dos" in either case is taken off the target and sets the flag, but only when a target
// remains without it.
TEST(PortsFile, DosWordAtTheEndOfAnyKindOfLine) {
  struct Case {
    const char* line;
    int port;
    RouteKind kind;
    const char* target;
    bool dos;
  };
  const Case cases[] = {
      {"LPT3 = file printed.txt dos", 5, RouteKind::kFile, "printed.txt", true},
      {"LPT3 = file printed out.txt DOS\r", 5, RouteKind::kFile, "printed out.txt", true},
      {"LPT3 = file dos", 5, RouteKind::kFile, "dos", false},  // a file of that name
      {"LPT3 = file printed.txt", 5, RouteKind::kFile, "printed.txt", false},
      {"LPT2 = device /dev/usb/lp0 dos", 2, RouteKind::kDevice, "/dev/usb/lp0", true},
      {"COM1 = device /dev/ttyS0 9600,N,8,1 dos", 3, RouteKind::kDevice, "/dev/ttyS0", true},
      {"LPT1 = queue office dos", 1, RouteKind::kQueue, "office", true},
      {"LPT1 = queue office", 1, RouteKind::kQueue, "office", false},
  };
  for (const Case& c : cases) {
    // The route is copied out, because the table returned by the call is gone once this statement
    // ends.
    const PortRoute r = ParsePortsFile(c.line)[static_cast<std::size_t>(c.port)];
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.target, c.target) << c.line;
    EXPECT_EQ(r.dos, c.dos) << c.line;
  }
  // The format must still be recognised when "dos" follows it.
  EXPECT_TRUE(ParsePortsFile("COM1 = device /dev/ttyS0 4800,E,7,2 dos")[3].serial.given);
  // A UTF-8 editor's mark in front of the first line is no part of it.
  EXPECT_EQ(ParsePortsFile("\xEF\xBB\xBFLPT3 = file caf\xC3\xA9.txt dos\r\n")[5].target, "caf\xC3\xA9.txt");
}

TEST(PortsFile, UnreadableLinesChangeNothing) {
  const char* bad[] = {
      "LPT1 queue office",             // no "="
      "LPT9 = queue office",           // no such port
      "LPT1 = fax office",             // no such kind
      "LPT1 = queue",                  // no target
      "LPT1 = device lp0",             // a device is a full path
      "COM1 = device /dev/ttyS0 9600,X,8,1",
      "COM1 = device /dev/ttyS0 9600,N,8",
      "COM1 = device /dev/ttyS0 9600,N,8,1,1",
      "COM1 = device /dev/ttyS0 1234,N,8,1",
      "LPT3 = file print\x01" "ed.txt",  // a control character (found by fuzzing)
  };
  // Comparing kinds is enough to notice a line wrongly accepted: the default for LPT1 is
  // kDefaultQueue, not kQueue, and LPT3 and COM1 start at kNowhere.
  const PortRoutes defaults = ParsePortsFile("");
  for (const char* line : bad) {
    const PortRoutes r = ParsePortsFile(line);
    for (int p = 0; p < kPortCount; ++p)
      EXPECT_EQ(r[static_cast<std::size_t>(p)].kind, defaults[static_cast<std::size_t>(p)].kind) << line;
  }
}

// The whole name has to match, so "PRNX" yields -1 although it begins with a device name.
TEST(PortsFile, DeviceNamesInEitherCase) {
  EXPECT_EQ(PortOfDeviceName("PRN"), 0);
  EXPECT_EQ(PortOfDeviceName("lpt1"), 1);
  EXPECT_EQ(PortOfDeviceName("COM2"), 4);
  EXPECT_EQ(PortOfDeviceName("LPT3"), 5);
  EXPECT_EQ(PortOfDeviceName("LPT4"), -1);
  EXPECT_EQ(PortOfDeviceName("PRNX"), -1);
}

// Baud rate and parity are stored as codes, which WithSerialSettings turns into 1200 and 'O'. The
// settings are shared by the whole program, so they are reset before and after.
TEST(PortsFile, SerialLinesWithoutAFormatTakeTheSettings) {
  ResetSettingsInForce();
  SettingsInForce().baudRate = 1;  // 1200
  SettingsInForce().parity = 2;    // odd
  SettingsInForce().dataBits = 7;
  SettingsInForce().stopBits = 2;
  const PortRoutes r = ParsePortsFile("COM1 = device /dev/ttyS0\nCOM2 = device /dev/ttyS1 9600,N,8,1\n");
  const PortRoute com1 = WithSerialSettings(r[3], 3);
  EXPECT_TRUE(com1.serial.given);
  EXPECT_EQ(com1.serial.baud, 1200);
  EXPECT_EQ(com1.serial.parity, 'O');
  EXPECT_EQ(com1.serial.dataBits, 7);
  EXPECT_EQ(com1.serial.stopBits, 2);
  EXPECT_EQ(WithSerialSettings(r[4], 4).serial.baud, 9600);  // its own format wins
  ResetSettingsInForce();
}

}  // namespace
}  // namespace kvx
