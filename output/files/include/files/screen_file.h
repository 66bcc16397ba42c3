// Saving and loading a worksheet screen as a data-screen file. The extension names the
// screen: its code (NAME.AMZ), or "%" and the screen letter for a multi-entry file
// (NAME.%A), to which a save appends an entry.
//
// A save never destroys what was there before it succeeds: the new file is written beside
// the old one and renamed over it, and only then is the screen marked saved. A load reads
// and checks the whole entry into a fresh image first: a missing, foreign, damaged or
// oversized file shows its message and leaves the worksheet exactly as it was.
#pragma once
#include <cstddef>
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

// Safety copies of the user's worksheet (B4XMPL, B4SCRPT, B4GLOBAL) are not the user's
// saves: they leave the changed-since-save mark, the screen's last name and the header
// alone, and loading one never asks about computational defaults. A worked example is
// loaded as a user's file is as to the defaults (the question is asked when they differ)
// but, like a safety copy, leaves the marks, the name and the header alone, so that the
// user's unsaved work is still known as unsaved when the example is left.
enum class FileUse { kUser, kBackup, kExample };

// The screen whose worksheets an extension holds ("AMZ", "%A", either case); none for any
// other.
ScreenKind ScreenOfExtension(std::string_view extension);
bool IsMultiEntryExtension(std::string_view extension);

// Commits a pending entry first (a refused one beeps and nothing is saved). True when the
// file was written. Failures show "Error:  Data not saved to disk." or the message of
// their I/O result (disk errors offer a retry) and keep the screen's unsaved mark.
bool SaveScreenFile(std::string_view path, FileUse use = FileUse::kUser);

// Reads the entry at `offset` (0 for an ordinary file; otherwise the entry after the
// first end byte from there) into `screen`. True on success: the screen shows the file's
// data and variant and counts as saved.
bool LoadScreenFile(std::string_view path, size_t offset, ScreenKind screen,
                    FileUse use = FileUse::kUser);

}  // namespace kvx
