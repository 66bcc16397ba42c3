/*
 * Answers where each kind of file lives. The data, support and safety-copy directories sit in
 * static strings, empty until their setters run; the others are worked out from the settings in
 * force on each call, so a changed setting counts at once. Results are ready for a file name to be
 * appended.
 */
#include "files/file_places.h"

#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

std::string AsDirectory(std::string_view dir) {
  std::string d(dir);
  // An empty string stays empty: adding a slash would turn the current directory into the root.
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::string& Support() {
  static std::string dir;
  return dir;
}

std::string& Data() {
  static std::string dir;
  return dir;
}

std::string OrDataDirectory(std::string_view setting) {
  return setting.empty() ? Data() : AsDirectory(setting);
}

std::string& SafetyCopies() {
  static std::string dir;
  return dir;
}

}  // namespace

std::string SettingsDirectory() { return AsDirectory(SettingsInForce().networkPath.View()); }
std::string DataDirectory() { return Data(); }
void SetDataDirectory(std::string_view dir) { Data() = AsDirectory(dir); }
std::string WordProcessorDirectory() { return OrDataDirectory(SettingsInForce().wordProcessorPath.View()); }
std::string SpreadsheetDirectory() { return OrDataDirectory(SettingsInForce().spreadsheetPath.View()); }
std::string SupportDirectory() { return Support(); }
void SetSupportDirectory(std::string_view dir) { Support() = AsDirectory(dir); }
std::string SafetyCopyDirectory() { return SafetyCopies(); }
void SetSafetyCopyDirectory(std::string_view dir) { SafetyCopies() = AsDirectory(dir); }

}  // namespace kvx
