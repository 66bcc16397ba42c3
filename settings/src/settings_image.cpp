/*
 * Converts between the bytes of a settings file and the record in memory. Reading checks size and
 * signature, lays the file's bytes over the built-in settings according to its version, then
 * repairs each field that holds an impossible value. Fields an older layout lacks thus keep their
 * defaults. Writing has a single layout, the record's own bytes with the unused ends of strings
 * cleared.
 */
#include "settings/settings_image.h"

#include <algorithm>
#include <cstring>

#include "settings/text_check.h"

namespace kvx {

namespace {

// Version words hold the major number in the high byte: 512 is 2.00 and 261 is 1.05.
constexpr int kFirstCurrentVersion = 512;
constexpr int kFirstOlderVersion = 261;
constexpr int kLastScreenKind = 6;

// Copies the next count bytes of the file (fewer at its end) to offset in the record.
class LayoutReader {
 public:
  LayoutReader(std::span<const std::uint8_t> image, SettingsRecord& record)
      : image_(image), record_(record) {}
  // Successive calls consume the file in sequence while the caller chooses where each piece lands;
  // record bytes that are skipped keep their defaults. The offset must not exceed kSettingsSize,
  // or the unsigned subtraction wraps and the limit is lost.
  void Fill(std::size_t offset, std::size_t count) {
    std::size_t available = image_.size() > next_ ? image_.size() - next_ : 0;
    count = std::min({count, available, kSettingsSize - offset});
    std::memcpy(record_.Bytes() + offset, image_.data() + next_, count);
    next_ += count;
  }

