#include "settings_ui/printers_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "console/cp437.h"
#include "print/ports_file.h"
#include "print/printer_codes.h"
#include "worksheet/number_parse.h"

namespace kvx {

namespace {

constexpr std::string_view kPortNames[] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "LPT3"};
constexpr std::size_t kNameCapacity = 40;
constexpr int kMaxLayoutNumber = 99;

struct Line {
  std::string_view raw;   // as in the file, without its line end
  std::string_view text;  // cut to the longest line read
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  text = text.substr(0, std::min(text.size(), kMaxPrintersFileBytes));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The mark a UTF-8 editor may put in front stays in the file but is no part of its text.
    std::string_view read = raw;
    if (start == 0 && read.starts_with(kUtf8Mark)) read.remove_prefix(kUtf8Mark.size());
    lines.push_back({raw, read.substr(0, std::min(read.size(), kMaxPrintersLine))});
    start = end + 1;
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool Blank(std::string_view line) { return Trim(line).empty(); }
bool IsNameLine(std::string_view line) { return line.starts_with("NAME"); }

// The value of a keyword line: after the first "=", before the first ";", trimmed.
std::string_view ValueOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq != std::string_view::npos) line.remove_prefix(eq + 1);
  const std::size_t semi = line.find(';');
  if (semi != std::string_view::npos) line = line.substr(0, semi);
  return Trim(line);
}

// A name as the list shows it: cut to the list's width, control characters as blanks,
// no blanks at its end.
std::string ListedForm(std::string_view value) {
  std::string name(value.substr(0, kPrinterListWidth));
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The listed name of a NAME line. A name typed in a UTF-8 editor is listed with the glyphs
// it shows there.
std::string ListedName(std::string_view line) {
  std::string_view value = ValueOf(line);
  std::string converted;
  if (Utf8ToCp437(value, converted)) value = converted;
  return ListedForm(value);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The index of the NAME line of the definition called `name`, or -1.
int FindDefinition(const std::vector<Line>& lines, std::string_view name) {
  const std::string wanted = ListedForm(name);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsNameLine(lines[i].text) && SameName(ListedName(lines[i].text), wanted)) return static_cast<int>(i);
  return -1;
}

// One past the last line of the definition starting at `first`.
std::size_t DefinitionEnd(const std::vector<Line>& lines, std::size_t first) {
  std::size_t i = first + 1;
  while (i < lines.size() && !IsNameLine(lines[i].text) && !Blank(lines[i].text)) ++i;
  return i;
}

bool LayoutNumber(std::string_view value, uint8_t& field) {
  const ParsedNumber n = ParseNumber(value);
  if (!n.ok || value.empty() || n.value != std::floor(n.value) || n.value < 0 || n.value > kMaxLayoutNumber) return false;
  field = static_cast<uint8_t>(n.value);
  return true;
}

void ApplyLine(std::string_view line, SettingsRecord& s, const PortPresence& present) {
  const std::string_view v = ValueOf(line);
  const auto code = [&](CodeString& field) { field.Set(v.substr(0, static_cast<std::size_t>(kMaxCodeText))); };
  if (line.starts_with("INIT")) code(s.initCodes);
  else if (line.starts_with("RESET")) code(s.resetCodes);
  else if (line.starts_with("ENHANCE+") || line.starts_with("EMPHASIS ON")) code(s.emphasisOnCodes);
  else if (line.starts_with("ENHANCE-") || line.starts_with("EMPHASIS OFF")) code(s.emphasisOffCodes);
  else if (line.starts_with("PAGELENGTH")) LayoutNumber(v, s.pageLength);
  else if (line.starts_with("TOP")) LayoutNumber(v, s.topMargin);
  else if (line.starts_with("BOTTOM")) LayoutNumber(v, s.bottomMargin);
  else if (line.starts_with("LEFT")) LayoutNumber(v, s.leftOffset);
  else if (line.starts_with("PORT")) {
    const int port = PortOfDeviceName(v);
    s.printerPort = static_cast<uint8_t>(port >= 0 && present[static_cast<std::size_t>(port)] ? port : 0);
  } else if (line.starts_with("BOX")) {
    const char first = v.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(v.front())));
    if (first == 'Y') s.printerDrawsBoxes = 1;
    else if (first == 'N') s.printerDrawsBoxes = 0;
  }
}

std::string Padded(std::string_view keyword) {
  std::string s(keyword);
  s.resize(11, ' ');
  return s + "= ";
}

}  // namespace

