// A private directory for one test, removed with everything in it afterwards.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kvx::test {

class TempDir {
 public:
  TempDir() {
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/kvx-settings-XXXXXX";
    path_ = ::mkdtemp(pattern);
    // The trailing slash lets File append a bare name.
    path_ += '/';
  }
  ~TempDir() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would remove the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // A missing file reads as empty, just like a file of no bytes; Exists tells the two apart.
  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified, so a caller's expected list has to be sorted too.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Follows a symbolic link, so the number is that of the link's target.
  ino_t Inode(const std::string& name) const {
    struct stat st{};
    ::stat(File(name).c_str(), &st);
    return st.st_ino;
  }

 private:
  std::string path_;
};

}  // namespace kvx::test
