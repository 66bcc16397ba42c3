// Golden snapshots of the amortization screen: the empty screen and a solved loan, in
// colour and in monochrome. Each golden file holds the 25 rows as UTF-8 text, then the
// attribute of every cell as two hex digits. KVX_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "amz_screen_fixture.h"
#include "console/cp437.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

// Three bytes are enough, as code page 437 has no character above U+FFFF. The double line U+2550
// becomes E2 95 90.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string Snapshot(const CellBuffer& b) {
  std::ostringstream out;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) out << Utf8(Cp437ToUnicode(b.Get(r, c).ch));
    out << '\n';
  }
  out << "attributes:\n";
  // Two digits and the terminating zero.
  char hex[3];
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      std::snprintf(hex, sizeof hex, "%02X", b.Get(r, c).attr);
      out << hex;
    }
    out << '\n';
  }
  return out.str();
}

// Without KVX_SOURCE_DIR the path is relative to the working directory, so the tests must then be
// run from the source root.
std::string GoldenPath(const std::string& name) {
  const char* source = std::getenv("KVX_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/loans/tests/golden/" + name;
}

// In update mode the snapshot is written and nothing is compared, so a run that rewrites the files
// says nothing about whether the screen was right.
void ExpectGolden(const CellBuffer& b, const std::string& name) {
  const std::string shot = Snapshot(b);
  const std::string path = GoldenPath(name);
  if (const char* update = std::getenv("KVX_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
    // Binary here and in the read below, so that line ends are not translated and the bytes
    // compare the same on every platform.
    std::ofstream(path, std::ios::binary) << shot;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // A failed ASSERT leaves only this helper; the calling test goes on to its next snapshot.
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(shot, golden.str()) << name;
}

class AmzScreenTest : public AmzScreenFixture {
 protected:
  // Types the loan and calculates once all its fields are in. The payment to expect is 243,400 x i
  // / (1 - (1 + i)^-348) at i = 0.0525 / 12 = 0.004375, which is 1,363.29.
  void SolveLoan() {
    Type(50, "243400");
    Type(51, "1/15/26");
    Type(52, "5.25");
    Type(53, "2/15/26");
    Type(54, "348");
    Type(58, "1");
    Command(kScreenCalculate);
    ASSERT_TRUE(reporter_.messages.empty());
  }
};

TEST_F(AmzScreenTest, EmptyScreenMatchesGolden) {
  // Monochrome comes last, so the checks after the loop read the monochrome screen.
  for (bool colour : {true, false}) {
    Paint(colour);
    ExpectGolden(console_.Buffer(), colour ? "amz_empty_colour.txt" : "amz_empty_mono.txt");
  }
  // The fixed parts the sibling screens share.
  const CellBuffer& b = console_.Buffer();
  EXPECT_EQ(b.RowText(1, 60, 78), "AMORTIZATION SCREEN");
  EXPECT_EQ(b.RowText(3, 23, 30), "  Loan  ");
  EXPECT_NE(b.RowText(20).find("Check payoff balance here:"), std::string::npos);
  EXPECT_EQ(b.RowText(25, 1, 13), "  Settings:  ");
}

TEST_F(AmzScreenTest, SolvedScreenMatchesGolden) {
  SolveLoan();
  // The loan is solved once and painted twice, so both snapshots show the same figures and differ
  // by display alone.
  for (bool colour : {true, false}) {
    Paint(colour);
    ExpectGolden(console_.Buffer(), colour ? "amz_solved_colour.txt" : "amz_solved_mono.txt");
  }
  const CellBuffer& b = console_.Buffer();
  EXPECT_EQ(b.RowText(6, 57, 66), "  1,363.29");
  // Read from the monochrome painting, the last one made: 0x70 is black on light grey, reverse
  // video.
  EXPECT_EQ(b.Get(6, 57).attr, 0x70);
}

TEST_F(AmzScreenTest, RateLabelFollowsTheCompounding) {
  struct Case {
    uint8_t code;
    const char* label;
  };
  // Each label fills all eight columns, 23 to 30, blanks included, so a shorter label that left
  // part of the one before it on screen would fail.
  for (const Case& c : {Case{12, "  Loan  "}, Case{64, "  Daily "}, Case{130, "Canadian"}}) {
    SettingsInForce().paymentsPerYear = c.code;
    Paint(true);
    EXPECT_EQ(console_.Buffer().RowText(3, 23, 30), c.label);
  }
}

}  // namespace
}  // namespace kvx
