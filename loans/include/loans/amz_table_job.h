// The print job of a table that goes to the printer or to a word-processor file: the
// printer checked first, the file appended to (an empty line and a form feed part it from
// what is already there), the page set-up, header and footer of the settings, and each
// new page opening with the table's heading again.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_engine.h"
#include "output/print_destination.h"

namespace kvx {

inline constexpr std::string_view kTableJobTitle = "Kalvix table";

class AmzTableJob {
 public:
  AmzTableJob() = default;
  AmzTableJob(const AmzTableJob&) = delete;
  AmzTableJob& operator=(const AmzTableJob&) = delete;
  ~AmzTableJob();

  // kind: kToPrinter or kToTextFile; path: the printer's device or the file. False when the
  // command ends: Esc at the printer check, or the file could not be opened (its message
  // shown).
  bool Open(DestinationKind kind, const std::string& path, std::vector<std::string> heading);
  // One line after room for it; a full page ends and the next begins with the heading.
  // False once the table is stopped (Esc, a write given up).
  bool Line(std::string_view text);
  // The last page's footer on a paged printer, the printer's closing codes, and the file
  // closed. False when that failed.
  bool Finish();

 private:
  OpenedDestination dest_;
  bool printer_ = false;
  bool open_ = false;
};

}  // namespace kvx
