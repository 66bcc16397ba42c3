// The template worksheet a screen's spreadsheet output starts from: support directory +
// "TEMPLATE.%" + the screen's letter. It holds the headings, column widths and range; the
// program copies it less its closing EOF record and goes on with the screen's cells.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wk1/wk1_records.h"
#include "worksheet/catalogue.h"

namespace kvx {

// A shorter file is no template (it is reported as missing).
inline constexpr size_t kShortestWk1Template = 100;
// Far more than any template needs; a larger file is not one of ours.
inline constexpr size_t kLargestWk1Template = 1 << 20;

// "TEMPLATE.%A" for the amortization screen; empty for no screen.
std::string Wk1TemplateName(ScreenKind screen);

// A worksheet ready to be continued: the template's records without its final EOF, and the
// row below the lowest cell the template fills.
struct Wk1Template {
  Wk1Bytes head;
  int nextRow = 0;
};

// The template in a file's bytes. Nothing when the bytes are fewer than 100 or more than the largest template, or do
// not form a well-formed worksheet (BOF first, every record inside the file, EOF last),
// since a damaged template would make every file written from it damaged too.
std::optional<Wk1Template> Wk1TemplateHead(std::span<const uint8_t> file);

// Reads the screen's template from `dir` (its name looked up without regard to case).
std::optional<Wk1Template> ReadWk1Template(std::string_view dir, ScreenKind screen);

// "Cannot find file \"" + full name + "\" needed for WK1 output."
std::string MissingWk1TemplateText(std::string_view fullName);

}  // namespace kvx
