// Builds EXAMPLES.% from the readable example sources, one example a file. A source is
// UTF-8 text, one directive a line; blank lines and lines starting with '#' are remarks:
//   letter <P C M A I R, or p c m a i r>  the screen; lower case also lists it among the
//                                        examples of all screens (r never)
//   describe <text>                      the list's description (at most 68 characters)
//   variant yes|no                       variable rates (PVL) or extended options (AMZ)
//   cell <column> <line> <text>          typed into the cell as a user types it
//   text <row> <text>                    a line of explanation over the screen's row
//   expect <column> <line> <text>        what C must show there (read by the tests)
//   worked <text>                        how the expected figure was found, by hand
// The cells are typed through the program's own cell layer under the stock settings and
// the worksheet is encoded with the program's own data-screen writer. The output: the
// index (letter and description, then the record's offset), a line "*" that ends it, then
// each record: a count of block layouts (0), the text lines by row, a line "0", a line
// holding the 0xFE mark, and the worksheet entry.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../cp437_source.h"
#include "console/headless_console.h"
#include "fincore/recording_reporter.h"
#include "files/screen_file_writer.h"
#include "files/screen_image.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"

namespace {

constexpr size_t kMaxDescription = 68;
constexpr size_t kMaxText = 79;
constexpr size_t kTextPartLimit = 1500;

struct Example {
  char letter = 0;
  std::string description;  // CP437
  std::string textPart;     // the record up to and with its 0xFE line
  std::vector<uint8_t> entry;
};

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool Build(const char* path, Example* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be read");
  kvx::ResetCellStore();
  kvx::ResetSettingsInForce();
  kvx::ResetLayout();
  kvx::DropEntry();
  kvx::RecordingReporter reporter;
  kvx::ScopedReporter scoped(&reporter);
  kvx::ScreenKind screen = kvx::kNoScreen;
  std::string texts;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = std::string(path) + ":" + std::to_string(n);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string directive;
    words >> directive;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (directive == "letter") {
      if (rest.size() != 1 || std::string("PCMAIRpcmair").find(rest[0]) == std::string::npos)
        return Fail(where, "the letter is one of P C M A I R, either case");
      out->letter = rest[0];
      screen = kvx::ScreenFromLetter(rest[0]);
    } else if (directive == "describe") {
      size_t bad = 0;
      if (!kvx::Utf8LineToCp437(rest, &out->description, &bad)) return Fail(where, "no CP437 form");
      if (out->description.size() > kMaxDescription) return Fail(where, "description over 68 characters");
    } else if (directive == "variant") {
      if (screen == kvx::kNoScreen) return Fail(where, "letter first");
      kvx::SetVariant(screen, rest == "yes");
    } else if (directive == "cell") {
      std::istringstream cw(rest);
      int column = 0, lineNo = 0;
      std::string typed;
      if (!(cw >> column >> lineNo) || !std::getline(cw >> std::ws, typed)) return Fail(where, "cell <column> <line> <text>");
      const kvx::ColumnRecord c = kvx::ColumnInfo(column);
      if (c.block == 0 || kvx::BlockInfo(c.block).screen != screen) return Fail(where, "no column of this screen");
      const kvx::EntryResult r = kvx::AcceptEntry(c.block, lineNo, column, typed);
      if (r != kvx::EntryResult::kStored) return Fail(where, "the cell refuses \"" + typed + "\"");
    } else if (directive == "text") {
      std::istringstream tw(rest);
      int row = 0;
      std::string text, cp;
      if (!(tw >> row) || row < 1 || row > 25) return Fail(where, "text <row 1..25> <text>");
      std::getline(tw >> std::noskipws, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      size_t bad = 0;
      if (!kvx::Utf8LineToCp437(text, &cp, &bad)) return Fail(where, "no CP437 form");
      if (cp.size() > kMaxText) return Fail(where, "text over 79 characters");
      if (cp.find('\xFE') != std::string::npos) return Fail(where, "the mark ■ would be taken for the worksheet's start");
      texts += std::to_string(row) + " " + cp + "\r\n";
    } else if (directive != "expect" && directive != "worked") {
      return Fail(where, "unknown directive " + directive);
    }
    if (!reporter.messages.empty()) return Fail(where, "the worksheet said: " + reporter.messages.front());
  }
  if (screen == kvx::kNoScreen || out->description.empty()) return Fail(path, "letter and describe are needed");
  out->textPart = "0\r\n" + texts + "0\r\n\xFE\r\n";
  if (out->textPart.size() > kTextPartLimit) return Fail(path, "the text part is over 1,500 bytes");
  const std::optional<std::vector<uint8_t>> entry = kvx::EncodeScreenEntry(kvx::CaptureScreenImage(screen));
  if (!entry) return Fail(path, "the worksheet does not encode");
  out->entry = *entry;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_examples OUTPUT SOURCE...\n";
    return 2;
  }
  kvx::HeadlessConsole console;
  kvx::InstallConsole(&console);
  std::vector<Example> examples;
  for (int i = 2; i < argc; ++i) {
    Example e;
    if (!Build(argv[i], &e)) return 1;
    examples.push_back(std::move(e));
  }
  // The index's length depends on the offsets it holds: settle it.
  std::string index;
  for (size_t length = 0;;) {
    index.clear();
    size_t at = length;
    for (const Example& e : examples) {
      index += std::string(1, e.letter) + e.description + "\r\n" + std::to_string(at) + "\r\n";
      at += e.textPart.size() + e.entry.size() + 2;
    }
    index += "*\r\n";
    if (index.size() == length) break;
    length = index.size();
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << index;
  for (const Example& e : examples) {
    out << e.textPart;
    out.write(reinterpret_cast<const char*>(e.entry.data()), static_cast<std::streamsize>(e.entry.size()));
    out << "\r\n";
  }
  if (!out.flush()) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
