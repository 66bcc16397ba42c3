/*
 * Feeds the key decoder byte strings in chunks and compares all the keys that come out with the
 * expected ones. Timeout is called after each chunk, so where a chunk ends decides whether an ESC
 * counts as a key.
 */
#include "quietlpt/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kvx {
namespace {

// Each chunk arrives at once; between chunks the terminal is silent long enough for a
// timeout.
struct Case {
  const char* name;
  std::vector<std::string> chunks;
  std::string keys;
};

TEST(KeyDecoder, EscapeSequencesAreSwallowedWholeAndALoneEscIsEsc) {
  // In the split sequence "\x1b[" opens a control sequence, which timeouts leave alone; "1;2"
  // continues it, "A" ends it and "y" is a key again. In the broken one 0x03 cannot belong to the
  // sequence, so it ends it and comes out as Ctrl-C.
  const Case cases[] = {
      {"plain keys", {"yN"}, "yN"},
      {"lone Esc", {"\x1b"}, "\x1b"},
      {"two lone Escs", {"\x1b", "\x1b"}, "\x1b\x1b"},
      {"Ctrl-C is a key", {"\x03"}, "\x03"},
      {"arrow", {"\x1b[A"}, ""},
      {"arrow in application mode", {"\x1bOA"}, ""},
      {"function key F1", {"\x1bOP"}, ""},
      {"function key F5 with its letters", {"\x1b[15~Y"}, "Y"},
      {"modified arrow", {"\x1b[1;5D", "n"}, "n"},
      {"Alt-Y is not Y", {"\x1bY"}, ""},
      {"a sequence split across reads", {"\x1b[", "1;2", "A", "y"}, "y"},
      {"a sequence broken by a control byte", {"\x1b[1\x03"}, "\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    std::string keys;
    for (const std::string& chunk : c.chunks) {
      for (char byte : chunk) {
        if (auto k = decoder.Feed(static_cast<std::uint8_t>(byte))) keys += static_cast<char>(*k);
      }
      if (auto k = decoder.Timeout()) keys += static_cast<char>(*k);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace kvx
