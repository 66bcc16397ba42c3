/*
 * Reads the index at the head of the examples file and picks the entries a list offers.
 * ReadExampleIndex takes lines in pairs, a letter with its description and then an offset, until a
 * pair does not fit; ExamplesListed filters what it returned, keeping file order.
 */
#include "examples/example_index.h"

#include <cctype>
#include <charconv>

#include "text/text_format.h"

namespace kvx {
namespace {

bool IsExampleLetter(char c) {
  return std::string_view("PCMAIRpcmair").find(c) != std::string_view::npos && c != 0;
}

}  // namespace

ScreenKind ExampleEntry::Screen() const { return ScreenFromLetter(letter); }
// A lower-case r is listed on its own screen but left out of the selection of all screens.
bool ExampleEntry::InAllScreens() const { return std::islower(static_cast<unsigned char>(letter)) && letter != 'r'; }

std::vector<ExampleEntry> ReadExampleIndex(std::string_view file) {
  std::vector<ExampleEntry> index;
  size_t pos = 0;
  std::string_view line, number;
  while (NextLine(file, &pos, &line) && !line.empty() && IsExampleLetter(line[0])) {
    if (!NextLine(file, &pos, &number)) break;
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    ExampleEntry e;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), e.offset);
    // The whole trimmed text has to be a number of at most six characters: "40x" or "1000000" ends
    // the index, and the entries before it stand.
    if (ec != std::errc() || end != number.data() + number.size() || number.size() > 6) break;
    e.letter = line[0];
    e.description = std::string(line.substr(1, kExampleDescriptionWidth));
    index.push_back(std::move(e));
  }
  return index;
}

std::vector<ExampleEntry> ExamplesListed(const std::vector<ExampleEntry>& index, char list) {
  std::vector<ExampleEntry> out;
  const ScreenKind screen = ScreenFromLetter(list);
  for (const ExampleEntry& e : index) {
    if (out.size() == kMaxExamplesListed) break;
    const bool belongs = list == kAllScreensLetter ? e.InAllScreens() : e.Screen() == screen && screen != kNoScreen;
    if (belongs) out.push_back(e);
  }
  return out;
}

}  // namespace kvx
