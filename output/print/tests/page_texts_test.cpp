#include "print/page_texts.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

// Header and footer files come from any editor: UTF-8 (with or without its mark) or code
// page 437, LF or CR LF. Their lines are the code page 437 text every printed line is.
TEST(PageTextLines, UnicodeOrCodePageWithEitherLineEnd) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"UTF-8, LF", "Caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80\n^Page $PAGE\n"},
      {"UTF-8 with its mark, CR LF", "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80\r\n^Page $PAGE\r\n"},
      {"code page 437, CR LF", "Caf\x82 \xC4\xC4\r\n^Page $PAGE\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PageTextLines(c.text), (std::vector<std::string>{"Caf\x82 \xC4\xC4", "^Page $PAGE"})) << c.what;
  // A character the code page lacks prints as "?".
  EXPECT_EQ(PageTextLines("5 \xE2\x82\xAC\n"), std::vector<std::string>{"5 ?"});
}

}  // namespace
}  // namespace kvx
