// The token reader of the keyword texts (settings words, printer definitions): from a
// position, skip to the next letter, digit, '_', '.', '-' or double quote. A token that
// starts with a double quote runs to the next double quote and keeps both quotes as typed;
// any other token runs on while letters, digits, '_' and '.' follow and comes back in upper
// case. At the end of the text the token is empty.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kvx {

// pos is advanced past the token returned.
std::string NextToken(std::string_view text, std::size_t& pos);

}  // namespace kvx
