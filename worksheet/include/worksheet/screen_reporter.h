// The reporter of the running program: a computation's messages and questions go to the
// message line, the patience line covers row 25 in the message colour with the cursor
// hidden, and the bottom-line notice stands on the status line until a key. The blinking
// refused cell belongs to the cell layer, which hands it over as a hook.
#pragma once
#include <string>
#include <string_view>

#include "fincore/reporter.h"

namespace kvx {

inline constexpr std::string_view kPatienceText = " Patience.. . .  .";

// The 80 cells of row 25 while a long computation runs.
std::string PatienceLineText();
// True when the patience line has covered row 25 since the last call: the one who owns the
// bottom line (the key loop) then draws it back.
bool TakePatienceShown();

class ScreenReporter : public Reporter {
 public:
  using CellErrorHook = void (*)(int columnId, int line);
  using MoveCursorHook = void (*)(int columnId, int line);

  void Message(std::string_view text) override;
  YesNo Question(std::string_view text) override;
  void Patience() override;
  void CellError(int columnId, int line) override;
  void BottomLineNotice(std::string_view text) override;
  void MoveCursor(int columnId, int line) override {
    if (moveCursor_ != nullptr) moveCursor_(columnId, line);
  }

  // Filled by the cell layer; without it a cell error shows nothing.
  void SetCellErrorHook(CellErrorHook hook) { cellError_ = hook; }
  // Filled by the key loop's owner: the cursor is the key loop's.
  void SetMoveCursorHook(MoveCursorHook hook) { moveCursor_ = hook; }

 private:
  CellErrorHook cellError_ = nullptr;
  MoveCursorHook moveCursor_ = nullptr;
};

}  // namespace kvx
