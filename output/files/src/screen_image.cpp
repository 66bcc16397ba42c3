/*
 * Copies one screen's state out of the live worksheet into a ScreenImage and puts an image back.
 * Both directions walk the same range of blocks, from FirstBlock to ImageLastBlock, which is
 * worked out from the image and not from the live layout. Installing replaces the cells, the
 * variant, the loan method and the actuarial record; the settings bytes and life table names held
 * in the image are not applied here.
 */
#include "files/screen_image.h"

#include <cstring>

#include <algorithm>

#include "files/packed_line.h"
#include "worksheet/cell_draw.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {
constexpr BlockId kOrigination = 23;
constexpr ColumnId kMethodColumn = 108;
constexpr BlockId kLastOldAmortizationBlock = 14;

// Column 108 is found by its distance from the block's first column. Another screen, or a block
// without lines, gives method 0.
int ImageLoanMethod(const ScreenImage& image) {
  if (image.screen != kRBT) return 0;
  const auto& lines = image.blocks[kOrigination].lines;
  if (lines.empty()) return 0;
  return lines.front().cells[static_cast<size_t>(kMethodColumn - BlockInfo(kOrigination).firstColumn)].choice;
}
}  // namespace

CatalogueLayout ImageLayout(const ScreenImage& image) {
  CatalogueLayout l;
  l.variableRate = image.screen == kPVL && image.variant;
  l.extendedOptions = image.screen == kAMZ && image.variant;
  l.loanMethod = ImageLoanMethod(image);
  return l;
}

BlockId ImageLastBlock(const ScreenImage& image, int version) {
  const BlockId last = LastBlock(image.screen, ImageLayout(image));
  // The extended options had no skip-months block before version 769.
  if (image.screen == kAMZ && version <= kOldLedgerVersion) return std::min(last, kLastOldAmortizationBlock);
  return last;
}

std::array<uint8_t, kSettingsCopyBytes> SettingsCopy(const SettingsRecord& settings) {
  std::array<uint8_t, kSettingsCopyBytes> bytes{};
  std::memcpy(bytes.data(), settings.Bytes() + kSettingsCopyOffset, bytes.size());
  return bytes;
}

ScreenImage CaptureScreenImage(ScreenKind screen) {
  ScreenImage image;
  image.screen = screen;
  image.variant = VariantOn(screen);
  image.settings = SettingsCopy(SettingsInForce());
  const BlockId last = ImageLastBlock(image);
  for (BlockId b = FirstBlock(screen); b <= last; ++b) image.blocks[static_cast<size_t>(b)] = TheCellStore().Block(b);
  image.actuarial = ActuarialInputs(screen);
  image.actuarialTail = true;
  image.maleLifeTable = SettingsInForce().maleLifeTable;
  image.femaleLifeTable = SettingsInForce().femaleLifeTable;
  return image;
}

void InstallScreenImage(const ScreenImage& image) {
  const ScreenKind screen = image.screen;
  DropEntry();
  ClearBlinkingCell();
  SetVariant(screen, image.variant);
  ClearScreenData(screen);
  const BlockId last = ImageLastBlock(image);
  for (BlockId b = FirstBlock(screen); b <= last; ++b)
    TheCellStore().Block(b) = image.blocks[static_cast<size_t>(b)];
  // The cells copied above hold the method as a choice; the layout in force is set from it
  // separately.
  if (screen == kRBT) SetLoanMethod(ImageLayout(image).loanMethod);
  if (CarriesActuarialRecord(screen)) {
    // Without the names the file had no last date either: the screen keeps its own.
    ActuarialRecord& kept = ActuarialInputs(screen);
    // Without the tail just the head bytes are overwritten, so the rest of the live record
    // survives.
    const int n = image.actuarialTail ? kActuarialBytes : kActuarialHeadBytes;
    std::copy_n(image.actuarial.bytes.begin(), n, kept.bytes.begin());
  }
}

}  // namespace kvx
