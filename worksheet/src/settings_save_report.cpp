/*
 * Reports a failed settings save and stays silent for any other result.
 */
#include "worksheet/settings_save_report.h"

#include "text/io_result.h"
#include "windows/message_line.h"

namespace kvx {

void ReportSettingsSave(const SettingsSaveOutcome& saved) {
  if (saved.result == SettingsSaveResult::kDiskFull) {
    ShowMessage(kSettingsDiskFullText);
  } else if (saved.result == SettingsSaveResult::kFailed) {
    // A failure without a code is shown as a full disk.
    ShowIoError(saved.ioCode != 0 ? saved.ioCode : io::kDiskFull);
  }
}

}  // namespace kvx
