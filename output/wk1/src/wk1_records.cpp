#include "wk1/wk1_records.h"

#include <cstring>
#include <set>
#include <utility>

namespace kvx {

namespace {

void Put16(Wk1Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

void PutHead(Wk1Bytes& out, uint16_t opcode, uint16_t length) {
  Put16(out, opcode);
  Put16(out, length);
}

// The double's bits, least significant byte first, whatever the host's byte order.
void PutDouble(Wk1Bytes& out, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

double GetDouble(std::span<const uint8_t> b, size_t at) {
  uint64_t bits = 0;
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
      ReadCellHead(body, r);
      r.value = GetDouble(body, 5);
      return {};
    case kWk1OpLabel: {
      if (r.length < kWk1LabelOverhead) return "LABEL length";
      ReadCellHead(body, r);
      r.prefix = static_cast<char>(body[5]);
      if (!IsWk1Prefix(r.prefix)) return "LABEL prefix";
      if (body[body.size() - 1] != 0) return "LABEL without its closing 0";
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

void AppendWk1Bof(Wk1Bytes& out) {
  PutHead(out, kWk1OpBof, 2);
  Put16(out, kWk1Version);
}

void AppendWk1Eof(Wk1Bytes& out) { PutHead(out, kWk1OpEof, 0); }

void AppendWk1Range(Wk1Bytes& out, uint16_t firstColumn, uint16_t firstRow, uint16_t lastColumn,
                    uint16_t lastRow) {
  PutHead(out, kWk1OpRange, 8);
  for (uint16_t v : {firstColumn, firstRow, lastColumn, lastRow}) Put16(out, v);
}

void AppendWk1ColumnWidth(Wk1Bytes& out, uint16_t column, uint8_t width) {
  PutHead(out, kWk1OpColumnWidth, 3);
  Put16(out, column);
  out.push_back(width);
}

void AppendWk1Number(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, double value) {
  PutHead(out, kWk1OpNumber, kWk1NumberBody);
  out.push_back(format);
  Put16(out, column);
  Put16(out, row);
  PutDouble(out, value);
}

void AppendWk1Label(Wk1Bytes& out, uint8_t format, uint16_t column, uint16_t row, char prefix,
                    std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > kWk1MaxLabel) text = text.substr(0, kWk1MaxLabel);
  PutHead(out, kWk1OpLabel, static_cast<uint16_t>(text.size() + kWk1LabelOverhead));
  out.push_back(format);
  Put16(out, column);
  Put16(out, row);
  out.push_back(static_cast<uint8_t>(IsWk1Prefix(prefix) ? prefix : kWk1LeftAligned));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

Wk1Walk WalkWk1(std::span<const uint8_t> file, Wk1Strictness strictness) {
  Wk1Walk walk;
  const bool output = strictness == Wk1Strictness::kOutput;
  std::set<std::pair<uint16_t, uint16_t>> cells;
  size_t at = 0;
  bool ended = false;
  while (at < file.size()) {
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
  if (!ended) {
    walk.fault = At("no EOF at the end", at);
    return walk;
  }
  walk.ok = true;
  return walk;
}

}  // namespace kvx