 private:
  std::span<const std::uint8_t> image_;
  SettingsRecord& record_;
  std::size_t next_ = 3;  // the version word and the signature are not part of the copy
};

struct ByteRange {
  std::uint8_t SettingsRecord::*field;
  std::uint8_t low, high;
};

// Fields with a closed set of values, as ranges; a value outside would index past the
// tables of words and constants that later read them.
constexpr ByteRange kRanges[] = {
    {&SettingsRecord::lastScreen, 0, kLastScreenKind},
    {&SettingsRecord::centuryYear, 0, 99},
    {&SettingsRecord::interestOnInterest, 0, 1},
    {&SettingsRecord::basis, 0, 2},
    {&SettingsRecord::firstInterestPrepaid, 0, 1},
    {&SettingsRecord::interestPaid, 0, 1},
    {&SettingsRecord::balloonAddedOn, 0, 1},
    {&SettingsRecord::exactMethod, 0, 1},
    {&SettingsRecord::ruleOf78, 0, 1},
    {&SettingsRecord::displayMode, 0, 2},
    {&SettingsRecord::saveHeaderWithScreen, 0, 1},
    {&SettingsRecord::commas, 0, 1},
    {&SettingsRecord::bypassStartScreen, 0, 1},
    {&SettingsRecord::includeZeroPayments, 0, 1},
    {&SettingsRecord::printerPort, 0, 5},
    {&SettingsRecord::baudRate, 0, 4},
    {&SettingsRecord::parity, 0, 2},
    {&SettingsRecord::dataBits, 7, 8},
    {&SettingsRecord::stopBits, 1, 2},
    {&SettingsRecord::ejectAfterPrintScreen, 0, 1},
    {&SettingsRecord::pauseAfterPage, 0, 1},
    {&SettingsRecord::useFormfeeds, 0, 1},
    {&SettingsRecord::printerDrawsBoxes, 0, 1},
    {&SettingsRecord::defaultInterestComputation, 0, 1},
    {&SettingsRecord::defaultLoanMethod, 0, 7},
};

// Every string of the record, by kind (the printer's name is the one other).
constexpr NameString SettingsRecord::*kNameFields[] = {
    &SettingsRecord::headerName, &SettingsRecord::maleLifeTable,
    &SettingsRecord::femaleLifeTable};
// A string field missing from these lists would be neither checked on reading nor cleared behind
// its end on writing.
constexpr PathString SettingsRecord::*kPathFields[] = {
    &SettingsRecord::sparePath, &SettingsRecord::networkPath,
    &SettingsRecord::wordProcessorPath, &SettingsRecord::spreadsheetPath};
constexpr CodeString SettingsRecord::*kCodeFields[] = {
    &SettingsRecord::initCodes, &SettingsRecord::emphasisOnCodes,
    &SettingsRecord::emphasisOffCodes, &SettingsRecord::resetCodes};

// 12 passes, and so does 140 (128 + 12); 0 and 5 do not.
bool ValidPaymentsPerYear(std::uint8_t v) {
  if (v >= 128) return true;  // Canadian: bit 7, whatever the rest
  for (int allowed : {1, 2, 3, 4, 6, 12, 24, 26, 52, 64}) {
    if (v == allowed) return true;
  }
  return false;
}

bool ValidColaMonth(std::uint8_t v) { return (v >= 1 && v <= 12) || v == 98 || v == 99; }

// Answers true when the field was replaced, which the caller adds up as 1. A field that is kept
// has the bytes behind its text zeroed, so leftovers from the file don't stay in the record.
template <std::size_t N>
bool RepairText(PString<N>& field, const PString<N>& builtIn, bool valid) {
  if (field.LengthValid() && valid) {
    field.ZeroTail();
    return false;
  }
  field = builtIn;
  return true;
}

// The length is tested before View, so that no text is taken from a field whose length is invalid.
template <std::size_t N>
bool RepairName(PString<N>& field, const PString<N>& builtIn) {
  return RepairText(field, builtIn,
                    field.LengthValid() && CheckBareName(field.View(), N) == TextCheck::kOk);
}

template <std::size_t N>
bool RepairPath(PString<N>& field, const PString<N>& builtIn) {
  return RepairText(field, builtIn,
                    field.LengthValid() && CheckPathText(field.View()) == TextCheck::kOk);
}

}  // namespace

// Each bad field falls back alone and the rest of the user's settings survive. Answers how many
// fields were replaced.
int RepairSettings(SettingsRecord& r) {
  const SettingsRecord d = DefaultSettings();
  int repaired = 0;
  for (const ByteRange& range : kRanges) {
    std::uint8_t& v = r.*range.field;
    if (v < range.low || v > range.high) {
      v = d.*range.field;  // for the last screen: none
      ++repaired;
    }
  }
  if (!ValidPaymentsPerYear(r.paymentsPerYear)) {
    r.paymentsPerYear = d.paymentsPerYear;
    ++repaired;
  }
  if (!ValidColaMonth(r.colaMonth)) {
    r.colaMonth = d.colaMonth;
    ++repaired;
  }
  for (auto field : kNameFields) repaired += RepairName(r.*field, d.*field);
  for (auto field : kPathFields) repaired += RepairPath(r.*field, d.*field);
  // Printer codes and the printer's name are texts, not paths: only their length matters.
  for (auto field : kCodeFields) repaired += RepairText(r.*field, d.*field, true);
  repaired += RepairText(r.printerName, d.printerName, true);
  return repaired;
}

// The record is assigned only on success; after a refusal the caller's record is unchanged.
SettingsImageResult ReadSettingsImage(std::span<const std::uint8_t> image,
                                      SettingsRecord& record) {
  if (image.size() != kSettingsSize && image.size() != kSettingsSize - 1) {
    return SettingsImageResult::kWrongSize;
  }
  if (image[2] != static_cast<std::uint8_t>(kSettingsSignature)) {
    return SettingsImageResult::kBadSignature;
  }
  // The low byte comes first: 28 and 3 give 28 + 3 * 256 = 796.
  const int version = image[0] | (image[1] << 8);
  SettingsRecord r = DefaultSettings();
  LayoutReader layout(image, r);
  if (version >= kFirstCurrentVersion) {
    // The file matches the record byte for byte. When it is one byte short, Fill copies one less
    // and the default stays.
    layout.Fill(3, 795);
  } else if (version >= kFirstOlderVersion) {
    // File bytes 3-12 stay in place, 13-21 go to 31-39 and those from 22 on go to 41 and up.
    // Record bytes 13-30 and 40 aren't in this layout and keep their defaults.
    layout.Fill(3, 10);
    layout.Fill(31, 9);
    layout.Fill(41, 718);
  } else {
    // Here file bytes 13-495 go to 32-514; record bytes 13-31 and those from 515 on keep their
    // defaults.
    layout.Fill(3, 10);
    layout.Fill(32, 483);
  }
  // Must come after the copying, since any byte from the file may be out of range.
  RepairSettings(r);
  record = r;
  return SettingsImageResult::kRead;
}

// Values are written as they stand, without repair. A record that was read has the version word
// and signature of the built-in settings, not the file's, so an older file is saved in the current
// layout.
std::array<std::uint8_t, kSettingsSize> SettingsImage(const SettingsRecord& record) {
  SettingsRecord r = record;
  for (auto field : kNameFields) (r.*field).ZeroTail();
  for (auto field : kPathFields) (r.*field).ZeroTail();
  for (auto field : kCodeFields) (r.*field).ZeroTail();
  r.printerName.ZeroTail();
  std::array<std::uint8_t, kSettingsSize> bytes;
  std::memcpy(bytes.data(), r.Bytes(), kSettingsSize);
  return bytes;
}

}  // namespace kvx

