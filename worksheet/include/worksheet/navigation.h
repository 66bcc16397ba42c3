// Where the cursor goes between columns and blocks. The screens are laid out so that the
// movement keys walk the blocks in reading order and wrap around; a few blocks that sit
// side by side or stacked (the amortization option blocks, the investment quadrants) have
// their own neighbours. These are pure decisions over the catalogue's layout in force and
// the blocks' line counts and scroll offsets: the caller carries them out.
#pragma once
#include <cstdint>

#include "worksheet/catalogue.h"

namespace kvx {

// A cursor place: block, column and screen row (0: the block's first row).
struct NavPlace {
  BlockId block = 0;
  ColumnId column = 0;
  int row = 0;
  friend bool operator==(const NavPlace&, const NavPlace&) = default;
};

enum class NavAction : uint8_t {
  kMove,            // go to `to`
  kScrollLineUp,    // the block's window moves one line towards its start
  kScrollLineDown,  // ... one line towards its end
  kPageUp,
  kPageDown,
};

struct NavResult {
  NavAction action = NavAction::kMove;
  NavPlace to;
  friend bool operator==(const NavResult&, const NavResult&) = default;
};

// The lines of a block as navigation sees them.
struct BlockExtent {
  int lines = 0;   // lines in use
  int offset = 0;  // lines above the window
};
// Reads them from the cell store.
BlockExtent ExtentOf(BlockId block);

// Tab, and Right past the cell's end.
NavPlace NextColumn(ScreenKind screen, const NavPlace& at);
// Shift-Tab, and Left past the cell's start.
NavPlace PreviousColumn(ScreenKind screen, const NavPlace& at);
// The next and previous block of a screen in its block order (Ctrl-Right, Ctrl-Left,
// PgDn and PgUp where they do not page).
BlockId NextBlock(ScreenKind screen, BlockId block);
BlockId PreviousBlock(ScreenKind screen, BlockId block);
// Ctrl-Right and Ctrl-Left: between blocks in the present value blocks 1-3 and in the
// balloon and rate-change blocks, else between columns.
NavPlace CtrlRight(ScreenKind screen, const NavPlace& at);
NavPlace CtrlLeft(ScreenKind screen, const NavPlace& at);

NavResult UpFrom(ScreenKind screen, const NavPlace& at, const BlockExtent& extent);
NavResult DownFrom(ScreenKind screen, const NavPlace& at, const BlockExtent& extent);
NavResult PageUpFrom(ScreenKind screen, const NavPlace& at);
NavResult PageDownFrom(ScreenKind screen, const NavPlace& at);

// The first place of a block: its first column on its first row.
NavPlace BlockStart(BlockId block);

}  // namespace kvx
