// Small HELP.% files for the tests, laid out as the help builder lays them out: the
// header count, the page limit, the headers, then each page's lines ended by a form-feed
// line and END OF FILE at the end. Topic headers name a line of their page.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_console.h"

namespace kvx::test {

struct FixtureTopic {
  std::string name;
  int line = 0;
};
struct FixturePage {
  std::string name;
  std::vector<std::string> lines;
  std::vector<FixtureTopic> topics;
};

inline std::string BuildHelp(const std::vector<FixturePage>& pages, int limit = 600) {
  std::string body;
  std::vector<std::vector<size_t>> at(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const std::string& l : pages[p].lines) {
      at[p].push_back(body.size());
      body += l + "\r\n";
    }
    if (pages[p].lines.empty()) at[p].push_back(body.size());
    body += "\x0C\r\n";
  }
  size_t count = 1;
  for (const FixturePage& p : pages) count += 1 + p.topics.size();
  size_t headLength = 0;
  std::string head;
  for (;;) {
    head = std::to_string(count) + "\r\n" + std::to_string(limit) + "\r\n";
    for (size_t p = 0; p < pages.size(); ++p) {
      head += pages[p].name + "\x14\r\n" + std::to_string(headLength + at[p][0]) + "\r\n" +
              std::to_string(pages[p].lines.size()) + "\r\n";
      for (const FixtureTopic& t : pages[p].topics)
        head += t.name + "\r\n" + std::to_string(headLength + at[p][static_cast<size_t>(t.line)]) + "\r\n0\r\n";
    }
    head += "END OF FILE\x14\r\n" + std::to_string(headLength + body.size()) + "\r\n0\r\n";
    if (head.size() == headLength) break;
    headLength = head.size();
  }
  return head + body;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A console that keeps the screen (text and attributes) each time a key is read.
class ShotConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(Buffer());
    return HeadlessConsole::ReadEvent();
  }
  std::string Text(size_t shot, int row, int col, int n) const {
    return shots[shot].RowText(row, col, col + n - 1);
  }
  uint8_t Attr(size_t shot, int row, int col) const { return shots[shot].Get(row, col).attr; }
  std::vector<CellBuffer> shots;
};

}  // namespace kvx::test
