/*
 * Checks which template files are accepted and what is taken from them. The templates in the build
 * directory are walked record by record and compared with what ReadWk1Template returns, and
 * worksheets built in memory probe the size and form that Wk1TemplateHead asks for. The remaining
 * tests put templates into the fixture's directory, to see a failed start reported and a name
 * matched in another case. SetSupportDirectory has to run before WriteScreenWk1, which is given no
 * template directory of its own.
 */
#include "wk1/wk1_template.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "wk1/wk1_screen_layout.h"
#include "wk1/wk1_writer.h"
#include "wk1_fixture.h"

namespace kvx {
namespace {

using Wk1Template_ = Wk1Fixture;

constexpr ScreenKind kScreens[] = {kPVL, kCHR, kMTG, kAMZ, kINV, kRBT};

// A well-formed worksheet of exactly `size` bytes: BOF, range, one label padded to fit, EOF.
Wk1Bytes WorksheetOfSize(size_t size) {
  Wk1Bytes b;
  AppendWk1Bof(b);
  AppendWk1Range(b, 0, 0, 15, 4095);
  // Counts all but the label's text. The subtraction below is unsigned, so a size smaller than
  // this would wrap round to a huge text length.
  const size_t fixed = b.size() + kWk1HeadBytes + kWk1LabelOverhead + kWk1EofBytes;
  AppendWk1Label(b, kWk1ProtectedLabel, 0, 0, kWk1LeftAligned, std::string(size - fixed, 'x'));
  AppendWk1Eof(b);
  return b;
}

TEST_F(Wk1Template_, ShippedTemplatesAreWorksheetsWithRoomForLongSchedules) {
  for (ScreenKind s : kScreens) {
    const std::string name = Wk1TemplateName(s);
    const std::vector<uint8_t> file = ReadFileBytes(std::string(KVX_SUPPORT_BUILD_DIR) + "/" + name);
    const Wk1Walk walk = WalkWk1(file);
    ASSERT_TRUE(walk.ok) << name << ": " << walk.fault;
    EXPECT_GE(file.size(), kShortestWk1Template) << name;
    EXPECT_EQ(walk.version, kWk1Version) << name;
    // The screen's cells, a heading and 999 payments with a subtotal after each of them.
    EXPECT_GE(walk.range.lastRow, 40 + 3 * 999) << name;
    EXPECT_GE(walk.range.lastColumn, 10) << name;
    const std::optional<Wk1Template> t = ReadWk1Template(KVX_SUPPORT_BUILD_DIR, s);
    ASSERT_TRUE(t.has_value()) << name;
    // The head is the file without its last 4 bytes, the EOF record, so that cells can be appended
    // and a new EOF written after them.
    EXPECT_EQ(t->head, Wk1Bytes(file.begin(), file.end() - 4)) << name;
    EXPECT_EQ(t->nextRow, s == kAMZ ? 2 : 3) << name;  // title and headings above the first cells
  }
  EXPECT_EQ(Wk1TemplateName(kPVL), "TEMPLATE.%P");
  EXPECT_EQ(Wk1TemplateName(kNoScreen), "");
}

TEST_F(Wk1Template_, HeadNeedsAHundredBytesOfWellFormedWorksheet) {
  // Cutting 120 bytes to 116 takes off just the EOF record and stays above 100, so that case
  // cannot be refused for its length.
  struct Case {
    const char* name;
    Wk1Bytes file;
    bool accepted;
  } cases[] = {
      {"100 bytes", WorksheetOfSize(100), true},
      {"99 bytes", WorksheetOfSize(99), false},
      {"no EOF", [] { Wk1Bytes b = WorksheetOfSize(120); b.resize(116); return b; }(), false},
      {"not a worksheet", Wk1Bytes(200, 'A'), false},
      {"too large",
       [] {
         Wk1Bytes b;
         AppendWk1Bof(b);
         AppendWk1Range(b, 0, 0, 15, 4095);
         while (b.size() <= kLargestWk1Template) AppendWk1Number(b, 0, 0, 0, 1);
         AppendWk1Eof(b);
         return b;
       }(),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wk1TemplateHead(c.file).has_value(), c.accepted) << c.name;
  }
}

// A missing, short or damaged template is reported by its full name and no file is made.
TEST_F(Wk1Template_, UnusableTemplateCancelsTheOutput) {
  SetSupportDirectory(dir_);
  struct Case {
    const char* name;
    Wk1Bytes file;  // empty: no template at all
  } cases[] = {{"missing", {}}, {"short", WorksheetOfSize(99)}, {"damaged", Wk1Bytes(300, 0xFF)}};
  for (const Case& c : cases) {
    // Takes away the template of the case before, or "missing" and "short" would not be what they
    // say.
    std::filesystem::remove(File("TEMPLATE.%A"));
    if (!c.file.empty()) Write("TEMPLATE.%A", c.file);
    reporter_.messages.clear();
    EXPECT_FALSE(WriteScreenWk1(File("LOAN.WK1"), kAMZ)) << c.name;
    EXPECT_EQ(reporter_.messages,
              std::vector<std::string>{"Cannot find file \"" + dir_ + "TEMPLATE.%A\" needed for WK1 output."})
        << c.name;
    EXPECT_FALSE(Exists("LOAN.WK1")) << c.name;
  }
}

TEST_F(Wk1Template_, NameIsFoundWithoutRegardToCase) {
  SetSupportDirectory(dir_);
  // The name asked for is TEMPLATE.%A, so the file differs from it in case alone. The kMTG check
  // shows that another screen's template is not taken instead.
  Write("template.%a", WorksheetOfSize(150));
  EXPECT_TRUE(ReadWk1Template(dir_, kAMZ).has_value());
  EXPECT_FALSE(ReadWk1Template(dir_, kMTG).has_value());
}

}  // namespace
}  // namespace kvx
