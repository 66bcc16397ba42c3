// The records of a release-2 worksheet file (WK1) that Kalvix reads and writes, as bytes:
// each record is an opcode and a body length (16 bits each, little-endian) followed by the
// body. A file opens with BOF (version 0406h) and closes with EOF.
//
// This file needs nothing but the standard library, so that the tool that builds the
// shipped templates encodes its records with the very code the program uses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

using Wk1Bytes = std::vector<uint8_t>;

inline constexpr uint16_t kWk1OpBof = 0x0000;
inline constexpr uint16_t kWk1OpEof = 0x0001;
inline constexpr uint16_t kWk1OpRange = 0x0006;
inline constexpr uint16_t kWk1OpColumnWidth = 0x0008;
inline constexpr uint16_t kWk1OpNumber = 0x000E;
inline constexpr uint16_t kWk1OpLabel = 0x000F;
inline constexpr uint16_t kWk1Version = 0x0406;

inline constexpr size_t kWk1HeadBytes = 4;     // opcode and length
inline constexpr size_t kWk1EofBytes = 4;      // an EOF record has no body
inline constexpr uint16_t kWk1NumberBody = 13;  // format, column, row, IEEE double
inline constexpr uint16_t kWk1LabelOverhead = 7;  // format, column, row, prefix, closing 0
// The longest label text a cell holds.
inline constexpr size_t kWk1MaxLabel = 240;

// Format bytes of cells.
inline constexpr uint8_t kWk1FixedNoDecimals = 0x00;
inline constexpr uint8_t kWk1FixedTwoDecimals = 0x02;
inline constexpr uint8_t kWk1CommaTwoDecimals = 0x42;
inline constexpr uint8_t kWk1PercentFourDecimals = 0x34;
inline constexpr uint8_t kWk1DateFormat = 0x79;
inline constexpr uint8_t kWk1ProtectedLabel = 0xFF;  // headings the program writes
inline constexpr uint8_t kWk1PlainLabel = 0x7F;

// Label alignment prefixes. A "-" label with the repeat prefix fills its cell with dashes.
inline constexpr char kWk1Centred = '^';
inline constexpr char kWk1Repeated = '\\';
inline constexpr char kWk1LeftAligned = '\'';
inline constexpr char kWk1RightAligned = '"';
bool IsWk1Prefix(char c);

void AppendWk1Bof(Wk1Bytes& out);
void AppendWk1Eof(Wk1Bytes& out);
// The cell range the worksheet declares (first and last column and row).
void AppendWk1Range(Wk1Bytes& out, uint16_t firstColumn, uint16_t firstRow, uint16_t lastColumn,
                    uint16_t lastRow);
void AppendWk1ColumnWidth(Wk1Bytes& out, uint16_t column, uint8_t width);
void AppendWk1Number(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, double value);
// The text is cut at its first 0 byte and at kWk1MaxLabel characters, so the record always
// ends with its one closing 0; a prefix that is none of the four is written as left-aligned.
void AppendWk1Label(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, char prefix,
                    std::string_view text);

// One record as the strict walker found it. Cell fields are filled for NUMBER and LABEL.
struct Wk1Record {
  uint16_t opcode = 0;
  uint16_t length = 0;
  size_t offset = 0;  // of the record's head in the file
  uint8_t format = 0;
  uint16_t column = 0, row = 0;
  double value = 0;
  char prefix = 0;
  std::string text;
};

struct Wk1Range {
  uint16_t firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

struct Wk1Walk {
  bool ok = false;
  std::string fault;  // what broke the structure, with its byte offset; empty when ok
  std::vector<Wk1Record> records;
  uint16_t version = 0;
  bool hasRange = false;
  Wk1Range range;
};

enum class Wk1Strictness {
  kTemplate,  // the structure only: BOF first, lengths inside the file, bodies well formed, EOF last
  kOutput,    // also: version 0406h, a range, every cell inside it and written once
};

// Walks every record of a file. Readers of worksheets are lenient (a missing EOF goes
// unnoticed), so this walker is what proves a file well formed.
Wk1Walk WalkWk1(std::span<const uint8_t> file, Wk1Strictness strictness = Wk1Strictness::kOutput);

}  // namespace kvx
