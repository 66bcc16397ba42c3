#include "settings_ui/printers_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print/printer_codes.h"
#include "settings_ui/port_present.h"
#include "settings_ui/printers_store.h"

namespace kvx {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Shipped() {
  const char* source = std::getenv("KVX_SOURCE_DIR");
  return Slurp(std::string(source != nullptr ? source : ".") + "/support/printers/PRINTERS.%");
}

constexpr PortPresence kTwoPorts{true, true, false, false, false, false};
constexpr PortPresence kAllPorts{true, true, true, true, true, true};

std::string Bytes(std::string_view code) {
  std::string out;
  for (char c : ParsePrinterCodes(code).bytes) out += std::to_string(static_cast<unsigned char>(c)) + " ";
  return out;
}

TEST(PrintersFile, ShippedDefinitionsAreOfferedAndParse) {
  const std::string text = Shipped();
  ASSERT_FALSE(text.empty());
  const std::vector<std::string> names = OfferedPrinterNames(text);
  EXPECT_EQ(names, (std::vector<std::string>{"PLAIN TEXT PRINTER", "ESC/P DOT MATRIX", "PCL LASER"}));
  struct Want {
    const char* name;
    const char* init;
    int pageLength;
    int boxes;
  } wants[] = {
      {"PLAIN TEXT PRINTER", "", 66, 0},
      {"ESC/P DOT MATRIX", "27 64 27 116 1 ", 66, 1},
      {"PCL LASER", "27 69 27 40 49 48 85 ", 60, 1},
  };
  for (const Want& w : wants) {
    SettingsRecord s = DefaultSettings();
    s.initCodes.Set("<Ec>Z");  // a code from before: replaced, also by an empty one
    ASSERT_TRUE(ApplyPrinterDefinition(text, w.name, s, kTwoPorts)) << w.name;
    EXPECT_EQ(Bytes(s.initCodes.View()), w.init) << w.name;
    for (const CodeString* c : {&s.initCodes, &s.resetCodes, &s.emphasisOnCodes, &s.emphasisOffCodes})
      EXPECT_TRUE(ParsePrinterCodes(c->View()).ok) << w.name << " " << c->Str();
    EXPECT_EQ(s.pageLength, w.pageLength) << w.name;
    EXPECT_EQ(s.printerDrawsBoxes, w.boxes) << w.name;
    EXPECT_EQ(s.printerPort, 0);
  }
}

TEST(PrintersFile, NamesAndDefinitionsAsTheFileHoldsThem) {
  const std::string text =
      "NAME = LASER 2\n"
      "PAGELENGTH = 50\n"
      "NAME = OFFICE ; not the LASER\n"
      "PORT = COM2\n"
      "PAGELENGTH = 300\n"
      "TOP = -5\n"
      "LEFT = 4.5\n"
      "BOX = yes\n"
      "NAME = LASER\r\n"
      "PAGELENGTH = 40\n"
      "TOP = 6\n"
      "NAME = SHORT PAGE\n"
      "PAGELENGTH = 10\n"
      "\n"
      "NAME = AFTER THE NOTES\n";
  EXPECT_EQ(OfferedPrinterNames(text), (std::vector<std::string>{"LASER 2", "OFFICE", "LASER", "SHORT PAGE"}));

  SettingsRecord s = DefaultSettings();
  ASSERT_TRUE(ApplyPrinterDefinition(text, "laser", s, kTwoPorts));  // not LASER 2, not the comment
  EXPECT_EQ(s.pageLength, 40);
  EXPECT_EQ(s.topMargin, 6);

  s = DefaultSettings();
  ASSERT_TRUE(ApplyPrinterDefinition(text, "OFFICE", s, kTwoPorts));
  EXPECT_EQ(s.printerPort, 0);     // no COM2 here
  EXPECT_EQ(s.pageLength, 66);     // 300 would wrap in a byte
  EXPECT_EQ(s.topMargin, 6);       // so would -5
  EXPECT_EQ(s.leftOffset, 0);      // not a whole number
  EXPECT_EQ(s.printerDrawsBoxes, 1);
  ASSERT_TRUE(ApplyPrinterDefinition(text, "OFFICE", s, kAllPorts));
  EXPECT_EQ(s.printerPort, 4);

  s = DefaultSettings();
  ASSERT_TRUE(ApplyPrinterDefinition(text, "SHORT PAGE", s, kTwoPorts));
  EXPECT_EQ(s.pageLength, 66);  // 10 lines leave no room inside margins of 6 and 6
  EXPECT_FALSE(ApplyPrinterDefinition(text, "LASE", s, kTwoPorts));
}

TEST(PrintersFile, SavedDefinitionReadsBackAndTakesItsPlace) {
  SettingsRecord s = DefaultSettings();
  s.printerPort = 1;
  s.initCodes.Set("<Ec>E<Ec>(10U");
  s.resetCodes.Set("27;\"@\"");  // ";" would start a comment: written as byte numbers
  s.emphasisOnCodes.Set("<Ec>(s3B");
  s.emphasisOffCodes.Set("<Ec>(s0B");
  s.pageLength = 60, s.topMargin = 3, s.bottomMargin = 3, s.printerDrawsBoxes = 1;
  EXPECT_EQ(DefinitionText(s, "MY LASER"),
            "NAME       = MY LASER\n"
            "PORT       = LPT1\n"
            "INIT       = <Ec>E<Ec>(10U\n"
            "RESET      = 27,64\n"
            "ENHANCE+   = <Ec>(s3B\n"
            "ENHANCE-   = <Ec>(s0B\n"
            "PAGELENGTH = 60\n"
            "TOP        = 3\n"
            "BOTTOM     = 3\n"
            "BOX CHARS  = YES\n");

  const std::string text = Shipped();
  const PrintersUpdate added = PrintersWithDefinition(text, s, "MY LASER");
  ASSERT_TRUE(added.ok);
  const std::size_t note = added.text.find("\n\n");
  EXPECT_LT(added.text.find("NAME       = MY LASER"), note);
  EXPECT_EQ(added.text.substr(note), text.substr(text.find("\n\n")));  // the notes unchanged
  EXPECT_EQ(OfferedPrinterNames(added.text).back(), "MY LASER");

  // Chosen again: the definition's fields come back, the others stay as they are.
  SettingsRecord back = DefaultSettings();
  back.leftOffset = 7, back.baudRate = 1, back.ejectAfterPrintScreen = 0, back.pauseAfterPage = 1, back.useFormfeeds = 0;
  ASSERT_TRUE(ApplyPrinterDefinition(added.text, "MY LASER", back, kTwoPorts));
  EXPECT_EQ(back.printerPort, 1);
  for (auto field : {&SettingsRecord::initCodes, &SettingsRecord::emphasisOnCodes, &SettingsRecord::emphasisOffCodes,
                     &SettingsRecord::resetCodes})
    EXPECT_EQ(ParsePrinterCodes((back.*field).View()).bytes, ParsePrinterCodes((s.*field).View()).bytes);
  EXPECT_EQ(back.pageLength, 60);
  EXPECT_EQ(back.topMargin, 3);
  EXPECT_EQ(back.printerDrawsBoxes, 1);
  EXPECT_EQ(back.leftOffset, 7);
  EXPECT_EQ(back.baudRate, 1);
  EXPECT_EQ(back.ejectAfterPrintScreen, 0);
  EXPECT_EQ(back.pauseAfterPage, 1);
  EXPECT_EQ(back.useFormfeeds, 0);

  // Saved again under the name of the second definition, in other letters: one of that
  // name, in its place, under the name as now given.
  s.pageLength = 40;
  const PrintersUpdate replaced = PrintersWithDefinition(added.text, s, "esc/p dot matrix");
  ASSERT_TRUE(replaced.ok);
  EXPECT_EQ(OfferedPrinterNames(replaced.text),
            (std::vector<std::string>{"PLAIN TEXT PRINTER", "esc/p dot matrix", "PCL LASER", "MY LASER"}));
  SettingsRecord esc = DefaultSettings();
  ASSERT_TRUE(ApplyPrinterDefinition(replaced.text, "ESC/P DOT MATRIX", esc, kTwoPorts));
  EXPECT_EQ(esc.pageLength, 40);
}

TEST(PrintersFile, ReplacingLaserKeepsLaser2AndAFullListTakesNoMore) {
  const std::string text = "NAME = LASER 2\nTOP = 1\nNAME = LASER\nTOP = 2\n";
  SettingsRecord s = DefaultSettings();
  const PrintersUpdate up = PrintersWithDefinition(text, s, "LASER");
  EXPECT_EQ(OfferedPrinterNames(up.text), (std::vector<std::string>{"LASER 2", "LASER"}));
  EXPECT_TRUE(up.text.starts_with("NAME = LASER 2\nTOP = 1\nNAME       = LASER\n"));

  std::string full;
  for (int i = 1; i <= kMaxOfferedPrinters; ++i) full += "NAME = P" + std::to_string(i) + "\n";
  EXPECT_FALSE(PrintersWithDefinition(full, s, "ONE MORE").ok);
  EXPECT_TRUE(PrintersWithDefinition(full, s, "P7").ok);  // a replacement still fits
}

class PrintersStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-printers-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(PrintersStore, OldFileKeptAsBackupAndNoTemporaryLeft) {
  PrintersSource old;
  old.found = true;
  old.text = Shipped();
  ASSERT_EQ(WritePrintersFile(dir_, old, "NAME = NEW\n").result, PrintersWrite::kWritten);
  EXPECT_EQ(Slurp(dir_ + "PRINTERS.%"), "NAME = NEW\n");
  EXPECT_EQ(Slurp(dir_ + "PRINTERS.&"), old.text);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "PRINTERS.$"));

  const PrintersSource read = ReadPrintersFile(dir_, "/nonexistent/");
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.dir, dir_);
}

