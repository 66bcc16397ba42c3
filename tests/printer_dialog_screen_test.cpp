// The printer list and the printer settings dialog driven by keys on the amortization
// screen: the fields as shown, the moves over the serial fields, a code refused with the
// cursor at the fault, the page checked, and the save's questions.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/file_places.h"
#include "amortization/amz_screen.h"
#include "kalvix_session.h"
#include "settings/settings_file.h"
#include "settings_ui/printer_dialog.h"
#include "shell/settings_dialog_wiring.h"
#include "worksheet_screen_fixture.h"

namespace kvx {
namespace {

constexpr uint8_t kAlt2 = 121;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrinterDialogScreen : public WorksheetScreenTest {
 protected:
  PrinterDialogScreen() : WorksheetScreenTest(kAMZ, &RegisterAmzScreen) {}
  void SetUp() override {
    WorksheetScreenTest::SetUp();
    const char* source = std::getenv("KVX_SOURCE_DIR");
    shipped_ = FileBytes(std::string(source != nullptr ? source : ".") + "/support/printers/PRINTERS.%");
    std::ofstream(support_.Path() + "/PRINTERS.%", std::ios::binary) << shipped_;
    SettingsInForce().networkPath.Set(work_.Path() + "/");
    session_.settingsDir = work_.Path() + "/";
    session_.record = session_.savedCopy = SettingsInForce();
    SetSupportDirectory(support_.Path() + "/");
    WireSettingsDialogs(session_);
  }
  void TearDown() override {
    TheFeatureHooks() = FeatureHooks{};
    WorksheetScreenTest::TearDown();
  }
  void Key(uint8_t ch, uint8_t scan) { con_.PushKey(ch, scan); }
  void Down(int n = 1) {
    for (int i = 0; i < n; ++i) Key(0, 80);
  }
  void Esc() { Key(27, 1); }
  // Alt-2 with the keys pushed so far after it.
  void Run() {
    std::deque<InputEvent> rest;
    while (con_.PendingEvents() > 0) rest.push_back(con_.ReadEvent());
    con_.PushKey(0, kAlt2);
    for (const InputEvent& e : rest) con_.PushEvent(e);
    con_.shots.clear();
    HandleKey();
    EXPECT_EQ(con_.PendingEvents(), 0u);
  }
  // The first entry of the list, which the list offers first.
  void ModifyEntry() { Key(13, 28); }
  std::string Row(size_t shot, int row) const { return con_.shots.at(shot).substr(static_cast<size_t>(row - 1) * 81, 80); }
  int ShotWith(std::string_view text) const {
    for (size_t i = 0; i < con_.shots.size(); ++i)
      if (con_.shots[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  TempWorkDir support_, work_;
  std::string shipped_;
  SettingsSession session_;
};

TEST_F(PrinterDialogScreen, DialogShowsItsFieldsAndSkipsTheSerialOnes) {
  ModifyEntry();
  Down();  // from the port past the serial fields to the first code
  Key(0, 68);
  Run();
  const int open = ShotWith("Printer Settings");
  ASSERT_GE(open, 0);
  const size_t at = static_cast<size_t>(open);
  EXPECT_EQ(Row(at, 3).substr(19, 25), "Interface DOS Printer    ");
  EXPECT_EQ(Row(at, 4).substr(19, 38), "Baud rate       Parity    Data    Stop");
  EXPECT_EQ(Row(at, 4).substr(30, 4), "    ");  // no baud rate shown for PRN
  EXPECT_EQ(Row(at, 12).substr(19, 32), "Page length      66  Left offset");
  EXPECT_EQ(Row(at, 12).substr(58, 2), " 0");
  EXPECT_EQ(Row(at, 18).substr(19, 35), "DOS Printer means the port that you");
  EXPECT_EQ(Row(at, 25).substr(2, 77),
            "\x18\x19\xF9Move  F10\xF9" "Done  Esc\xF9" "Cancel  Space_Bar\xF9Toggle  Ctrl-F10\xF9" "Add to printer list");
  // One Down later the cursor is in the initialize codes, with their help.
  EXPECT_EQ(Row(at + 1, 18).substr(19, 39), "Codes entered here will be sent to your");
  EXPECT_EQ(SettingsInForce().printerName.View(), kModifyPrinterEntry);
}

TEST_F(PrinterDialogScreen, BadCodeKeepsTheDialogOpenWithTheCursorAtTheFault) {
  ModifyEntry();
  Down();
  con_.PushText("27 256");
  Key(0, 103);  // Ctrl-F10: nothing saved while a code is wrong
  Key(13, 28);  // the message
  Esc(), Esc();  // the Esc rule, put back
  Run();
  const int msg = ShotWith("Your printer code string is not properly formatted.");
  ASSERT_GE(msg, 0);
  EXPECT_EQ(SettingsInForce().initCodes.View(), "");
  EXPECT_FALSE(std::filesystem::exists(work_.Path() + "/PRINTERS.%"));
  EXPECT_GE(ShotWith("Press <F10> to save changes"), msg);
}

// The cursor goes to the field's first column plus five: a key typed then lands on the 6.
TEST_F(PrinterDialogScreen, CursorStandsAtTheFaultOfACode) {
  ModifyEntry();
  Down();
  con_.PushText("27 256");
  Key(0, 68);   // F10
  Key(13, 28);  // the message
  con_.PushText("X");
  Key(0, 68);   // F10 again, still wrong
  Key(13, 28);
  Esc(), Esc();
  Run();
  EXPECT_GE(ShotWith("27 25X"), 0);
}

TEST_F(PrinterDialogScreen, EscapeMarkTypedAndPageLengthChecked) {
  ModifyEntry();
  Down();
  Esc();                 // at the field's first column: the escape mark
  con_.PushText("E");
  Down(6);               // to the page length
  con_.PushText(" 9");   // 9 lines inside margins of 6 and 6
  Key(0, 68);
  Key(13, 28);           // our message; the dialog stays on the page length
  con_.PushText("60");
  Key(0, 68);
  Run();
  EXPECT_GE(ShotWith("The page length must be more than the top and bottom margins together"), 0);
  EXPECT_EQ(SettingsInForce().initCodes.View(), "<Ec>E");
  EXPECT_EQ(SettingsInForce().pageLength, 60);
  // Saved after the change.
  EXPECT_EQ(ReadSettingsFile(work_.Path()).record.pageLength, 60);
}

TEST_F(PrinterDialogScreen, SaveAsksToReplaceAndTakesNoEmptyName) {
  ModifyEntry();
  Key(0, 103);                  // Ctrl-F10
  con_.PushText("pcl laser\r");
  con_.PushText("n");           // not replaced: asked again
  Key(13, 28);                  // an empty name
  Key(13, 28);                  // "Printer type not saved."
  Run();
  EXPECT_GE(ShotWith("Replace old \"PCL LASER\"? "), 0);
  EXPECT_GE(ShotWith("Printer type not saved."), 0);
  EXPECT_FALSE(std::filesystem::exists(work_.Path() + "/PRINTERS.%"));

  ModifyEntry();
  Key(0, 103);
  con_.PushText("PCL LASER\r");
  con_.PushText("y");
  Run();
  const std::string saved = FileBytes(work_.Path() + "/PRINTERS.%");
  EXPECT_EQ(FileBytes(work_.Path() + "/PRINTERS.&"), shipped_);
  EXPECT_EQ(saved.find("NAME       = PCL LASER"), saved.rfind("NAME       = PCL LASER"));
  EXPECT_NE(saved.find("NAME       = PCL LASER\nPORT       = PRN\nINIT       = \n"), std::string::npos) << saved;
  EXPECT_EQ(FileBytes(support_.Path() + "/PRINTERS.%"), shipped_);
}

TEST_F(PrinterDialogScreen, MissingFileSaysSoAndOpensTheDialog) {
  std::filesystem::remove(support_.Path() + "/PRINTERS.%");
  Key(13, 28);  // the message
  Esc();        // the dialog, unchanged
  Run();
  EXPECT_GE(ShotWith("Printer file \"" + support_.Path() + "/PRINTERS.% not available."), 0);
  EXPECT_GE(ShotWith("Printer Settings"), 0);
}

}  // namespace
}  // namespace kvx
