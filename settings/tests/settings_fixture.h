// The fixture file of a first save, read into the 798 bytes it describes.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kvx::test {

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// Every line must start where the one before ended, so a field left out or a wrong width
// is a failure of the fixture, not a silent zero.
inline std::vector<std::uint8_t> FirstSaveFixture(const std::string& settingsDir,
                                                  const std::string& supportDir) {
  std::ifstream in(std::string(KVX_SETTINGS_FIXTURES) + "/first_save.txt");
  EXPECT_TRUE(in.good()) << "fixture missing";
  std::vector<std::uint8_t> bytes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::size_t offset = 0;
    std::string kind, value;
    fields >> offset >> kind;
    std::getline(fields >> std::ws, value);
    value = ReplaceAll(value, "@SETTINGS_DIR@", settingsDir);
    value = ReplaceAll(value, "@SUPPORT_DIR@", supportDir);
    EXPECT_EQ(offset, bytes.size()) << "fixture line: " << line;
    if (kind == "u8") {
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(value)));
    } else if (kind == "u16") {
      int v = std::stoi(value);
      bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    } else if (kind == "char") {
      bytes.push_back(static_cast<std::uint8_t>(value.at(0)));
    } else if (kind.rfind("str", 0) == 0) {
      std::size_t capacity = std::stoul(kind.substr(3));
      if (value == "-") value.clear();
      EXPECT_LE(value.size(), capacity) << line;
      bytes.push_back(static_cast<std::uint8_t>(value.size()));
      bytes.insert(bytes.end(), value.begin(), value.end());
      bytes.insert(bytes.end(), capacity - value.size(), 0);
    } else if (kind.rfind("zero", 0) == 0) {
      bytes.insert(bytes.end(), std::stoul(kind.substr(4)), 0);
    } else {
      ADD_FAILURE() << "unknown kind in fixture line: " << line;
    }
  }
  EXPECT_EQ(bytes.size(), 798u);
  return bytes;
}

}  // namespace kvx::test
