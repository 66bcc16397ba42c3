#include "files/file_places.h"

#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

std::string AsDirectory(std::string_view dir) {
  std::string d(dir);
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::string& Support() {
  static std::string dir;
  return dir;
}

std::string& SafetyCopies() {
  static std::string dir;
  return dir;
}

}  // namespace

std::string SettingsDirectory() { return AsDirectory(SettingsInForce().networkPath.View()); }
std::string WordProcessorDirectory() { return AsDirectory(SettingsInForce().wordProcessorPath.View()); }
std::string SupportDirectory() { return Support(); }
void SetSupportDirectory(std::string_view dir) { Support() = AsDirectory(dir); }
std::string SafetyCopyDirectory() { return SafetyCopies(); }
void SetSafetyCopyDirectory(std::string_view dir) { SafetyCopies() = AsDirectory(dir); }

}  // namespace kvx
