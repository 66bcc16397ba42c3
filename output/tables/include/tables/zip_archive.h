// A zip archive built in memory with its members stored as they are (no compression): what
// a workbook needs as its container. CRC-32 as the zip format defines it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

uint32_t Crc32(std::string_view bytes);

class ZipArchive {
 public:
  void Add(std::string_view name, std::string_view data);
  // The central directory and its end record after the members; the archive is then done.
  std::string Finish();

 private:
  struct Entry {
    std::string name;
    uint32_t crc = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
  };
  std::string bytes_;
  std::vector<Entry> entries_;
};

}  // namespace kvx