std::vector<std::string> OfferedPrinterNames(std::string_view text) {
  std::vector<std::string> names;
  for (const Line& line : SplitLines(text)) {
    if (Blank(line.text)) break;
    if (IsNameLine(line.text)) names.push_back(ListedName(line.text));
    if (names.size() >= static_cast<std::size_t>(kMaxOfferedPrinters)) break;
  }
  return names;
}

bool ApplyPrinterDefinition(std::string_view text, std::string_view name, SettingsRecord& s,
                            const PortPresence& present) {
  const std::vector<Line> lines = SplitLines(text);
  const int first = FindDefinition(lines, name);
  if (first < 0) return false;
  const uint8_t pageLength = s.pageLength, top = s.topMargin, bottom = s.bottomMargin;
  const std::size_t end = DefinitionEnd(lines, static_cast<std::size_t>(first));
  for (std::size_t i = static_cast<std::size_t>(first) + 1; i < end; ++i) ApplyLine(lines[i].text, s, present);
  // A page with no room for text between its margins cannot be printed.
  if (s.pageLength != 0 && s.pageLength <= s.topMargin + s.bottomMargin) {
    s.pageLength = pageLength, s.topMargin = top, s.bottomMargin = bottom;
  }
  return true;
}

std::string CodeForFile(std::string_view code) {
  // A value is cut at its first ";" and trimmed when read back: such a text goes out as the
  // numbers of its bytes.
  const bool readsBack = code.find(';') == std::string_view::npos && Trim(code) == code;
  const PrinterCodes parsed = ParsePrinterCodes(code);
  if (readsBack || !parsed.ok) return std::string(code);
  std::string out;
  for (const char c : parsed.bytes) {
    if (!out.empty()) out += ',';
    out += std::to_string(static_cast<unsigned char>(c));
  }
  return out;
}

namespace {

// The lines of a definition whose name is written as given.
std::string DefinitionLines(const SettingsRecord& s, std::string_view name, std::string_view lineEnd) {
  const int port = s.printerPort < std::size(kPortNames) ? s.printerPort : 0;
  const auto line = [&](std::string_view keyword, std::string_view value) {
    return Padded(keyword) + std::string(value) + std::string(lineEnd);
  };
  std::string out;
  out += line("NAME", name);
  out += line("PORT", kPortNames[port]);
  out += line("INIT", CodeForFile(s.initCodes.View()));
  out += line("RESET", CodeForFile(s.resetCodes.View()));
  out += line("ENHANCE+", CodeForFile(s.emphasisOnCodes.View()));
  out += line("ENHANCE-", CodeForFile(s.emphasisOffCodes.View()));
  out += line("PAGELENGTH", std::to_string(s.pageLength));
  out += line("TOP", std::to_string(s.topMargin));
  out += line("BOTTOM", std::to_string(s.bottomMargin));
  out += line("BOX CHARS", s.printerDrawsBoxes != 0 ? "YES" : "NO");
  return out;
}

}  // namespace

std::string DefinitionText(const SettingsRecord& s, std::string_view name, std::string_view lineEnd) {
  return DefinitionLines(s, name.substr(0, kNameCapacity), lineEnd);
}

bool HasPrinterDefinition(std::string_view text, std::string_view name) {
  return FindDefinition(SplitLines(text), name) >= 0;
}

PrintersUpdate PrintersWithDefinition(std::string_view text, const SettingsRecord& s, std::string_view name) {
  PrintersUpdate up;
  const std::vector<Line> lines = SplitLines(text);
  const std::string_view lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  // The name (code page 437, as typed) goes in the file's own character set: UTF-8 unless
  // the file is code page 437 already.
  std::string fileForm;
  const bool cp437File = !Utf8ToCp437(text, fileForm);
  const std::string_view typed = name.substr(0, kNameCapacity);
  const std::string definition = DefinitionLines(s, cp437File ? std::string(typed) : Cp437ToUtf8(typed), lineEnd);
  const int replaced = FindDefinition(lines, name);
  std::size_t from = 0, to = 0;  // the lines the definition takes the place of
  if (replaced >= 0) {
    from = static_cast<std::size_t>(replaced);
    to = DefinitionEnd(lines, from);
  } else {
    if (OfferedPrinterNames(text).size() >= static_cast<std::size_t>(kMaxOfferedPrinters)) return up;
    from = 0;
    while (from < lines.size() && !Blank(lines[from].text)) ++from;
    to = from;
  }
  for (std::size_t i = 0; i < from; ++i) up.text += std::string(lines[i].raw) + std::string(lineEnd);
  up.text += definition;
  for (std::size_t i = to; i < lines.size(); ++i) up.text += std::string(lines[i].raw) + std::string(lineEnd);
  up.ok = true;
  return up;
}

}  // namespace kvx
