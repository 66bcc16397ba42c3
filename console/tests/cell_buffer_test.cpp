/*
 * Checks that the cell buffer clips at its 25 by 80 edges, restores saved regions, and marks a
 * cell dirty when its content really changes; rows and columns count from 1.
 */
#include "console/cell_buffer.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(CellBuffer, WritesOutsideTheScreenAreClipped) {
  CellBuffer b;
  b.PutText(3, 78, "ABCDE", 0x1F);  // only ABC fit
  EXPECT_EQ(b.RowText(3, 78, 80), "ABC");
  EXPECT_EQ(b.RowText(4, 1, 2), "  ");  // nothing wrapped onto the next row
  b.Put(0, 5, 'X', 0x4F);
  b.Put(26, 5, 'X', 0x4F);
  // Clipping leaves the corner (1,1) to (2,2), so (3,3) keeps the default blank.
  b.Fill(-3, -3, 2, 2, '#', 0x70);
  EXPECT_EQ(b.Get(1, 1), (ScreenCell{'#', 0x70}));
  EXPECT_EQ(b.Get(3, 3), (ScreenCell{' ', 0x07}));
}

TEST(CellBuffer, ASavedRegionComesBackExactlyOverWhatCoveredIt) {
  CellBuffer b;
  b.PutText(12, 29, " Exit to DOS (Y/N) ? ", 0x1E);
  SavedRegion under = b.Save(11, 28, 14, 52);
  b.Fill(11, 28, 14, 52, ' ', 0x70);
  b.Restore(under);
  EXPECT_EQ(b.RowText(12, 29, 49), " Exit to DOS (Y/N) ? ");
  EXPECT_EQ(b.Get(12, 29).attr, 0x1E);
  EXPECT_EQ(b.Get(11, 28).attr, 0x07);
}

TEST(CellBuffer, TheScreenImageRoundTripsAndOnlyRealChangesAreDirty) {
  CellBuffer b;
  b.PutText(25, 1, "message", 0x4F);
  const auto image = b.Image();
  // Two bytes a cell, character then attribute: row 25, column 1 starts at 24 * 80 * 2 = 3840.
  EXPECT_EQ(image[(24 * 80) * 2], 'm');
  EXPECT_EQ(image[(24 * 80) * 2 + 1], 0x4F);
  CellBuffer other;
  other.SetImage(image);
  EXPECT_EQ(other.Image(), image);

  b.ClearDirty();
  b.Put(25, 1, 'm', 0x4F);  // the same again
  EXPECT_FALSE(b.AnyDirty());
  b.PutAttr(25, 1, 0x70);
  EXPECT_TRUE(b.Dirty(25, 1));
  EXPECT_FALSE(b.Dirty(25, 2));
}

}  // namespace
}  // namespace kvx
