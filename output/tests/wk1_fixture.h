// Spreadsheet tests: the files fixture with the shipped templates as the support directory,
// the strict walk of a file written, a cell looked up by its place, and the independent
// readers run directly (never through a shell), skipped when they are not installed.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "output/wk1_records.h"

extern char** environ;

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

inline bool ToolInstalled(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Runs a program with its arguments, its output to `outputFile` (or nowhere); the exit status.
inline int RunTool(const std::vector<std::string>& argv, const std::string& outputFile) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kvx
