// Golden snapshots of a painted screen: the 25 rows as UTF-8 text, then the attribute of
// every cell as two hex digits. Kept in the golden/ folder beside the test that reads
// them (KVX_TEST_DIR); KVX_UPDATE_GOLDEN=1 rewrites them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "console/cell_buffer.h"
#include "console/cp437.h"

namespace kvx {

inline std::string Snapshot(const CellBuffer& b) {
  std::string text, attrs = "attributes:\n";
  char hex[3];
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      AppendUtf8(Cp437ToUnicode(b.Get(r, c).ch), text);
      std::snprintf(hex, sizeof hex, "%02X", b.Get(r, c).attr);
      attrs += hex;
    }
    text += '\n';
    attrs += '\n';
  }
  return text + attrs;
}

inline void ExpectGolden(const CellBuffer& b, const std::string& name) {
  const std::string path = std::string(KVX_TEST_DIR) + "/golden/" + name;
  const std::string shot = Snapshot(b);
  if (const char* update = std::getenv("KVX_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
    std::ofstream(path, std::ios::binary) << shot;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(shot, golden.str()) << name;
}

}  // namespace kvx
