// Spreadsheet tests: the files fixture with the shipped templates as the support directory,
// the strict walk of a file written, a cell looked up by its place, and the independent
// readers run directly (never through a shell), skipped when they are not installed.
#pragma once
#include "../../tests/harness/external_tool.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "wk1/wk1_records.h"


namespace kvx {

class Wk1Fixture : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    SetSupportDirectory(KVX_SUPPORT_BUILD_DIR);
  }

  // The file's records, walked strictly; the test fails when the structure is broken.
  Wk1Walk Walk(const std::string& name) const {
    const std::vector<uint8_t> bytes = Read(name);
    Wk1Walk walk = WalkWk1(bytes);
    EXPECT_TRUE(walk.ok) << name << ": " << walk.fault;
    return walk;
  }
};

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const Wk1Record* CellAt(const Wk1Walk& walk, int column, int row) {
  for (const Wk1Record& r : walk.records) {
    if ((r.opcode == kWk1OpNumber || r.opcode == kWk1OpLabel) && r.column == column && r.row == row) return &r;
  }
  return nullptr;
}


}  // namespace kvx
