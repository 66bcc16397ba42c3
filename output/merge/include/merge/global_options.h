// Ctrl-G and the File menu's "Global": the "Global Options" dialog, which chooses one of the
// three global runs over the saved worksheets of the screen, then asks for the mask (and
// for output and table, where to) and runs it.
#pragma once
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kGlobalOptionsTitle = "Global Options";
inline constexpr std::string_view kGlobalChoices[] = {
    "Merge data from here into multiple files.", "Print multiple files (or output to disk).",
    "Table output from multiple files."};
inline constexpr std::string_view kGlobalHelpTopics[] = {"Global merge", "Global output", "Global table"};
inline constexpr std::string_view kMaskPrompt = "Enter file name mask (\"*\" means all): ";

void GlobalOptions(ScreenKind screen);

}  // namespace kvx
