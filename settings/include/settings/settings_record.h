// The record of every preference, byte for byte the image of SETTINGS.% (798 bytes,
// little-endian). Every member is a byte or an array of bytes, so the struct has no padding
// and its object representation is the file: the static_asserts below pin every offset,
// because the separate quietlpt utility and older files rely on them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "settings/pascal_string.h"

namespace kvx {

inline constexpr std::size_t kSettingsSize = 798;
// The layout of this record: high byte 3, low byte 28 (also shown as the version text).
inline constexpr int kSettingsVersion = 796;
inline constexpr char kSettingsSignature = '%';
inline constexpr char kIgnorePrinterErrors = 'Y';
inline constexpr char kCheckPrinterErrors = 'N';

using NameString = PString<8>;
using PathString = PString<80>;
using CodeString = PString<80>;

struct SettingsRecord {
  std::uint8_t version[2];               // 0: low byte, high byte
  char signature;                        // 2: '%'
  std::uint8_t lastScreen;               // 3: ScreenKind 1..6, 0 = none
  NameString headerName;                 // 4: "NONE" = no header
  NameString maleLifeTable;              // 13
  NameString femaleLifeTable;            // 22
  std::uint8_t colaMonth;                // 31: 1..12; 99 = ANN, 98 = CNT
  std::uint8_t centuryYear;              // 32: two-digit years below it are 20xx
  std::uint8_t paymentsPerYear;          // 33: 1..52; 64 = daily; bit 7 = Canadian
  std::uint8_t interestOnInterest;       // 34: 0 = actuarial, 1 = US rule
  std::uint8_t basis;                    // 35: 0 = 365, 1 = 360, 2 = 365/360
  std::uint8_t firstInterestPrepaid;     // 36: flag
  std::uint8_t interestPaid;             // 37: 0 = arrears, 1 = advance
  std::uint8_t balloonAddedOn;           // 38: 0 = stated balloon includes the payment
  std::uint8_t exactMethod;              // 39: flag
  std::uint8_t ruleOf78;                 // 40: flag
  std::uint8_t displayMode;              // 41: 0 = DEF, 1 = COL, 2 = B&W
  std::uint8_t reserved42[2];            // 42
  std::uint8_t saveHeaderWithScreen;     // 44: flag
  std::uint8_t commas;                   // 45: flag
  std::uint8_t bypassStartScreen;        // 46: flag
  std::uint8_t includeZeroPayments;      // 47: flag
  std::uint8_t reserved48;               // 48
  std::uint8_t reserved49;               // 49
  std::uint8_t popUpScanCode;            // 50: scan code of the pop-up letter
  std::uint8_t popUpShiftMask;           // 51: 8 Alt, 4 Ctrl, 2 Left Shift, 1 Right Shift
  PathString sparePath;                  // 52
  std::uint8_t printerPort;              // 133: 0 PRN, 1 LPT1, 2 LPT2, 3 COM1, 4 COM2, 5 LPT3
  std::uint8_t baudRate;                 // 134: 0 300, 1 1200, 2 2400, 3 4800, 4 9600
  std::uint8_t parity;                   // 135: 0 N, 1 E, 2 O
  std::uint8_t dataBits;                 // 136: 7 or 8
  std::uint8_t stopBits;                 // 137: 1 or 2
  std::uint8_t reserved138[4];           // 138
  std::uint8_t ejectAfterPrintScreen;    // 142: flag
  std::uint8_t pauseAfterPage;           // 143: flag
  std::uint8_t pageLength;               // 144: lines including margins; 0 = no breaks
  std::uint8_t leftOffset;               // 145
  std::uint8_t topMargin;                // 146
  std::uint8_t bottomMargin;             // 147
  std::uint8_t useFormfeeds;             // 148: flag
  std::uint8_t printerDrawsBoxes;        // 149: flag
  CodeString initCodes;                  // 150
  CodeString emphasisOnCodes;            // 231
  CodeString emphasisOffCodes;           // 312
  CodeString resetCodes;                 // 393
  PString<40> printerName;               // 474
  std::uint8_t ignorePrinterErrors;      // 515: 'Y' = ports taken as present, errors ignored
  std::uint8_t defaultInterestComputation;  // 516: 0 compound, 1 simple
  std::uint8_t defaultLoanMethod;        // 517: 0..7
  std::uint8_t reserved518[37];          // 518
  PathString networkPath;                // 555: in the file, the support directory; while
                                         // the program runs, the settings directory
  PathString wordProcessorPath;          // 636
  PathString spreadsheetPath;            // 717

