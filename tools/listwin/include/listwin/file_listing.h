// Our own directory listing for the file chooser (never a shell glob): the regular files
// of one directory whose extension is the one asked for, without regard to case, and whose
// name before it is a name of up to 8 characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

struct ListedFile {
  std::string fileName;  // as it is on disk: "Loan1.amz"
  std::string baseName;  // without the extension: "Loan1"
};

// Sorted by base name (then by file name), so that the listing does not depend on the
// order in which the directory hands out its entries. dir empty: the current directory.
std::vector<ListedFile> ListFilesWithExtension(std::string_view dir, std::string_view extension);

// The directory part of a path (up to and including its last '/'; empty without one) and
// the name after it.
std::string DirectoryPart(std::string_view path);
std::string NamePart(std::string_view path);

}  // namespace kvx
