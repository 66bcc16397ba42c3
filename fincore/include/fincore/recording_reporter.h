// A reporter for tests: keeps every message in order and answers questions from a queue
// (Esc once the queue is empty). Install it for a test's scope with ScopedReporter.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "fincore/reporter.h"

namespace kvx {

class RecordingReporter : public Reporter {
 public:
  void Message(std::string_view text) override { messages.emplace_back(text); }
  YesNo Question(std::string_view text) override {
    questions.emplace_back(text);
    if (answers.empty()) return YesNo::kEsc;
    YesNo a = answers.front();
    answers.pop_front();
    return a;
  }
  void Patience() override { ++patience; }
  void CellError(int columnId, int line) override { cellErrors.emplace_back(columnId, line); }
  void BottomLineNotice(std::string_view text) override { notices.emplace_back(text); }
  void MoveCursor(int columnId, int line) override { cursorMoves.emplace_back(columnId, line); }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<YesNo> answers;
  std::vector<std::pair<int, int>> cellErrors;
  std::vector<std::string> notices;
  std::vector<std::pair<int, int>> cursorMoves;
  int patience = 0;
};

class ScopedReporter {
 public:
  explicit ScopedReporter(Reporter* r) : previous_(InstallReporter(r)) {}
  ~ScopedReporter() { InstallReporter(previous_); }
  ScopedReporter(const ScopedReporter&) = delete;
  ScopedReporter& operator=(const ScopedReporter&) = delete;

 private:
  Reporter* previous_;
};

}  // namespace kvx
