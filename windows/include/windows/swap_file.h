// Screen swap files: when memory for a saved screen runs short, the 4000-byte screen image
// of a window level goes to a file "TEMPSCR." followed by the level character ('0' + level).
// The files live in a private directory (mode 0700) made on first need, first under
// $TMPDIR (or /tmp), else in the current directory; each file is created exclusively,
// never through a link, with mode 0600, and erased as soon as it is read back. The
// directory goes when its last file does.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/cell_buffer.h"

namespace kvx {

using ScreenImage = std::array<uint8_t, kScreenImageBytes>;

// "TEMPSCR." + the level character.
std::string SwapFileName(int level);

// Writes the image; gives the full path, or an empty string when no place could take it.
std::string WriteSwapFile(int level, const ScreenImage& image);

// Reads the image back and erases the file; false when it cannot be read whole.
bool ReadSwapFile(const std::string& path, ScreenImage* image);

// Reads the image back and keeps the file (a level shown again while it stays open).
bool LoadSwapFile(const std::string& path, ScreenImage* image);

// Erases a swap file without reading it (a level given up).
void DiscardSwapFile(const std::string& path);

// The private directory in use, or an empty string when none exists now.
const std::string& SwapDirectory();

}  // namespace kvx
