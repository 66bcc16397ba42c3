// The independent readers our files are checked with (ssconvert from gnumeric, wks2csv
// from libwps-tools, pdftotext and pdfinfo from poppler-utils, xmllint), run directly with their arguments, never through a shell.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace kvx {

// True when the program is on PATH.
inline bool ToolInstalled(const std::string& tool) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Runs a program with its arguments, its output to `outputFile` (or nowhere); the exit
// status, -1 when it could not be run or did not exit.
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

struct CapturedRun {
  int status = -1;  // the exit status; -1 when it could not be run or did not exit
  std::string out, err;
};

// Runs a program in `dir` with standard input from /dev/null and the environment changed
// by `env` ("NAME=value", or "NAME" alone to remove it), capturing what it writes.
inline CapturedRun RunCaptured(const std::vector<std::string>& argv, const std::string& dir,
                               const std::vector<std::string>& env = {}) {
  CapturedRun run;
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(126);
    for (const std::string& e : env) {
      const std::size_t eq = e.find('=');
      if (eq == std::string::npos) ::unsetenv(e.c_str());
      else ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // Standard error is small; reading standard output first cannot block the program.
  auto drain = [](int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return s;
  };
  run.out = drain(out[0]);
  run.err = drain(err[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

using CsvRow = std::vector<std::string>;

// CSV rows as ssconvert writes them, the grouping commas of formatted numbers dropped
// inside quoted fields.
inline std::vector<CsvRow> ReadCsvRows(const std::string& csv) {
  std::vector<CsvRow> rows;
  std::ifstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    CsvRow row(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) row.emplace_back();
      else if (c != ',' && c != '\r') row.back() += c;
    }
    rows.push_back(row);
  }
  return rows;
}

// A spreadsheet file read back by ssconvert as CSV rows: a WK1 file by default, any other
// kind by the import type named (empty: ssconvert tells by the name). `formatted`: each
// cell as its format shows it (dates as dates, amounts with their decimals). False when
// ssconvert failed.
inline bool ReadBackWithSsconvert(const std::string& sheet, const std::string& csv, std::vector<CsvRow>& rows,
                                  const std::string& importType = "Gnumeric_lotus:lotus", bool formatted = false) {
  std::vector<std::string> argv{"ssconvert"};
  if (!importType.empty()) argv.push_back("--import-type=" + importType);
  if (formatted) {
    argv.push_back("--export-type=Gnumeric_stf:stf_assistant");
    argv.push_back("--export-options=format=preserve separator=,");
  }
  argv.push_back(sheet);
  argv.push_back(csv);
  if (RunTool(argv, "") != 0) return false;
  rows = ReadCsvRows(csv);
  return true;
}

// What a reader prints on standard output (pdftotext, pdfinfo, xmllint), through a file
// beside `scratch`; empty when it failed.
inline std::string ToolOutput(const std::vector<std::string>& argv, const std::string& scratch) {
  if (RunTool(argv, scratch) != 0) return {};
  std::ifstream in(scratch, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kvx
