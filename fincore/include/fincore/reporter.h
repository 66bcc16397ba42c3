// The one channel through which a computation talks to the user: a message on the
// message line (waits for a key), a yes/no question, the patience line, the blinking
// refused cell, and the internal bottom-line notice. The shell implements it with real
// windows; tests and scripts implement it without a terminal (RecordingReporter).
#pragma once
#include <string>
#include <string_view>

namespace kvx {

enum class YesNo { kYes, kNo, kEsc };

class Reporter {
 public:
  virtual ~Reporter() = default;
  // A message box on row 25 that waits for one key.
  virtual void Message(std::string_view text) = 0;
  // A question that repeats until Y, N or Esc.
  virtual YesNo Question(std::string_view text) = 0;
  // " Patience.. . .  ." on row 25 while a long computation runs.
  virtual void Patience() = 0;
  // The refused cell blinks (column id, line within its block); the cursor moves to it
  // unless a script runs.
  virtual void CellError(int columnId, int line) = 0;
  // An internal notice on the bottom line that waits for a key and restores the line
  // (the bad-month check of the day-number conversion uses it).
  virtual void BottomLineNotice(std::string_view text) = 0;
  // A screen's command moves the cursor on to a cell (column id, line within its block),
  // scrolling the block when the line is outside its window: the Enter rules of the
  // screens. The worksheet cursor belongs to the key loop, which carries this out; a
  // reporter without a cursor ignores it.
  virtual void MoveCursor(int columnId, int line) {
    (void)columnId;
    (void)line;
  }
};

// The reporter in force. Never null: before the shell installs one, a silent reporter
// answers Esc to questions.
Reporter& CurrentReporter();
Reporter* InstallReporter(Reporter* reporter);  // returns the previous one

}  // namespace kvx
