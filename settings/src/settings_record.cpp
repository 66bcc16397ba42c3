/*
 * Supplies the built-in settings and maps a printer port number to its device name. The record is
 * cleared first and then filled field by field, so a field added later without a line here starts
 * as 0. These values are also what a first save writes, so changing one changes the bytes of new
 * settings files.
 */
#include "settings/settings_record.h"

#include <iterator>

namespace kvx {

namespace {
constexpr std::uint8_t kScanCodeP = 0x19;
constexpr std::uint8_t kCtrlAndLeftShift = 4 | 2;
}  // namespace

SettingsRecord DefaultSettings() {
  SettingsRecord r{};  // every byte not named below, the reserved ones included, is 0
  r.SetVersion(kSettingsVersion);
  r.signature = kSettingsSignature;
  r.lastScreen = 0;
  r.headerName.Set("NONE");
  r.maleLifeTable.Set("MALE");
  r.femaleLifeTable.Set("FEMALE");
  r.colaMonth = 99;
  r.centuryYear = 50;
  r.paymentsPerYear = 12;
  r.interestOnInterest = 0;
  // The codes match the keyword table in settings_words.cpp: 1 is 360, 0 is 365 and 2 is 365/360.
  r.basis = 1;
  r.firstInterestPrepaid = 1;
  r.interestPaid = 0;
  r.balloonAddedOn = 0;
  r.exactMethod = 0;
  r.ruleOf78 = 0;
  r.displayMode = 0;
  r.reserved42[0] = 64;
  r.reserved42[1] = 0;
  r.saveHeaderWithScreen = 0;
  r.commas = 1;
  r.bypassStartScreen = 0;
  r.includeZeroPayments = 0;
  r.reserved48 = 1;
  r.popUpScanCode = kScanCodeP;
  r.popUpShiftMask = kCtrlAndLeftShift;
  r.printerPort = 0;
  r.baudRate = 4;
  r.parity = 0;
  r.dataBits = 8;
  r.stopBits = 1;
  r.ejectAfterPrintScreen = 1;
  r.pauseAfterPage = 0;
  r.pageLength = 66;
  r.leftOffset = 0;
  r.topMargin = 6;
  r.bottomMargin = 6;
  r.useFormfeeds = 1;
  r.printerDrawsBoxes = 0;
  r.printerName.Set("NO PRINTER CODES");
  r.ignorePrinterErrors = 0;
  r.defaultInterestComputation = 0;
  r.defaultLoanMethod = 0;
  return r;
}

const char* PrinterDeviceName(int port) {
  static constexpr const char* kNames[] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "LPT3"};
  // Ports 0 to 5 have names; -1 or 6 gives PRN, the same as 0.
  if (port < 0 || port >= static_cast<int>(std::size(kNames))) return kNames[0];
  return kNames[port];
}

}  // namespace kvx