  int Version() const { return version[0] | (version[1] << 8); }
  void SetVersion(int v) {
    version[0] = static_cast<std::uint8_t>(v & 0xFF);
    version[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(this); }
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(this); }
};

static_assert(sizeof(SettingsRecord) == kSettingsSize);
static_assert(alignof(SettingsRecord) == 1);
static_assert(offsetof(SettingsRecord, signature) == 2);
static_assert(offsetof(SettingsRecord, lastScreen) == 3);
static_assert(offsetof(SettingsRecord, headerName) == 4);
static_assert(offsetof(SettingsRecord, maleLifeTable) == 13);
static_assert(offsetof(SettingsRecord, femaleLifeTable) == 22);
static_assert(offsetof(SettingsRecord, colaMonth) == 31);
static_assert(offsetof(SettingsRecord, centuryYear) == 32);
static_assert(offsetof(SettingsRecord, paymentsPerYear) == 33);
static_assert(offsetof(SettingsRecord, interestOnInterest) == 34);
static_assert(offsetof(SettingsRecord, basis) == 35);
static_assert(offsetof(SettingsRecord, firstInterestPrepaid) == 36);
static_assert(offsetof(SettingsRecord, interestPaid) == 37);
static_assert(offsetof(SettingsRecord, balloonAddedOn) == 38);
static_assert(offsetof(SettingsRecord, exactMethod) == 39);
static_assert(offsetof(SettingsRecord, ruleOf78) == 40);
static_assert(offsetof(SettingsRecord, displayMode) == 41);
static_assert(offsetof(SettingsRecord, reserved42) == 42);
static_assert(offsetof(SettingsRecord, saveHeaderWithScreen) == 44);
static_assert(offsetof(SettingsRecord, commas) == 45);
static_assert(offsetof(SettingsRecord, bypassStartScreen) == 46);
static_assert(offsetof(SettingsRecord, includeZeroPayments) == 47);
static_assert(offsetof(SettingsRecord, reserved48) == 48);
static_assert(offsetof(SettingsRecord, reserved49) == 49);
static_assert(offsetof(SettingsRecord, popUpScanCode) == 50);
static_assert(offsetof(SettingsRecord, popUpShiftMask) == 51);
static_assert(offsetof(SettingsRecord, sparePath) == 52);
static_assert(offsetof(SettingsRecord, printerPort) == 133);
static_assert(offsetof(SettingsRecord, baudRate) == 134);
static_assert(offsetof(SettingsRecord, parity) == 135);
static_assert(offsetof(SettingsRecord, dataBits) == 136);
static_assert(offsetof(SettingsRecord, stopBits) == 137);
static_assert(offsetof(SettingsRecord, reserved138) == 138);
static_assert(offsetof(SettingsRecord, ejectAfterPrintScreen) == 142);
static_assert(offsetof(SettingsRecord, pauseAfterPage) == 143);
static_assert(offsetof(SettingsRecord, pageLength) == 144);
static_assert(offsetof(SettingsRecord, leftOffset) == 145);
static_assert(offsetof(SettingsRecord, topMargin) == 146);
static_assert(offsetof(SettingsRecord, bottomMargin) == 147);
static_assert(offsetof(SettingsRecord, useFormfeeds) == 148);
static_assert(offsetof(SettingsRecord, printerDrawsBoxes) == 149);
static_assert(offsetof(SettingsRecord, initCodes) == 150);
static_assert(offsetof(SettingsRecord, emphasisOnCodes) == 231);
static_assert(offsetof(SettingsRecord, emphasisOffCodes) == 312);
static_assert(offsetof(SettingsRecord, resetCodes) == 393);
static_assert(offsetof(SettingsRecord, printerName) == 474);
static_assert(offsetof(SettingsRecord, ignorePrinterErrors) == 515);
static_assert(offsetof(SettingsRecord, defaultInterestComputation) == 516);
static_assert(offsetof(SettingsRecord, defaultLoanMethod) == 517);
static_assert(offsetof(SettingsRecord, reserved518) == 518);
static_assert(offsetof(SettingsRecord, networkPath) == 555);
static_assert(offsetof(SettingsRecord, wordProcessorPath) == 636);
static_assert(offsetof(SettingsRecord, spreadsheetPath) == 717);

// The built-in settings, in force whenever no usable file was read.
SettingsRecord DefaultSettings();

// The printer device name of a port value ("PRN" for a value out of range).
const char* PrinterDeviceName(int port);

}  // namespace kvx
