/*
 * Stores screen images as files in a private directory and reads them back. The first successful
 * write creates the directory, under the temporary base or else the current directory, and keeps
 * its path in g_dir for later writes. Writing counts g_files up and discarding counts it down; at
 * zero the directory is removed and forgotten. Reading accepts only a regular file of exactly the
 * image's size, and either leaves it in place or discards it afterwards.
 */
#include "windows/swap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kvx {

namespace {

std::string g_dir;
int g_files = 0;

bool WriteAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, uint8_t* data, size_t n) {
  while (n > 0) {
    ssize_t r = read(fd, data, n);
    if (r < 0 && errno == EINTR) continue;
    // Zero means the file ended before n bytes arrived, which counts as failure.
    if (r <= 0) return false;
    data += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

std::string MakePrivateDir(const std::string& base) {
  std::string pattern = base + "kalvix-swap-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer with a
  // terminating zero.
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return {};
  return std::string(buf.data()) + "/";
}

std::string TempBase() {
  const char* t = std::getenv("TMPDIR");
  std::string base = (t != nullptr && *t != '\0') ? t : "/tmp";
  if (base.back() != '/') base.push_back('/');
  return base;
}

std::string CurrentDirBase() {
  std::vector<char> buf(4096);
  if (getcwd(buf.data(), buf.size()) == nullptr) return {};
  std::string base(buf.data());
  if (base.back() != '/') base.push_back('/');
  return base + ".";
}

bool WriteIn(const std::string& dir, int level, const ScreenImage& image, std::string* path) {
  std::string p = dir + SwapFileName(level);
  // O_EXCL makes the open fail when the name already exists, so a file that is already there is
  // not overwritten.
  int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, image.data(), image.size());
  // close can report a write error that was delayed, so its result decides success too.
  if (close(fd) != 0) ok = false;
  if (!ok) {
    unlink(p.c_str());
    return false;
  }
  *path = p;
  return true;
}

void ForgetFile() {
  if (g_files > 0) --g_files;
  if (g_files == 0 && !g_dir.empty()) {
    rmdir(g_dir.c_str());
    g_dir.clear();
  }
}

}  // namespace

std::string SwapFileName(int level) {
  return std::string("TEMPSCR.") + static_cast<char>('0' + level);
}

std::string WriteSwapFile(int level, const ScreenImage& image) {
  std::string path;
  if (!g_dir.empty() && WriteIn(g_dir, level, image, &path)) {
    ++g_files;
    return path;
  }
  // g_dir holds only one path, so once a directory is in use a failed write does not move on to
  // another base.
  if (!g_dir.empty()) return {};
  const std::string bases[] = {TempBase(), CurrentDirBase()};
  for (const std::string& base : bases) {
    if (base.empty()) continue;
    std::string dir = MakePrivateDir(base);
    if (dir.empty()) continue;
    // g_dir is set only after the image is written; a base that takes the directory but not the
    // file is passed over.
    if (WriteIn(dir, level, image, &path)) {
      g_dir = dir;
      ++g_files;
      return path;
    }
    rmdir(dir.c_str());
  }
  return {};
}

bool ReadSwapFile(const std::string& path, ScreenImage* image) {
  bool ok = LoadSwapFile(path, image);
  DiscardSwapFile(path);
  return ok;
}

bool LoadSwapFile(const std::string& path, ScreenImage* image) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);  // a pipe never waits
  bool ok = false;
  if (fd >= 0) {
    struct stat st {};
    ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size == static_cast<off_t>(image->size()) && ReadAll(fd, image->data(), image->size());
    close(fd);
  }
  return ok;
}

void DiscardSwapFile(const std::string& path) {
  // An empty path stands for no file and must not count g_files down.
  if (path.empty()) return;
  unlink(path.c_str());
  ForgetFile();
}

const std::string& SwapDirectory() { return g_dir; }

}  // namespace kvx
