#include "tables/zip_archive.h"

#include <array>

namespace kvx {

namespace {

constexpr uint16_t kVersion = 20;  // 2.0: what stored members need
// 1 January 2026, 00:00 in the MS-DOS form: the members carry one fixed time so that the
// same table always makes the same bytes.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;

std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fields the local header and the central directory share, from the version needed to
// the extra field's length.
void PutEntryFields(std::string& out, uint32_t crc, uint32_t size, std::size_t nameSize) {
  Put16(out, kVersion);
  Put16(out, 0);  // flags
  Put16(out, 0);  // stored
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, size);
  Put32(out, size);
  Put16(out, static_cast<uint32_t>(nameSize));
  Put16(out, 0);  // no extra field
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void ZipArchive::Add(std::string_view name, std::string_view data) {
  Entry e{std::string(name), Crc32(data), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(bytes_.size())};
  Put32(bytes_, 0x04034b50);
  PutEntryFields(bytes_, e.crc, e.size, e.name.size());
  bytes_ += e.name;
  bytes_.append(data);
  entries_.push_back(std::move(e));
}

std::string ZipArchive::Finish() {
  const uint32_t start = static_cast<uint32_t>(bytes_.size());
  for (const Entry& e : entries_) {
    Put32(bytes_, 0x02014b50);
    Put16(bytes_, kVersion);  // made by
    PutEntryFields(bytes_, e.crc, e.size, e.name.size());
    Put16(bytes_, 0);  // comment
    Put16(bytes_, 0);  // disk
    Put16(bytes_, 0);  // internal attributes
    Put32(bytes_, 0);  // external attributes
    Put32(bytes_, e.offset);
    bytes_ += e.name;
  }
  const uint32_t size = static_cast<uint32_t>(bytes_.size()) - start;
  Put32(bytes_, 0x06054b50);
  Put16(bytes_, 0);
  Put16(bytes_, 0);
  Put16(bytes_, static_cast<uint32_t>(entries_.size()));
  Put16(bytes_, static_cast<uint32_t>(entries_.size()));
  Put32(bytes_, size);
  Put32(bytes_, start);
  Put16(bytes_, 0);
  entries_.clear();
  return std::move(bytes_);
}

}  // namespace kvx
