/*
 * Finds a screen's template in a directory, matching its name without regard to case, checks its
 * structure, and keeps all of it except the closing EOF record. StartWk1 takes that head as the
 * beginning of a sheet, cells are appended to it, and FinishWk1 closes it with an EOF of its own.
 * A missing, unreadable or malformed template comes back as nullopt in each case.
 */
#include "wk1/wk1_template.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "settings/file_lookup.h"
#include "settings/user_file.h"

namespace kvx {

std::string Wk1TemplateName(ScreenKind screen) {
  const ScreenRecord& info = ScreenInfo(screen);
  if (info.letter == 0) return {};
  return std::string("TEMPLATE.%") + info.letter;
}

std::optional<Wk1Template> Wk1TemplateHead(std::span<const uint8_t> file) {
  if (file.size() < kShortestWk1Template || file.size() > kLargestWk1Template) return std::nullopt;
  const Wk1Walk walk = WalkWk1(file, Wk1Strictness::kTemplate);
  if (!walk.ok) return std::nullopt;
  Wk1Template t;
  // The walk ended on the EOF record, which is the file's last four bytes.
  t.head.assign(file.begin(), file.end() - static_cast<std::ptrdiff_t>(kWk1EofBytes));
  // Numbers and labels alone move nextRow, to one past the lowest of them: a last heading on row 1
  // gives 2.
  for (const Wk1Record& r : walk.records) {
    if (r.opcode == kWk1OpNumber || r.opcode == kWk1OpLabel) t.nextRow = std::max(t.nextRow, r.row + 1);
  }
  return t;
}

std::optional<Wk1Template> ReadWk1Template(std::string_view dir, ScreenKind screen) {
  const std::string name = Wk1TemplateName(screen);
  if (name.empty()) return std::nullopt;
  const std::optional<std::string> found = FindNameIgnoringCase(dir, name);
  if (!found) return std::nullopt;
  const std::string path = JoinPath(dir, *found);
  const UserFileRead read = ReadUserFile(path, kLargestWk1Template);
  if (!read.Ok()) return std::nullopt;
  return Wk1TemplateHead(read.bytes);
}

std::string MissingWk1TemplateText(std::string_view fullName) {
  std::string text = "Cannot find file \"";
  text.append(fullName).append("\" needed for WK1 output.");
  return text;
}

}  // namespace kvx
