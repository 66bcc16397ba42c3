/*
 * Checks the settings keyword parser and the tokenizer against tables of short texts. Keyword rows
 * name a byte of SettingsRecord by its offset, so one loop can spoil that byte, parse the text and
 * read the byte back. A second list holds near misses that must leave the whole record as it was.
 * The tokenizer's results are gathered into a list and compared as a whole.
 */
#include "settings/settings_words.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/token_reader.h"

namespace kvx {
namespace {

struct WordCase {
  const char* text;
  std::size_t offset;  // the field the words set
  int value;
};

TEST(SettingsWords, EachKeywordSetsItsField) {
  const std::size_t cola = offsetof(SettingsRecord, colaMonth);
  const std::size_t perYear = offsetof(SettingsRecord, paymentsPerYear);
  const std::size_t usRule = offsetof(SettingsRecord, interestOnInterest);
  const std::size_t basis = offsetof(SettingsRecord, basis);
  const std::size_t paid = offsetof(SettingsRecord, interestPaid);
  const std::size_t balloon = offsetof(SettingsRecord, balloonAddedOn);
  const std::size_t r78 = offsetof(SettingsRecord, ruleOf78);
  const std::size_t exact = offsetof(SettingsRecord, exactMethod);
  const WordCase cases[] = {
      {"CNT", cola, 98},        {"ANN", cola, 99},         {"PERYR1", perYear, 1},
      {"PERYR6", perYear, 6},   {"PERYR26", perYear, 26},  {"PERYR52", perYear, 52},
      {"USA", usRule, 1},       {"STD", usRule, 0},        {"365", basis, 0},
      {"360", basis, 1},        {"365/360", basis, 2},     {"ADV", paid, 1},
      {"ARR", paid, 0},         {"PLUS", balloon, 1},      {"INCL", balloon, 0},
      {"R78", r78, 1},          {"ACT", r78, 0},           {"EXACT", exact, 1},
      {"NOEXACT", exact, 0},
      {"usa", usRule, 1},                // words are read in upper case
      {"PERYR12,365/360", basis, 2},     // the mixed basis is one word, not 365 then 360
      {"365 360", basis, 1},             // two words: the last one wins
      {"  USA\t365/360 ", usRule, 1},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh record for each row keeps one row's word from satisfying the next. CNT, which sets
    // 98, then starts from 0, and STD, which sets 0, starts from 1.
    SettingsRecord r = DefaultSettings();
    // Start every field from the value opposite to the word's, so a no-op fails.
    r.Bytes()[c.offset] = static_cast<std::uint8_t>(c.value == 0 ? 1 : 0);
    // Only a lower bound, because a row such as "365 360" holds two keywords.
    EXPECT_GE(ParseSettingsWords(c.text, r), 1);
    EXPECT_EQ(r.Bytes()[c.offset], c.value);
  }
}

TEST(SettingsWords, OtherTokensChangeNothing) {
  for (const char* text : {"", "PERYR5", "\"USA\"", "US", "USAX", "365.0", "-360", "R 78"}) {
    SCOPED_TRACE(text);
    SettingsRecord r = DefaultSettings();
    const SettingsRecord before = r;
    EXPECT_EQ(ParseSettingsWords(text, r), 0);
    // Comparing the whole record also catches a change to a field that the first test does not
    // list.
    EXPECT_EQ(std::memcmp(r.Bytes(), before.Bytes(), sizeof r), 0);
  }
}

TEST(TokenReader, SplitsAsTheKeywordFilesNeed) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  // A minus opens a new token, so "c-d" gives C and -D, while a dot or underscore stays inside its
  // word. Quoted text keeps its case and its quotes, and an unclosed quote runs to the end.
  const Case cases[] = {
      {"  init = 27,64 ; reset", {"INIT", "27", "64", "RESET"}},
      {"a.b_c-d", {"A.B_C", "-D"}},
      {"say \"Hello there\" now", {"SAY", "\"Hello there\"", "NOW"}},
      {"\"open quote", {"\"open quote"}},
      {"365/360", {"365", "360"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    std::size_t pos = 0;
    // NextToken advances pos itself, and an empty token marks the end.
    for (std::string t = NextToken(c.text, pos); !t.empty(); t = NextToken(c.text, pos)) {
      got.push_back(t);
    }
    EXPECT_EQ(got, c.tokens);
  }
}

}  // namespace
}  // namespace kvx
