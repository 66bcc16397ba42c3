// Printer definitions through the real program: a printer chosen from the shipped
// PRINTERS.% puts its codes around what P prints, and the printer settings dialog adds a
// definition to the user's own PRINTERS.%, never to the support directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

// The literal is split because a hex escape takes every hex digit that follows: "\x1b2" would be
// read as one character, not Esc and then 2.
constexpr const char* kAlt2 = "\x1b" "2";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kCtrlF10 = "\x1b[21;5~";

// A file that can't be opened gives an empty string, so callers can poll for one that does not
// exist yet.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrinterSettingsTerminal, ChosenPrinterCodesPrintedAndDefinitionSaved) {
  const char* build = std::getenv("KVX_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  TempWorkDir support, work;
  // The shipped support files in a read-only directory of their own.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(build) + "/share/kalvix"))
    std::filesystem::copy(entry.path(), support.Path() + "/" + entry.path().filename().string());
  const std::string shipped = FileBytes(support.Path() + "/PRINTERS.%");
  // Without this check a missing list would read as empty, and the comparisons with it at the end
  // could pass with nothing on either side.
  ASSERT_FALSE(shipped.empty());
  ::chmod(support.Path().c_str(), 0555);
  // PRN goes to a file in the work directory, so the test can read back the exact bytes printed.
  std::ofstream(work.Path() + "/PORTS.%") << "PRN = file printed.txt\n";

  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, work.Path(), "2026-03-01", &error,
                          {ProgramPath(), "COLOR", "=" + support.Path() + "/"}))
      << error;
  t.Send(xterm::kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));

  t.Send(kAlt2);
  ASSERT_TRUE(WaitForScreenText(t, "Select one for printer settings:")) << t.RowText(10);
  t.Settle();
  // Rows are read from top to bottom, so the comparison checks the order of the entries as well as
  // their presence.
  std::vector<std::string> listed;
  for (const std::string& row : t.ScreenText())
    for (const char* name : {"  --- MODIFY PRINTER DETAILS ---  ", "ESC/P DOT MATRIX", "PCL LASER", "PLAIN TEXT PRINTER"})
      if (row.find(name) != std::string::npos) listed.push_back(name);
  EXPECT_EQ(listed, (std::vector<std::string>{"  --- MODIFY PRINTER DETAILS ---  ", "ESC/P DOT MATRIX", "PCL LASER",
                                              "PLAIN TEXT PRINTER"}));
  // Two steps from the first entry: ESC/P DOT MATRIX, then PCL LASER.
  t.Send(xterm::kDown);
  t.Send(xterm::kDown);
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return !AnyRowShows(t, "Select one for printer settings:"); }));

  t.Send("243400\t3/15/26\t5.25\t4/15/26\t348");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  t.Settle();
  t.Send("p");
  const std::string printedPath = work.Path() + "/printed.txt";
  // More than 100 bytes only shows that printing has begun; the settle after it lets the rest
  // arrive before the file is read for good.
  ASSERT_TRUE(t.WaitUntil([&] { return FileBytes(printedPath).size() > 100; })) << t.RowText(25);
  t.Settle(200);
  const std::string printed = FileBytes(printedPath);
  EXPECT_TRUE(printed.starts_with("\x1b" "E" "\x1b" "(10U")) << printed.substr(0, 20);
  const std::size_t amount = printed.find("1,363.29");
  ASSERT_NE(amount, std::string::npos);
  // The nearest bold-on before the amount and the nearest bold-off after it, so codes around other
  // cells don't count.
  const std::size_t on = printed.rfind("\x1b(s3B", amount), off = printed.find("\x1b(s0B", amount);
  EXPECT_NE(on, std::string::npos);
  EXPECT_NE(off, std::string::npos);
  // No line end may lie between the code and the amount. A missing code would pass here, since
  // both searches then give npos; the check on `on` above catches that.
  EXPECT_GT(printed.find('\n', on), amount) << "the emphasis begins on the amount's own line";
  EXPECT_TRUE(printed.ends_with("\x1b" "E"));

  t.Send(kAlt2);
  ASSERT_TRUE(WaitForScreenText(t, "Select one for printer settings:"));
  t.Send(kUp);  // from PCL LASER, the printer in force, to the first entry
  t.Send(kUp);
  t.Send("\r");
  ASSERT_TRUE(WaitForScreenText(t, "Printer Settings")) << t.RowText(1);
  t.Settle();
  EXPECT_TRUE(AnyRowShows(t, "DOS Printer    "));
  // The dialog shows the chosen printer's codes as text, with <Ec> for the byte 1B: the same
  // sequence the printout began with.
  EXPECT_TRUE(AnyRowShows(t, "<Ec>E<Ec>(10U"));
  t.Send(kCtrlF10);
  ASSERT_TRUE(t.WaitForText(25, "Name to use for printer setting:")) << t.RowText(25);
  t.Send("MY LASER\r");
  t.Settle(200);
  // Beside SETTINGS.%, which a folder without one of its own leaves to the config folder.
  const std::string settingsDir = t.ConfigHome() + "/kalvix";
  const std::string saved = FileBytes(settingsDir + "/PRINTERS.%");
  const std::size_t mine = saved.find("NAME       = MY LASER");
  ASSERT_NE(mine, std::string::npos) << saved;
  // The new definition stands ahead of the first blank line, so in the first block of the file.
  EXPECT_LT(mine, saved.find("\n\n"));
  EXPECT_EQ(FileBytes(settingsDir + "/PRINTERS.&"), shipped);
  EXPECT_EQ(FileBytes(support.Path() + "/PRINTERS.%"), shipped);
  EXPECT_FALSE(std::filesystem::exists(support.Path() + "/PRINTERS.&"));
  ::chmod(support.Path().c_str(), 0755);
}

}  // namespace
}  // namespace kvx
