// The real kalvix binary (KALVIX_BIN) run as a batch command with no terminal: only PATH
// in its environment, standard input from /dev/null, a session of its own.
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

namespace kvx {

struct BatchRun {
  int status = -1;
  std::string out, err;
};

// kalvix with `args`, in `dir`, with only PATH in its environment. `closedOutput`: its
// standard output is a pipe whose reader has gone; `input`: its standard input.
inline BatchRun Kalvix(const std::vector<std::string>& args, const std::string& dir, bool closedOutput = false,
                       const std::string& input = "") {
  BatchRun r;
  const char* bin = std::getenv("KALVIX_BIN");
  if (bin == nullptr) return r;
  std::vector<std::string> words{bin};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string path = "PATH=/usr/bin:/bin";
  char* envp[] = {path.data(), nullptr};
  const std::string outFile = dir + "/.stdout", errFile = dir + "/.stderr";
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  const std::string inFile = dir + "/.stdin";
  if (!input.empty()) std::ofstream(inFile, std::ios::binary) << input;
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : inFile.c_str(), O_RDONLY, 0);
  if (closedOutput && ::pipe(pipeFds) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, bin, &actions, &attr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (pipeFds[0] >= 0) {
    ::close(pipeFds[0]);  // nobody reads: the program's writes meet EPIPE
    ::close(pipeFds[1]);
  }
  if (spawned != 0) return r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  r.out = read(outFile);
  r.err = read(errFile);
  return r;
}

}  // namespace kvx
