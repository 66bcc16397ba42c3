// Everything a data-screen file holds for one screen, apart from the live worksheet: the
// lines and scroll offsets of the screen's blocks in the saved variant, the variant, the
// computational settings, and for PVL and INV the actuarial record and the life-table
// names. A save captures it from the worksheet; a load reads and checks a whole entry into
// a fresh image and only then installs it, so a damaged file never touches the worksheet.
#pragma once
#include <array>
#include <cstdint>

#include "files/actuarial_record.h"
#include "files/screen_file_format.h"
#include "settings/settings_record.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"

namespace kvx {

struct ScreenImage {
  ScreenKind screen = kNoScreen;
  bool variant = false;
  std::array<uint8_t, kSettingsCopyBytes> settings{};  // settings offsets 31..40
  std::array<BlockLines, kBlockCount + 1> blocks;      // by BlockId; only the screen's used
  ActuarialRecord actuarial = EmptyActuarialRecord();
  bool actuarialTail = false;  // the last date and the life-table names were in the file
  NameString maleLifeTable{};
  NameString femaleLifeTable{};
};

// The layout the image's blocks are laid out in (its variant; the loan method of its
// origination line for the arbitrary loan screen).
CatalogueLayout ImageLayout(const ScreenImage& image);
BlockId ImageLastBlock(const ScreenImage& image, int version = kScreenFileVersion);

// The screen's data as the worksheet holds them now, with the settings in force.
ScreenImage CaptureScreenImage(ScreenKind screen);

// Clears the screen's data and puts the image's in their place: the variant, every
// block's lines and offset, the loan method of the arbitrary loan screen, the actuarial
// record. The settings and the flags are the caller's.
void InstallScreenImage(const ScreenImage& image);

// The bytes of a settings record that a file carries, and back.
std::array<uint8_t, kSettingsCopyBytes> SettingsCopy(const SettingsRecord& settings);

}  // namespace kvx
