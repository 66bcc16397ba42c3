/*
 * Connects the settings menu to the four settings dialogs and to the settings file. RunDialog runs
 * the dialog with the given number, applies what must take effect at once and saves only when
 * something changed. Its result tells the caller whether to repaint, not whether anything was
 * saved.
 */
#include "shell/settings_dialog_wiring.h"

#include "files/file_places.h"
#include "settings_ui/computational_dialog.h"
#include "settings_ui/directory_dialog.h"
#include "settings_ui/display_dialog.h"
#include "settings_ui/printer_dialog.h"
#include "shell/feature_hooks.h"
#include "shell/settings_menu.h"
#include "life/life_table_file.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_save_report.h"

namespace kvx {

namespace {

// Borrowed from RunSession, which clears the settingsDialog hook before the session goes.
SettingsSession* g_session = nullptr;

bool RunDialog(int which) {
  bool changed = false;
  bool repaint = false;
  switch (which) {
    case 1:
      changed = ComputationalSettingsDialog();
      repaint = true;
      break;
    case 2: changed = ChoosePrinter(); break;
    case 3:
      changed = DirectorySettingsDialog();
      if (changed) SetLifeTableDirectory(SupportDirectory());
      break;
    case 4:
      changed = DisplaySettingsDialog();
      ApplyDisplaySetting();  // also after Esc: the colour in force follows the record
      repaint = true;
      break;
    default: ReportFeatureMissing(); return false;
  }
  if (changed && g_session != nullptr) SaveSettingsInForce(*g_session);
  return repaint;
}

}  // namespace

void SaveSettingsInForce(SettingsSession& session) {
  // The dialogs edit the settings in force, so these are copied into the session first; otherwise
  // the old record would be written.
  session.record = SettingsInForce();
  ReportSettingsSave(SaveSettings(session, SupportDirectory()));
}

void WireSettingsDialogs(SettingsSession& session) {
  g_session = &session;
  TheFeatureHooks().settingsDialog = &RunDialog;
}

}  // namespace kvx
