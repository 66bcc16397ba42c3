// The fixed facts of the data-screen file layout and the messages its readers give.
//
// Binary entry (version 512 or more), little-endian:
//   0   2  version of the program that wrote it
//   2   1  signature "%"
//   3   1  variant (present value variable rates, amortization extended options)
//   4  10  computational settings: a copy of settings offsets 31 to 40
//   14 24  block table: BlockId, scroll offset, line count for each block of the screen
//   38     the lines of each block in the same order (packed_line.h)
//          PVL and INV: the actuarial record (actuarial_record.h) and the two life-table
//          names (9 + 9 bytes)
//          the end byte 0xFE
// In a multi-entry file each entry is followed by CR LF, so that every entry starts on a
// line of its own and a load that skips the rest of the end byte's line lands on the next.
#pragma once
#include <cstdint>
#include <string_view>

#include "settings/settings_record.h"

namespace kvx {

inline constexpr int kScreenFileVersion = kSettingsVersion;  // 796
inline constexpr int kFirstBinaryVersion = 512;   // below: the old text layout
inline constexpr int kOldSettingsFromCentury = 260;  // old text: settings bytes from offset 32
inline constexpr uint8_t kScreenFileSignature = '%';
inline constexpr uint8_t kEntryEnd = 0xFE;
inline constexpr uint8_t kCtrlZ = 0x1A;

inline constexpr int kSettingsCopyOffset = 31;  // settings offsets 31..40 travel with a file
inline constexpr int kSettingsCopyBytes = 10;
inline constexpr int kHeadBytes = 14;
inline constexpr int kBlockTableBytes = 24;
inline constexpr int kLinesOffset = kHeadBytes + kBlockTableBytes;  // 38
inline constexpr int kLifeTableNameBytes = 9;
// An offset load reads this much from the offset to find the entry's start.
inline constexpr int kEntrySearchBytes = 1500;
inline constexpr int kMinScreenFileBytes = 6;

// The examples module keeps the user's screen in this file; loading it never asks about
// computational defaults.
inline constexpr std::string_view kExamplesBackupMark = "B4XMPL.";

inline constexpr std::string_view kCannotReadText = "Cannot read data screen file. ";
inline constexpr std::string_view kNotKalvixText = "Not a Kalvix data file.";
inline constexpr std::string_view kNoMemoryText = "Insufficient memory to load data file.";
inline constexpr std::string_view kReadErrorText = "Error reading file.";
inline constexpr std::string_view kOldReadErrorText = "Error reading saved data screen file. ";
inline constexpr std::string_view kInvalidDirectoryText =
    "You have specified an invalid directory within Settings/Directories. ";
inline constexpr std::string_view kTooManyFilesOpenText =
    "Cannot open file.  Please add a line to your CONFIG.SYS that says FILES=20. ";
inline constexpr std::string_view kNotSavedText = "Error:  Data not saved to disk.";
inline constexpr std::string_view kLoadDefaultsText =
    "Load relevant computational defaults with data file [Y/N] ? ";

}  // namespace kvx
