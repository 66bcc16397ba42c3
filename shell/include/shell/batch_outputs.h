// The files a batch run makes, put in place together: each is written complete to a
// temporary name beside its target, then one flush to disk covers them all, and only then
// is each renamed over its target (and each directory flushed once). An existing file is
// replaced only by a complete one, as with every save, without a flush to disk per file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

class StagedOutputs {
 public:
  StagedOutputs() = default;
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  ~StagedOutputs();  // what was never committed is removed

  // False (with errno's text in `error`) when the temporary file could not be written.
  bool Add(const std::string& target, std::string_view bytes, std::string& error);

  struct Failure {
    std::string target;
    std::string error;
  };
  // Flushes, renames, flushes the directories; the targets that could not be put in place.
  std::vector<Failure> Commit();

 private:
  struct Staged {
    std::string target, temp;
  };
  std::vector<Staged> staged_;
};

}  // namespace kvx
