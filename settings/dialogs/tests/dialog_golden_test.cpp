// Golden snapshots of the four settings dialogs as they open, in colour and in black and
// white: every title, label, value, help text, frame and status line in its place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/headless_console.h"
#include "files/file_places.h"
#include "screen_golden.h"
#include "settings_ui/computational_dialog.h"
#include "settings_ui/directory_dialog.h"
#include "settings_ui/display_dialog.h"
#include "settings_ui/printer_dialog.h"
#include "windows/attributes.h"
#include "windows/window_stack.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

// Keeps the screen as it stood when the dialog first waited for a key.
class FirstWaitConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    if (!first) first = Buffer();
    return HeadlessConsole::ReadEvent();
  }
  std::optional<CellBuffer> first;
};

TEST(SettingsDialogGolden, EachDialogAsItOpens) {
  struct Dialog {
    const char* name;
    bool (*run)();
  } dialogs[] = {
      {"computational", &ComputationalSettingsDialog},
      {"display", &DisplaySettingsDialog},
      {"directories", &DirectorySettingsDialog},
      {"printer", &PrinterSettingsDialog},
  };
  for (const bool colour : {true, false}) {
    for (const Dialog& d : dialogs) {
      FirstWaitConsole con;
      con.SetMouse(false);
      Console* previous = InstallConsole(&con);
      ResetWindowStack();
      ResetSettingsInForce();
      SetColorDisplay(colour);
      SettingsInForce().wordProcessorPath.Set("/home/lender/letters/");
      SettingsInForce().spreadsheetPath.Set("/home/lender/sheets/");
      SettingsInForce().initCodes.Set("<Ec>E<Ec>(10U");
      SetSupportDirectory("/usr/local/share/kalvix/");
      con.PushKey(27, 1);  // unchanged: Esc closes it
      d.run();
      ASSERT_TRUE(con.first.has_value()) << d.name;
      ExpectGolden(*con.first, std::string(d.name) + (colour ? "_colour.txt" : "_mono.txt"));
      ResetWindowStack();
      InstallConsole(previous);
    }
  }
  SetColorDisplay(true);
}

}  // namespace
}  // namespace kvx
