/*
 * Checks header parsing, topic search and page reading on small help files that BuildHelp makes in
 * memory. Damaged files are made from a built one by replacing or cutting part of its text, so
 * each differs from a good file in one known place.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <string>

#include "help/find_topic.h"
#include "help/help_page.h"
#include "help_fixture.h"

namespace kvx {
namespace {

using test::BuildHelp;
using test::FixturePage;

// Two pages, the topic inside the second and the end header make the four entries that the cases
// below miscount.
const std::string kGood = BuildHelp({{"INDEX", {"one", "two"}, {}}, {"Second", {"x"}, {{"Inner", 0}}}});

// The text to replace must be there: otherwise find gives npos and replace throws, so a case
// cannot pass by testing an unchanged file.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

// The bytes with the offset of the named header changed.
std::string WithOffset(std::string s, const std::string& header, const std::string& offset) {
  // The 2 steps over the name's CR LF to the start of the offset line. A page's name must be given
  // with its \x14, as in "Second\x14", or it is not found.
  const size_t at = s.find(header + "\r\n") + header.size() + 2;
  s.replace(at, s.find("\r\n", at) - at, offset);
  return s;
}

TEST(HelpFile, DamagedHeadersAreRefusedWithTheirMessage) {
  struct Case {
    const char* what;
    std::string bytes;
    HelpLoad result;
  };
  // The count cases change the stated number and leave the list alone: 5 over a list of four means
  // one entry too few, 3 means one too many. The offset 1 for Second lies before the offset of
  // INDEX above it.
  const Case cases[] = {
      {"as built", kGood, HelpLoad::kOk},
      {"one entry fewer than N", Replace(kGood, "4\r\n600", "5\r\n600"), HelpLoad::kHeaderCount},
      {"one entry more than N", Replace(kGood, "4\r\n600", "3\r\n600"), HelpLoad::kHeaderCount},
      {"a page limit over 600", Replace(kGood, "4\r\n600", "4\r\n601"), HelpLoad::kTooManyLines},
      {"a count that is no number", Replace(kGood, "4\r\n600", "four\r\n600"), HelpLoad::kHeaderCount},
      {"an offset past the end", WithOffset(kGood, "Inner", "99999"), HelpLoad::kHeaderCount},
      {"an offset before the one above it", WithOffset(kGood, "Second\x14", "1"), HelpLoad::kHeaderCount},
      {"nothing at all", "", HelpLoad::kHeaderCount},
      {"cut inside the headers", kGood.substr(0, 20), HelpLoad::kHeaderCount},
  };
  for (const Case& c : cases) {
    HelpFile f;
    EXPECT_EQ(ParseHelpFile(c.bytes, &f), c.result) << c.what;
  }
  EXPECT_EQ(HelpLoadText(HelpLoad::kTooManyLines), "Error in HELP file format: page has too many lines for program.");
  EXPECT_EQ(HelpLoadText(HelpLoad::kHeaderCount), "Error in hypertext file format - header count incorrect.");
}

TEST(FindTopic, PrefixFirstThenContainsNeverTheHeaderShown) {
  // The page is the header whose page holds the topic found: LOAN stands inside the page RATES, so
  // the two differ there.
  struct Case {
    std::vector<FixturePage> pages;
    std::string text;
    int shown;
    std::string found;  // the header's bare name, "" for none
    std::string page;
  };
  // In the fourth case "All about rates" comes first in the file, yet RATES wins, because the
  // prefix pass covers all headers before the second pass begins. "Loan today" is found only by
  // that second pass, since the text holds the name LOAN.
  const Case cases[] = {
      {{{"INDEX", {"i"}, {}}, {"Points and APR", {"p"}, {}}}, "Points and APR", -1, "POINTS AND APR", "POINTS AND APR"},
      {{{"INDEX", {"i"}, {{"Points and APR", 0}}}}, "points and apr", -1, "POINTS AND APR", "INDEX"},
      {{{"INDEX", {"i"}, {}}, {"Points and APR for loans", {"p"}, {}}}, "Points and APR", -1, "POINTS AND APR FOR LOANS", "POINTS AND APR FOR LOANS"},
      // A name that holds the text, and one the text holds, come after every prefix.
      {{{"INDEX", {"i"}, {}}, {"All about rates", {"a"}, {}}, {"Rates", {"r"}, {}}}, "Rates", -1, "RATES", "RATES"},
      {{{"INDEX", {"i"}, {}}, {"All about rates", {"a"}, {}}}, "rates", -1, "ALL ABOUT RATES", "ALL ABOUT RATES"},
      {{{"INDEX", {"i"}, {}}, {"Rates", {"r", "s"}, {{"Loan", 1}}}}, "Loan today", -1, "LOAN", "RATES"},
      // The header on screen is passed over.
      {{{"INDEX", {"i"}, {}}, {"Rates", {"r"}, {}}, {"Rates of tax", {"t"}, {}}}, "Rates", 1, "RATES OF TAX", "RATES OF TAX"},
      {{{"INDEX", {"i"}, {}}}, "Nothing like it", -1, "", ""},
      {{{"INDEX", {"i"}, {}}}, "", -1, "", ""},
  };
  for (const Case& c : cases) {
    HelpFile f;
    ASSERT_EQ(ParseHelpFile(BuildHelp(c.pages), &f), HelpLoad::kOk);
    const TopicPlace p = FindTopic(f, c.text, c.shown);
    // A place that was not found has no header to index, so these cases end here.
    if (c.found.empty()) {
      EXPECT_FALSE(p.Found()) << c.text;
      continue;
    }
    ASSERT_TRUE(p.Found()) << c.text;
    EXPECT_EQ(f.headers[static_cast<size_t>(p.topic)].Bare(), c.found) << c.text;
    EXPECT_EQ(f.headers[static_cast<size_t>(p.page)].Bare(), c.page) << c.text;
  }
}

TEST(HelpPage, ReadingStopsAtTheLimitTheFormFeedOrTheEnd) {
  // The header says 2 lines and the limit is 3, while the page holds 5.
  std::string bytes = BuildHelp({{"INDEX", {"a", "b", "c", "d", "e"}, {}}}, 3);
  HelpFile f;
  // The parser does not compare a page's real lines with the limit, so the file loads and the cut
  // falls to HelpPage.
  ASSERT_EQ(ParseHelpFile(bytes, &f), HelpLoad::kOk);
  HelpPage page(f);
  page.Open(0);
  EXPECT_EQ(page.Count(), 3);
  // Has stops at the limit too: index 3 would be the fourth line.
  EXPECT_FALSE(page.Has(3));
  EXPECT_EQ(page.Visible(2), "c");

  // A file cut in the middle of its page ends the page at the end of the file.
  const std::string whole = BuildHelp({{"INDEX", {"a", "b", "c"}, {}}});
  HelpFile cut;
  // The 1 keeps the letter b and drops its CR LF, so the last line has no line feed to end it.
  const size_t keep = whole.find("b\r\n") + 1;
  std::string cutBytes = whole.substr(0, keep);
  // The end header still points to the old end, and an offset past the end of the bytes would be
  // refused, so it is brought down to the cut.
  cutBytes = Replace(cutBytes, "END OF FILE\x14\r\n" + std::to_string(whole.size()), "END OF FILE\x14\r\n" + std::to_string(keep));
  ASSERT_EQ(ParseHelpFile(cutBytes, &cut), HelpLoad::kOk);
  HelpPage cutPage(cut);
  cutPage.Open(0);
  EXPECT_EQ(cutPage.Count(), 2);
  EXPECT_EQ(cutPage.Visible(1), "b");
}

TEST(HelpPage, LinesAreShownAsTheFileMeansThem) {
  const std::string longLine(300, 'x');
  std::string bytes = BuildHelp({{"INDEX",
                                  {longLine, "after the long one", "\x04skipped when read on", "\x0B" "also skipped",
                                   "keys \x18\x19\x11 and a\x14 mark   \x07\x07", std::string(90, 'y')},
                                  {}},
                                 {"Hidden", {"\x04hidden\x04\x05shown part"}, {}}});
  HelpFile f;
  ASSERT_EQ(ParseHelpFile(bytes, &f), HelpLoad::kOk);
  HelpPage page(f);
  page.Open(0);
  // Six lines are written, and the two that begin with \x04 and \x0B are passed over when read on
  // from the line before.
  EXPECT_EQ(page.Count(), 4);
  EXPECT_EQ(page.Visible(0), std::string(80, 'x'));
  EXPECT_EQ(page.Visible(1), "after the long one");  // found after the long line's CR LF
  // The \x14 goes from the middle of the line and the blanks and \x07 bytes from its end, while
  // the arrow characters inside the text stay.
  EXPECT_EQ(page.Visible(2), "keys \x18\x19\x11 and a mark");
  EXPECT_EQ(page.Visible(3), std::string(80, 'y'));
  // Where reading starts at a hidden line, it is shown without its hidden part.
  page.Open(1);
  // The \x05 right after the hidden part is dropped with it, being a control character that is no
  // look switch.
  EXPECT_EQ(page.Visible(0), "shown part");
}

TEST(HelpPage, ATopicOutsideItsPageOpensThePageAtItsTop) {
  std::string bytes = BuildHelp({{"INDEX", {"a", "b", "c"}, {{"Mid", 1}}}, {"Next", {"n"}, {}}});
  HelpFile f;
  ASSERT_EQ(ParseHelpFile(bytes, &f), HelpLoad::kOk);
  HelpPage page(f);
  page.Open(0);
  EXPECT_EQ(page.LineAt(f.headers[1].offset), 1);
  EXPECT_EQ(page.LineAt(f.headers[2].offset), 0);  // the next page's offset
  // A page of no lines has no bytes and no lines.
  HelpFile empty;
  // This page ends at its own start, so Open marks it ended with an empty table, and the three
  // calls below must cope with having no first line.
  ASSERT_EQ(ParseHelpFile(BuildHelp({{"INDEX", {}, {}}}), &empty), HelpLoad::kOk);
  HelpPage none(empty);
  none.Open(0);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.Bytes(), 0u);
  EXPECT_EQ(none.Visible(0), "");
}

}  // namespace
}  // namespace kvx
