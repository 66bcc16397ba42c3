// Header files read into the editor's page and written back.
#include "headers/header_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kvx {
namespace {

std::string Lines(int n, const std::string& end = "\n") {
  std::string s;
  for (int k = 1; k <= n; ++k) s += "line " + std::to_string(k) + end;
  return s;
}

std::u32string Row(const HeaderText& t, int r) { return RowText(t.rows[static_cast<std::size_t>(r - 1)]); }

TEST(HeaderTextTest, LinesAndTheirCount) {
  struct Case {
    const char* what;
    std::string bytes;
    HeaderReadStatus status;
    int lines;
  };
  const Case cases[] = {
      {"empty file", "", HeaderReadStatus::kOk, 0},
      {"24 lines", Lines(24), HeaderReadStatus::kOk, 24},
      {"25 lines", Lines(25), HeaderReadStatus::kTooManyLines, 0},
      {"24 lines CR LF", Lines(24, "\r\n"), HeaderReadStatus::kOk, 24},
      {"last line unended", "one\ntwo", HeaderReadStatus::kOk, 2},
      {"empty lines count", "\n\nthird\n", HeaderReadStatus::kOk, 3},
      // A line of 200 characters is one line, not three.
      {"long line", std::string(200, 'x') + "\nnext\n", HeaderReadStatus::kOk, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeaderRead r = ReadHeaderText(c.bytes);
    EXPECT_EQ(r.status, c.status);
    if (c.status == HeaderReadStatus::kOk) {
      EXPECT_EQ(LastRowInUse(r.text), c.lines);
    }
  }
}

TEST(HeaderTextTest, LongLinesAreCutAndSaid) {
  const HeaderRead r = ReadHeaderText(std::string(81, 'x') + "\nnext\n");
  EXPECT_TRUE(r.text.cut);
  EXPECT_EQ(Row(r.text, 1), std::u32string(80, U'x'));
  EXPECT_EQ(Row(r.text, 2), U"next");
  // Blanks past column 80 lose nothing.
  EXPECT_FALSE(ReadHeaderText(std::string(80, 'x') + "      \n").text.cut);
}

// Each file goes back as it came: its encoding, its line ends, its tabs and emphasis bytes.
TEST(HeaderTextTest, WrittenBackAsItCame) {
  const std::string cases[] = {
      "Monthly report\n^   Page $PAGE\n",
      "Caf\xc3\xa9 \xe2\x82\xac 5\r\nsecond\r\n",  // UTF-8, CR LF, a euro sign CP437 lacks
      "caf\x82 cr\x8ame\n\tTab\x01" "bold\x02\n",   // CP437: é and è, a tab, emphasis on and off
      "\xEF\xBB\xBF" "Caf\xc3\xa9\n",                  // UTF-8 behind the mark some editors write
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(WriteHeaderText(ReadHeaderText(bytes).text), bytes);
  }
  const HeaderText cp437 = ReadHeaderText(cases[2]).text;
  EXPECT_FALSE(cp437.utf8);
  EXPECT_EQ(Row(cp437, 1), U"caf\u00e9 cr\u00e8me");
  EXPECT_EQ(Row(cp437, 2), U"\tTab\x01" U"bold\x02");
  EXPECT_EQ(Row(ReadHeaderText(cases[3]).text, 1), U"Caf\u00e9");  // the mark is no character
  // Trailing blanks go; a new page is UTF-8 with LF.
  EXPECT_EQ(WriteHeaderText(ReadHeaderText("title   \r\n").text), "title\r\n");
  HeaderText fresh;
  fresh.rows[2][0] = U'\u00e9';
  fresh.inUse = {true, true, true};
  EXPECT_EQ(WriteHeaderText(fresh), "\n\n\xc3\xa9\n");
}

// Our sample headers and footer: each opens whole and goes back byte for byte.
TEST(HeaderTextTest, SampleHeadersOpenWhole) {
  const char* source = std::getenv("KVX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  int samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(source) + "/support/headers")) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const HeaderRead r = ReadHeaderText(bytes);
    EXPECT_EQ(r.status, HeaderReadStatus::kOk);
    EXPECT_FALSE(r.text.cut);
    EXPECT_EQ(WriteHeaderText(r.text), bytes);
    ++samples;
  }
  EXPECT_EQ(samples, 4);
}

}  // namespace
}  // namespace kvx
