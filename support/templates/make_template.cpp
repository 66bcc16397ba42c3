// Builds a spreadsheet template (TEMPLATE.%x) from its readable source. The source is one
// directive a line; blank lines and lines starting with '#' are skipped:
//   range <first col> <first row> <last col> <last row>
//   width <col> <characters>
//   label <col> <row> <prefix> <text to the end of the line>
// The output is a worksheet file: BOF, the range, the column widths, the labels as
// protected cells, EOF. A template the program would refuse (under 100 bytes) is an error.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "wk1/wk1_records.h"

namespace {

constexpr size_t kShortestTemplate = 100;

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool ReadSource(const char* path, kvx::Wk1Bytes& out) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot be read");
  kvx::AppendWk1Bof(out);
  std::string line;
  bool haveRange = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = std::string(path) + ":" + std::to_string(n);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string directive;
    words >> directive;
    if (directive == "range") {
      unsigned c0 = 0, r0 = 0, c1 = 0, r1 = 0;
      if (!(words >> c0 >> r0 >> c1 >> r1) || c1 < c0 || r1 < r0 || c1 > 255 || r1 > 8191) {
        return Fail(where, "range needs four numbers, first before last");
      }
      if (haveRange) return Fail(where, "a second range");
      kvx::AppendWk1Range(out, static_cast<uint16_t>(c0), static_cast<uint16_t>(r0),
                          static_cast<uint16_t>(c1), static_cast<uint16_t>(r1));
      haveRange = true;
    } else if (directive == "width") {
      unsigned col = 0, chars = 0;
      if (!(words >> col >> chars) || col > 255 || chars < 1 || chars > 240) {
        return Fail(where, "width needs a column and 1 to 240 characters");
      }
      kvx::AppendWk1ColumnWidth(out, static_cast<uint16_t>(col), static_cast<uint8_t>(chars));
    } else if (directive == "label") {
      unsigned col = 0, row = 0;
      std::string prefix;
      if (!(words >> col >> row >> prefix) || prefix.size() != 1 || !kvx::IsWk1Prefix(prefix[0])) {
        return Fail(where, "label needs a column, a row and one of ^ ' \" \\");
      }
      if (!haveRange) return Fail(where, "a label before the range");
      std::string text;
      std::getline(words, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      if (text.empty() || text.size() > kvx::kWk1MaxLabel) return Fail(where, "label text of 1 to 240 characters");
      kvx::AppendWk1Label(out, kvx::kWk1ProtectedLabel, static_cast<uint16_t>(col),
                          static_cast<uint16_t>(row), prefix[0], text);
    } else {
      return Fail(where, "unknown directive \"" + directive + "\"");
    }
  }
  if (!haveRange) return Fail(path, "no range");
  kvx::AppendWk1Eof(out);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_template <source> <output>\n";
    return 2;
  }
  kvx::Wk1Bytes bytes;
  if (!ReadSource(argv[1], bytes)) return 1;
  const kvx::Wk1Walk walk = kvx::WalkWk1(bytes);
  if (!walk.ok) return Fail(argv[1], "builds a broken worksheet: " + walk.fault) ? 0 : 1;
  if (bytes.size() < kShortestTemplate) return Fail(argv[1], "builds fewer than 100 bytes") ? 0 : 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::remove(argv[2]);
    return Fail(argv[2], "cannot be written") ? 0 : 1;
  }
  return 0;
}
