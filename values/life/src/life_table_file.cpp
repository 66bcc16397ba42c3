/*
 * Finds a life table by name in a directory, reads it into memory up to a size limit and passes
 * the text to ReadLifeTable. Failures go to ReportCalcError and come back as false. The default
 * directory is one string shared by the whole program.
 */
#include "life/life_table_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "fincore/calc_flags.h"
#include "settings/file_lookup.h"
#include "life/life_table_reader.h"
#include "life/table_name.h"
#include "settings/user_file.h"

namespace kvx {

namespace {

std::string& Directory() {
  static std::string dir;
  return dir;
}

// A name that will not be looked up is still shown, with anything unprintable as "?".
std::string Printable(std::string_view name) {
  std::string s(name.substr(0, 80));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return s;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string LifeTablePath(std::string_view dir, std::string_view name) {
  return JoinPath(dir, Printable(name) + ".ACT");
}

bool LoadLifeTable(std::string_view dir, std::string_view name, double currentAge, LifeTable& table) {
  // Cleared first, so that a failed load leaves no earlier table behind.
  table = LifeTable{};
  const std::string shown = LifeTablePath(dir, name);
  const auto notFound = [&] {
    ReportCalcError("Cannot locate file \"" + shown + "\".");
    return false;
  };
  // The name is checked before it becomes part of a path to open.
  if (!IsLifeTableName(name)) return notFound();
  const auto found = FindNameIgnoringCase(dir, std::string(name) + ".ACT");
  if (!found) return notFound();
  // Uses the spelling found on disk, which may differ in case from the one shown in messages.
  const std::string path = JoinPath(dir, *found);
  const int fd = OpenUserFileForReading(path, nullptr, nullptr);
  if (fd < 0) return notFound();
  std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
  // The stream owns the descriptor only once fdopen has succeeded; until then it must be closed by
  // hand.
  if (!file) {
    ::close(fd);
    return notFound();
  }
  std::string text;
  char chunk[4096];
  while (text.size() < kLifeTableFileLimit) {
    // Asks for no more than the room left, so the text cannot grow past the limit.
    const std::size_t want = std::min(sizeof chunk, kLifeTableFileLimit - text.size());
    const std::size_t n = std::fread(chunk, 1, want, file.get());
    text.append(chunk, n);
    if (n < want) break;
  }
  // A short read ends the loop both at the end of the file and on an error; this tells them apart.
  if (std::ferror(file.get())) {
    ReportCalcError("No data in actuarial file \"" + shown + "\".");
    return false;
  }
  const LifeTableRead read = ReadLifeTable(text, currentAge, shown, table);
  if (!read.ok) ReportCalcError(read.message);
  return read.ok;
}

// Returns a reference to the shared string, so a later SetLifeTableDirectory changes what the
// holder sees.
const std::string& LifeTableDirectory() { return Directory(); }
void SetLifeTableDirectory(std::string_view dir) { Directory() = std::string(dir); }

}  // namespace kvx
