// Where the data-screen files and their companions live: the worksheets in the data
// directory (the directory the program was started in), header files in the word-processor
// directory, life tables in the support directory, which the shell hands over at start-up.
// The settings directory (the directory the settings were read from, which the settings
// record holds while the program runs) keeps what belongs to the settings: PRINTERS.%, the
// logs and the safety copies.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

// Each ends in '/' when set; empty means the current directory.
std::string SettingsDirectory();
std::string DataDirectory();
void SetDataDirectory(std::string_view dir);
// The output directories of the settings; an empty setting means the data directory.
std::string WordProcessorDirectory();
std::string SpreadsheetDirectory();
std::string SupportDirectory();
void SetSupportDirectory(std::string_view dir);
// The folder SETTINGS.% lives in: the safety copies of the user's worksheet go there,
// never among the worksheets (which live in the data directory).
std::string SafetyCopyDirectory();
void SetSafetyCopyDirectory(std::string_view dir);

}  // namespace kvx
