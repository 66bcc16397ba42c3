// The one-value memory ("M=" on the status line): M copies the value a cell shows, R pastes
// it into another cell as an input. It holds a number, or a date as its day number; zero
// means empty. It lives for the whole run.
#pragma once
#include <string>

#include "worksheet/catalogue.h"

namespace kvx {

struct Clipboard {
  double value = 0.0;
  bool isDate = false;
};

Clipboard& TheClipboard();
void ResetClipboard();

// The value M would take from the cell, without taking it: a date as its day number, a
// percent as the fraction shown, other numbers as shown; 0 for an empty cell, a choice or
// a cell of another block.
Clipboard ShownValue(BlockId block, int line, ColumnId column);

// A number as the memory and the calculator show it, in 12 characters: the money format
// above 100 in magnitude, the rate format below, and the exponent form for a value too
// small for the rate format's decimals (never a false 0.0).
std::string MemoryNumberText(double value);

// M: takes the value the cell shows (a percent as its fraction, a date as its day number).
// A zero while the memory holds a value asks whether to clear the memory.
void MemoryCopy(BlockId block, int line, ColumnId column);
// R: stores the memory in the cell as Input when it fits the column (a date only into a
// date column, a number only into a number column). False when nothing was pasted.
bool MemoryPaste(BlockId block, int line, ColumnId column);
// Writes the memory's 17 cells at row 25 from column 62.
void ShowMemory();

inline constexpr const char* kClearMemoryQuestion = "Clear memory [Y/N] ? ";
inline constexpr int kMemoryColumn = 62;
inline constexpr int kMemoryWidth = 17;

}  // namespace kvx
