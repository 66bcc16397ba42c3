// Where PRINTERS.% is read from and how a save writes it. The user's own copy in the
// settings folder (beside SETTINGS.%) is read when there is one, else the support
// directory's; a save always writes the settings folder's copy, so an installed support
// directory is never written to. Saving never leaves a moment without PRINTERS.%: the new
// text goes to PRINTERS.$ in full, the text it started from is kept as PRINTERS.&, and
// PRINTERS.$ then takes the place of PRINTERS.% by a rename.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

inline constexpr std::string_view kCannotCreateDriverText = "File write error - cannot create new driver";

struct PrintersSource {
  bool found = false;
  std::string text;  // up to the longest file read
  std::string dir;   // where it was found
};

PrintersSource ReadPrintersFile(std::string_view settingsDir, std::string_view supportDir);

enum class PrintersWrite { kWritten, kCannotCreate, kFailed };

struct PrintersWriteOutcome {
  PrintersWrite result = PrintersWrite::kWritten;
  int ioCode = 0;  // with kFailed: the numbered result of the step that failed
};

// Writes newText as PRINTERS.% of dir, keeping oldText (when there was a file) as
// PRINTERS.&. On any failure PRINTERS.$ is removed and PRINTERS.% is as it was.
PrintersWriteOutcome WritePrintersFile(std::string_view dir, const PrintersSource& old, std::string_view newText);

}  // namespace kvx