// PRINTERS.$ that cannot be made (here a folder stands in its place, which even root
// cannot write over): the message's case, and nothing else changes.
TEST_F(PrintersStore, TemporaryThatCannotBeMadeLeavesTheFileAsItWas) {
  std::ofstream(dir_ + "PRINTERS.%") << "NAME = OLD\n";
  std::filesystem::create_directory(dir_ + "PRINTERS.$");
  PrintersSource old;
  old.found = true;
  old.text = "NAME = OLD\n";
  EXPECT_EQ(WritePrintersFile(dir_, old, "NAME = NEW\n").result, PrintersWrite::kCannotCreate);
  EXPECT_EQ(Slurp(dir_ + "PRINTERS.%"), "NAME = OLD\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "PRINTERS.&"));
}

// PRN and LPT1 are always there (the default queue); the others once PORTS.% routes them,
// or all of them while printer errors are ignored.
TEST(PortPresence, FollowsThePortsFile) {
  const PortRoutes routes = ParsePortsFile("COM1 = device /dev/ttyS0\nLPT3 = file printed.txt\n");
  EXPECT_EQ(PresentPorts(routes, false), (PortPresence{true, true, false, true, false, true}));
  EXPECT_EQ(PresentPorts(routes, true), kAllPorts);
  SettingsRecord s = DefaultSettings();
  ASSERT_TRUE(ApplyPrinterDefinition("NAME = SERIAL\nPORT = com1\n", "SERIAL", s, PresentPorts(routes, false)));
  EXPECT_EQ(s.printerPort, 3);
}

// A file from a UTF-8 editor (with its mark in front, CR LF or not) lists its names with
// their glyphs, and a name saved into it is written as UTF-8; a code page 437 file keeps
// its bytes both ways.
TEST(PrintersFile, UnicodeAndCodePageFilesBothRead) {
  struct Case {
    const char* what;
    std::string text;
    std::string savedName;  // how "B\x81RO 2" is written into the file
  };
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBFNAME = Caf\xC3\xA9 laser\r\nTOP = 3\r\n", "B\xC3\xBCRO 2"},
      {"UTF-8", "NAME = Caf\xC3\xA9 laser\nTOP = 3\n", "B\xC3\xBCRO 2"},
      {"code page 437", "NAME = Caf\x82 laser\r\nTOP = 3\r\n", "B\x81RO 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfferedPrinterNames(c.text), std::vector<std::string>{"Caf\x82 laser"}) << c.what;
    SettingsRecord s = DefaultSettings();
    ASSERT_TRUE(ApplyPrinterDefinition(c.text, "CAF\x82 LASER", s, kTwoPorts)) << c.what;
    EXPECT_EQ(s.topMargin, 3) << c.what;
    const PrintersUpdate up = PrintersWithDefinition(c.text, s, "B\x81RO 2");
    ASSERT_TRUE(up.ok) << c.what;
    EXPECT_NE(up.text.find("NAME       = " + c.savedName), std::string::npos) << c.what;
    EXPECT_EQ(up.text.starts_with("\xEF\xBB\xBF"), c.text.starts_with("\xEF\xBB\xBF")) << c.what;
    EXPECT_EQ(OfferedPrinterNames(up.text), (std::vector<std::string>{"Caf\x82 laser", "B\x81RO 2"})) << c.what;
  }
}

}  // namespace
}  // namespace kvx
