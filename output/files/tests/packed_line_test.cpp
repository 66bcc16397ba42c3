#include "files/packed_line.h"

#include <gtest/gtest.h>

#include "files/screen_file_format.h"
#include "worksheet/cell_access.h"

namespace kvx {
namespace {

struct SizeCase {
  BlockId block;
  bool variableRate;
  int version;
  int size;
};

// The packed line sizes of the file layout, block by block.
const SizeCase kSizes[] = {
    {1, false, 796, 21},  {2, false, 796, 37},  {3, false, 796, 28}, {3, true, 796, 14},
    {4, true, 796, 14},   {5, false, 796, 70},  {7, false, 796, 67}, {8, false, 796, 54},
    {9, false, 796, 11},  {10, false, 796, 24}, {11, false, 796, 11}, {12, false, 796, 19},
    {13, false, 796, 4},  {14, false, 796, 7},  {15, false, 796, 17}, {16, false, 796, 15},
    {17, false, 796, 25}, {18, false, 796, 15}, {19, false, 796, 25}, {20, false, 796, 20},
    {23, false, 796, 29}, {24, false, 796, 55}, {24, false, 768, 48}, {24, false, 769, 55},
};

TEST(PackedLine, SizesFollowTheLayoutTable) {
  for (const SizeCase& c : kSizes) {
    EXPECT_EQ(PackedLineSize(c.block, c.variableRate, c.version), c.size) << "block " << c.block;
    // The columns fit, and leave room for the line mark where a block has one.
    const CatalogueLayout layout{c.variableRate, true, 0};
    const int mark = BlockInfo(c.block, layout).lineMark ? 1 : 0;
    if (c.version > kOldLedgerVersion) {
      EXPECT_LE(PackedColumnBytes(c.block, layout) + mark, c.size) << "block " << c.block;
    }
  }
  // Where the table has no filler the columns fill the line exactly.
  for (BlockId b : {8, 9, 11, 13, 14, 15, 20})
    EXPECT_EQ(PackedColumnBytes(b, CatalogueLayout{false, true, 0}), PackedLineSize(b, false, 796)) << b;
}

TEST(PackedLine, PresentValueLineIsByteExact) {
  // Block 1: date, amount, value; the line mark closes the 21 bytes.
  LineRecord line;
  line.cells[0].state = CellState::kInput;
  line.cells[0].date = MakeDate(2026, 1, 5);
  line.cells[1].state = CellState::kInput;
  line.cells[1].number = 1234.5;
  EmptyCell(line.cells[2]);
  line.mark = 1;
  uint8_t out[kMaxPackedLine];
  ASSERT_TRUE(PackLine(1, {}, line, out));
  const uint8_t want[21] = {3, 5, 1, 126,  3, 0x8B, 0, 0, 0, 0x50, 0x1A,
                            0, 0x8E, 0, 0, 0, 0xE0, 0x8A, 0, 0, 1};
  EXPECT_EQ(std::vector<uint8_t>(out, out + 21), std::vector<uint8_t>(want, want + 21));
}

TEST(PackedLine, RateSlotKeepsItsPerYearByteAndSkipsItsOtherColumns) {
  // Block 7: date 4, principal 7, the rate slot of 44-45 once with its byte 8, then 46-49.
  LineRecord line;
  line.cells[2].state = static_cast<CellState>(3);  // typed as the Loan Rate form
  line.cells[2].number = 0.075;
  line.cells[2].perYear = 12;
  uint8_t out[kMaxPackedLine];
  ASSERT_TRUE(PackLine(7, {}, line, out));
  EXPECT_EQ(out[11], 3);
  EXPECT_EQ(out[18], 12);
  EXPECT_EQ(out[19], 0);  // column 46's state byte follows at once
  LineRecord back;
  ASSERT_TRUE(UnpackLine(7, {}, false, out, back));
  EXPECT_EQ(back.cells[2].perYear, 12);
  EXPECT_EQ(static_cast<int>(back.cells[2].state), 3);
}

TEST(PackedLine, RefusesAValueNoRealCanHold) {
  LineRecord line;
  line.cells[1].number = 1e300;
  uint8_t out[kMaxPackedLine];
  EXPECT_FALSE(PackLine(1, {}, line, out));
}

TEST(PackedLine, DamagedBytesAreRefused) {
  LineRecord good;
  good.cells[0].state = CellState::kInput;
  good.cells[0].date = MakeDate(2026, 1, 5);
  uint8_t base[kMaxPackedLine];
  ASSERT_TRUE(PackLine(16, {}, good, base));  // INV single deposit: date, amount, dollars
  struct Damage {
    int at;
    uint8_t value;
    const char* what;
  };
  const Damage damages[] = {{0, 5, "state above 4"},
                            {0, 4, "a third rate form on a date"},
                            {2, 13, "month 13"},
                            {1, 0, "day 0"},
                            {12, 2, "a dollars choice without a word"}};
  for (const Damage& d : damages) {
    uint8_t bytes[kMaxPackedLine];
    std::copy(base, base + kMaxPackedLine, bytes);
    bytes[d.at] = d.value;
    LineRecord back;
    EXPECT_FALSE(UnpackLine(16, {}, false, bytes, back)) << d.what;
  }
  uint8_t text[kMaxPackedLine] = {};
  text[1] = 16;  // block 15: a text of 16 characters
  LineRecord back;
  EXPECT_FALSE(UnpackLine(15, {}, false, text, back));
}

}  // namespace
}  // namespace kvx
