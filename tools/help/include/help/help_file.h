// HELP.%, the hypertext file: line 1 the header count N, line 2 the most lines a page may
// have (L, at most 600), then N header entries of three lines (name, byte offset, line
// count), the last one "END OF FILE" + 0x14, then the pages. A header whose name ends in
// 0x14 starts a page; any other is a topic inside the page of the page header before it.
// The whole file is kept in memory: every offset is checked against its size once, on
// loading, so nothing later reads past it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

inline constexpr char kPageMark = '\x14';
inline constexpr int kMaxHelpPageLines = 600;
inline constexpr int kMaxHelpHeaders = 255;
inline constexpr size_t kMaxHelpNameLength = 80;
inline constexpr std::string_view kEndOfFileHeader = "END OF FILE\x14";
inline constexpr std::string_view kTopOfFileTopic = "TOP OF FILE\x14";

inline constexpr std::string_view kHelpTooManyLinesText =
    "Error in HELP file format: page has too many lines for program.";
inline constexpr std::string_view kHelpHeaderCountText =
    "Error in hypertext file format - header count incorrect.";
inline constexpr std::string_view kHelpNoMemoryText = "Insufficient memory for HELP facility.";

struct HelpHeader {
  std::string name;  // upper-cased, with its 0x14 when it starts a page
  uint32_t offset = 0;
  uint16_t lines = 0;
  bool IsPage() const { return !name.empty() && name.back() == kPageMark; }
  // The name without its page mark, as links and topics name it.
  std::string_view Bare() const {
    return IsPage() ? std::string_view(name).substr(0, name.size() - 1) : std::string_view(name);
  }
};

struct HelpFile {
  std::string bytes;
  int maxLines = 0;  // L
  std::vector<HelpHeader> headers;
};

enum class HelpLoad { kOk, kTooManyLines, kHeaderCount };

// Reads the count, the limit and the headers of a file's bytes. A limit above 600 gives
// kTooManyLines; a header list that is not N long, a number that does not read, an offset
// past the file's end or before the one above it gives kHeaderCount.
HelpLoad ParseHelpFile(std::string bytes, HelpFile* out);

// The message a refusal shows.
std::string_view HelpLoadText(HelpLoad result);

}  // namespace kvx
