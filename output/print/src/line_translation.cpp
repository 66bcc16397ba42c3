#include "print/line_translation.h"

namespace kvx {

namespace {

char BoxLookAlike(unsigned char c) {
  if ((c >= 177 && c <= 179) || c == 186 || c == 219) return '|';
  if (c == 196 || c == 205) return '-';
  if (c == 24 || c == 25 || c == 30 || c == 31 || (c >= 180 && c <= 218) || c == 254) return '+';
  if (c < 32 || c > 127) return ' ';
  return static_cast<char>(c);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with, bool& replaced) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
    replaced = true;
  }
}

}  // namespace

std::string TranslateLine(std::string_view text, bool printerDrawsBoxes, bool keepMarks) {
  // One table a combination, made once: every printed line goes through here.
  struct Table {
    char to[256];
  };
  static const auto make = [](bool boxes, bool marks) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
      const unsigned char c = static_cast<unsigned char>(i);
      if (c == kEmphasisOnMark || c == kEmphasisOffMark)
        t.to[i] = marks ? static_cast<char>(c) : ' ';
      else if (boxes)
        t.to[i] = c < 32 ? ' ' : static_cast<char>(c);
      else
        t.to[i] = BoxLookAlike(c);
    }
    return t;
  };
  static const Table tables[4] = {make(false, false), make(false, true), make(true, false), make(true, true)};
  const Table& t = tables[(printerDrawsBoxes ? 2 : 0) + (keepMarks ? 1 : 0)];
  std::string out(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = t.to[static_cast<unsigned char>(text[i])];
  return out;
}

std::string ExpandPageAndDate(std::string_view text, int page, std::string_view dateText, int leftOffset) {
  std::string line(text);
  if (line.find('$') == std::string::npos) return line;
  bool replaced = false;
  ReplaceAll(line, "$PAGE", std::to_string(page), replaced);
  ReplaceAll(line, "$DATE", dateText, replaced);
  const std::size_t limit = static_cast<std::size_t>(leftOffset) + 80;
  if (!replaced || line.size() <= limit) return line;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  while (line.size() > limit) {
    std::size_t run = line.find("  ");
    if (run == std::string::npos) break;
    line.erase(run, 1);
  }
  return line;
}

}  // namespace kvx
