// Renaming a file without ever replacing another. On Linux rename() silently replaces an
// existing target, so the rename is made with RENAME_NOREPLACE, or, where the file system
// does not offer it, by linking the new name (which fails when it exists) and then
// unlinking the old one.
#pragma once
#include <string>

namespace kvx {

// 0 on success, else the errno (EEXIST when the new name is taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace kvx
