/*
 * Encodes worksheet records and checks whole files of them. Each Append function fills a
 * RecordBuffer, head first, and adds it to the end of the caller's bytes; the order of records is
 * left to the caller. WalkWk1 goes the other way: it steps from head to head, lets CheckBody
 * decode each body into the record and the walk, and stops at the first fault. In output mode it
 * also holds cells against the range, so RANGE has to come before the first cell.
 */
#include "wk1/wk1_records.h"

#include <cstring>
#include <set>
#include <utility>

namespace kvx {

namespace {

// Low byte first: 06 04 reads as 0406h. Neither reader checks bounds, so callers must have proved
// the length beforehand.
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

double GetDouble(std::span<const uint8_t> b, size_t at) {
  uint64_t bits = 0;
  // Starts at the highest byte and shifts it up, so the result does not depend on the host's byte
  // order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[at + static_cast<size_t>(i)];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string At(std::string_view what, size_t offset) {
  return std::string(what) + " at byte " + std::to_string(offset);
}

// The body of a cell record: format, column, row. Fills the record; false when too short.
bool ReadCellHead(std::span<const uint8_t> body, Wk1Record& r) {
  if (body.size() < 5) return false;
  r.format = body[0];
  r.column = Get16(body, 1);
  r.row = Get16(body, 3);
  return true;
}

// The fault in a record's body, or empty.
std::string CheckBody(std::span<const uint8_t> body, Wk1Record& r, Wk1Walk& walk) {
  // Expects r.opcode and r.length to be set and the body to be exactly r.length bytes; each case
  // tests the length before it reads.
  switch (r.opcode) {
    case kWk1OpBof:
      if (r.length != 2) return "BOF length";
      walk.version = Get16(body, 0);
      return {};
    case kWk1OpEof:
      return r.length == 0 ? std::string() : "EOF length";
    case kWk1OpRange:
      if (r.length != 8) return "RANGE length";
      walk.hasRange = true;
      walk.range = {Get16(body, 0), Get16(body, 2), Get16(body, 4), Get16(body, 6)};
      if (walk.range.lastColumn < walk.range.firstColumn || walk.range.lastRow < walk.range.firstRow) {
        return "RANGE ends before it starts";
      }
      return {};
    case kWk1OpColumnWidth:
      return r.length == 3 ? std::string() : "column width length";
    case kWk1OpNumber:
      if (r.length != kWk1NumberBody) return "NUMBER length";
      // The result can be ignored: a 13-byte body has passed the length test and holds the 5 bytes
      // needed.
      ReadCellHead(body, r);
      r.value = GetDouble(body, 5);
      return {};
    case kWk1OpLabel: {
      if (r.length < kWk1LabelOverhead) return "LABEL length";
      ReadCellHead(body, r);
      r.prefix = static_cast<char>(body[5]);
      if (!IsWk1Prefix(r.prefix)) return "LABEL prefix";
      if (body[body.size() - 1] != 0) return "LABEL without its closing 0";
      // The text lies between the 6 leading bytes and the closing 0. For "AB" the length is 9, so
      // the text is 9 - 7 = 2 bytes from offset 6; a length of 7 is an empty label.
      const auto text = body.subspan(6, body.size() - kWk1LabelOverhead);
      for (uint8_t c : text) {
        if (c == 0) return "LABEL with a 0 inside its text";
      }
      r.text.assign(text.begin(), text.end());
      return {};
    }
    default:
      return {};  // records we do not write are taken as they are
  }
}

}  // namespace

bool IsWk1Prefix(char c) {
  return c == kWk1Centred || c == kWk1Repeated || c == kWk1LeftAligned || c == kWk1RightAligned;
}

namespace {

// A record is put together in a small buffer and appended in one piece: a table of
// thousands of cells would otherwise grow the file a byte at a time.
class RecordBuffer {
 public:
  // The length goes out before the body is known, so it must equal the number of bytes put
  // afterwards; nothing here compares the two.
  RecordBuffer(uint16_t opcode, uint16_t length) {
    Put16(opcode);
    Put16(length);
  }
  void Put8(uint8_t v) { bytes_[size_++] = v; }
  void Put16(uint16_t v) {
    Put8(static_cast<uint8_t>(v & 0xFF));
    Put8(static_cast<uint8_t>(v >> 8));
  }
  // The double's bits, least significant byte first, whatever the host's byte order.
  void PutDouble(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) Put8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  // Copies without a bounds check; AppendWk1Label cuts the text to kWk1MaxLabel first.
  void PutText(std::string_view text) {
    std::memcpy(bytes_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  void AppendTo(Wk1Bytes& out) const { out.insert(out.end(), bytes_, bytes_ + size_); }

 private:
  // 261 bytes. The largest record built here is a full label: 4 for the head, 7 of overhead and
  // 240 of text, 251 in all.
  uint8_t bytes_[4 + 16 + kWk1MaxLabel + 1];
  size_t size_ = 0;
};

}  // namespace

void AppendWk1Bof(Wk1Bytes& out) {
  RecordBuffer r(kWk1OpBof, 2);
  r.Put16(kWk1Version);
  r.AppendTo(out);
}

void AppendWk1Eof(Wk1Bytes& out) { RecordBuffer(kWk1OpEof, 0).AppendTo(out); }

void AppendWk1Range(Wk1Bytes& out, uint16_t firstColumn, uint16_t firstRow, uint16_t lastColumn,
                    uint16_t lastRow) {
  RecordBuffer r(kWk1OpRange, 8);
  for (uint16_t v : {firstColumn, firstRow, lastColumn, lastRow}) r.Put16(v);
  r.AppendTo(out);
}

void AppendWk1ColumnWidth(Wk1Bytes& out, uint16_t column, uint8_t width) {
  RecordBuffer r(kWk1OpColumnWidth, 3);
  r.Put16(column);
  r.Put8(width);
  r.AppendTo(out);
}

void AppendWk1Number(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, double value) {
  RecordBuffer r(kWk1OpNumber, kWk1NumberBody);
  r.Put8(format);
  r.Put16(column);
  r.Put16(row);
  r.PutDouble(value);
  r.AppendTo(out);
}

void AppendWk1Label(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, char prefix,
                    std::string_view text) {
  // Without a 0 byte find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\0'));
  if (text.size() > kWk1MaxLabel) text = text.substr(0, kWk1MaxLabel);
  // Taken after both cuts, so the length matches the text really written, at most 247.
  RecordBuffer r(kWk1OpLabel, static_cast<uint16_t>(text.size() + kWk1LabelOverhead));
  r.Put8(format);
  r.Put16(column);
  r.Put16(row);
  r.Put8(static_cast<uint8_t>(IsWk1Prefix(prefix) ? prefix : kWk1LeftAligned));
  r.PutText(text);
  r.Put8(0);
  r.AppendTo(out);
}

Wk1Walk WalkWk1(std::span<const uint8_t> file, Wk1Strictness strictness) {
  Wk1Walk walk;
  const bool output = strictness == Wk1Strictness::kOutput;
  // Column and row of the cells met so far; filled in output mode only.
  std::set<std::pair<uint16_t, uint16_t>> cells;
  size_t at = 0;
  bool ended = false;
  while (at < file.size()) {
    // Tested before anything is decoded, so even a well-formed record after EOF is a fault.
    if (ended) {
      walk.fault = At("bytes after EOF", at);
      return walk;
    }
    if (file.size() - at < kWk1HeadBytes) {
      walk.fault = At("record head cut short", at);
      return walk;
    }
    Wk1Record r;
    r.offset = at;
    r.opcode = Get16(file, at);
    r.length = Get16(file, at + 2);
    // Subtracting from what is left, rather than adding to the offset, cannot wrap: the test above
    // ensures at least 4 bytes. With 10 left, a body of 6 still fits and one of 7 is refused.
    if (file.size() - at - kWk1HeadBytes < r.length) {
      walk.fault = At("record longer than the file", at);
      return walk;
    }
    if (walk.records.empty() && r.opcode != kWk1OpBof) {
      walk.fault = At("first record is not BOF", at);
      return walk;
    }
    if (!walk.records.empty() && r.opcode == kWk1OpBof) {
      walk.fault = At("second BOF", at);
      return walk;
    }
    const auto body = file.subspan(at + kWk1HeadBytes, r.length);
    // Must run before the version and range tests below, since it fills walk.version, walk.range
    // and the cell's place.
    if (std::string fault = CheckBody(body, r, walk); !fault.empty()) {
      walk.fault = At(fault, at);
      return walk;
    }
    if (r.opcode == kWk1OpBof && output && walk.version != kWk1Version) {
      walk.fault = At("BOF version is not 0406h", at);
      return walk;
    }
    if (output && (r.opcode == kWk1OpNumber || r.opcode == kWk1OpLabel)) {
      const Wk1Range& g = walk.range;
      if (!walk.hasRange || r.column < g.firstColumn || r.column > g.lastColumn || r.row < g.firstRow ||
          r.row > g.lastRow) {
        walk.fault = At("cell outside the worksheet's range", at);
        return walk;
      }
      // The key leaves out the opcode, so a number and a label in the same cell also clash.
      if (!cells.emplace(r.column, r.row).second) {
        walk.fault = At("cell written twice", at);
        return walk;
      }
    }
    ended = r.opcode == kWk1OpEof;
    at += kWk1HeadBytes + r.length;
    walk.records.push_back(std::move(r));
  }
  if (walk.records.empty()) {
    walk.fault = "empty file";
    return walk;
  }
  // The loop has used up the file, so the offset reported is the file's length.
  if (!ended) {
    walk.fault = At("no EOF at the end", at);
    return walk;
  }
  walk.ok = true;
  return walk;
}

}  // namespace kvx
