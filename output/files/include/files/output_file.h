// A finished output file (a spreadsheet, a CSV table, a workbook, a PDF report) put on disk
// in one atomic write: a failure leaves any file of that name as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kvx {

// `path` is the full path. A disk error that can be put right (a full disk, a
// write-protected one) offers the retry of the disk-error messages; any other failure shows
// "Error - cannot open file \"<path>\".". False when the file was not written.
bool WriteOutputFile(std::string_view path, std::span<const std::uint8_t> bytes);
bool WriteOutputFile(std::string_view path, std::string_view bytes);

// Files made only to be read back at once (a batch run's scratch copies) need no flush to
// disk; off, WriteOutputFile still writes a whole file under a temporary name and renames
// it, but without the flushes.
void SetOutputFlush(bool on);

}  // namespace kvx
