/*
 * Applies keywords found in free text to a settings record. Tokens come one at a time from
 * NextToken, which moves the shared position forward, and each is looked up in a table that pairs
 * a word with a record field and a value. Unknown words are skipped and not counted, and when two
 * words set the same field the later one wins.
 */
#include "settings/settings_words.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/token_reader.h"

namespace kvx {

namespace {

// The member pointer lets one loop set different fields. Words must be in upper case, since
// NextToken returns unquoted tokens that way.
struct SettingsWord {
  const char* word;
  std::uint8_t SettingsRecord::*field;
  std::uint8_t value;
};

constexpr SettingsWord kWords[] = {
    {"ANN", &SettingsRecord::colaMonth, 99},
    {"CNT", &SettingsRecord::colaMonth, 98},
    {"PERYR1", &SettingsRecord::paymentsPerYear, 1},
    {"PERYR2", &SettingsRecord::paymentsPerYear, 2},
    {"PERYR3", &SettingsRecord::paymentsPerYear, 3},
    {"PERYR4", &SettingsRecord::paymentsPerYear, 4},
    {"PERYR6", &SettingsRecord::paymentsPerYear, 6},
    {"PERYR12", &SettingsRecord::paymentsPerYear, 12},
    {"PERYR24", &SettingsRecord::paymentsPerYear, 24},
    {"PERYR26", &SettingsRecord::paymentsPerYear, 26},
    {"PERYR52", &SettingsRecord::paymentsPerYear, 52},
    {"USA", &SettingsRecord::interestOnInterest, 1},
    {"STD", &SettingsRecord::interestOnInterest, 0},
    {"360", &SettingsRecord::basis, 1},
    {"365", &SettingsRecord::basis, 0},
    {"365/360", &SettingsRecord::basis, 2},
    {"ADV", &SettingsRecord::interestPaid, 1},
    {"ARR", &SettingsRecord::interestPaid, 0},
    {"PLUS", &SettingsRecord::balloonAddedOn, 1},
    {"INCL", &SettingsRecord::balloonAddedOn, 0},
    {"R78", &SettingsRecord::ruleOf78, 1},
    {"ACT", &SettingsRecord::ruleOf78, 0},
    {"EXACT", &SettingsRecord::exactMethod, 1},
    {"NOEXACT", &SettingsRecord::exactMethod, 0},
};

constexpr std::string_view kMixedBasis = "365/360";

}  // namespace

int ParseSettingsWords(std::string_view text, SettingsRecord& record) {
  int applied = 0;
  std::size_t pos = 0;
  for (;;) {
    std::string token = NextToken(text, pos);
    if (token.empty()) break;
    // The token reader stops at '/', so the mixed basis is recognised as one keyword here.
    if (token == "365" && text.substr(pos - 3, kMixedBasis.size()) == kMixedBasis) {
      // With the text "365/360", pos is 3 here and moves on to 7. Without this step 365 would set
      // basis to 0 and the following 360 would set it to 1.
      token = kMixedBasis;
      pos += kMixedBasis.size() - 3;
    }
    for (const SettingsWord& w : kWords) {
      if (token == w.word) {
        record.*w.field = w.value;
        ++applied;
        break;
      }
    }
  }
  return applied;
}

}  // namespace kvx
