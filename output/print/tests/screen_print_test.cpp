/*
 * Compares the output of screen copies with expected text, mostly byte for byte, across text
 * files, printer ports and device names. The fixture paints one framed 80-column screen into the
 * console buffer, CopyScreen sends it out, and the result is read back and matched with
 * ScreenText, built for that destination's line end and frame. Settings, PORTS.% and the output
 * channel are shared state read by the copy, so a test sets them first, and loops reset what the
 * previous round left. The last test goes through PrintScreen instead, with lines put straight
 * into the cell store.
 */
#include "print/screen_print.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print_fixture.h"
#include "worksheet/screen_paint.h"

namespace kvx {
namespace {

std::string Lines(int n, std::string_view end = "\n") {
  std::string s;
  for (int i = 0; i < n; ++i) s += end;
  return s;
}
std::string Crlf(int n) { return Lines(n, "\r\n"); }

// How the screen's frame comes out: look-alikes, code page 437 bytes, or UTF-8.
struct Frame {
  // Strings rather than chars, because one frame character takes three bytes in UTF-8.
  std::string topLeft, line, topRight, side, bottomLeft, bottomRight;
};
const Frame kLookAlikes{"+", "-", "+", "|", "+", "+"};
const Frame kCp437Frame{"\xDA", "\xC4", "\xBF", "\xB3", "\xC0", "\xD9"};
const Frame kUtf8Frame{"\u250C", "\u2500", "\u2510", "\u2502", "\u2514", "\u2518"};

// Repeats a whole string, since the fill constructor of std::string repeats a single byte and
// could not repeat a UTF-8 line character.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

class ScreenPrintTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // No print scheduler is reached from these tests.
    ::setenv("CUPS_SERVER", "/nonexistent/kvx-cups.sock", 1);
    CellBuffer& b = console_.Buffer();
    b.Clear();
    b.PutText(1, 1, "\xDA" + std::string(78, '\xC4') + "\xBF", 0x1B);
    // One side, 12 characters of label, 66 blanks and the other side make 80 columns; the amount
    // then overwrites columns 17 to 26 of the same row.
    b.PutText(2, 1, "\xB3 Loan amount" + std::string(66, ' ') + "\xB3", 0x1B);
    b.PutText(2, 17, "100,000.00", 0x70);
    // Two identical rows inside the frame, so that the shrinking of repeated empty rows shows
    // there as well as below the frame.
    for (int r = 3; r <= 4; ++r) b.PutText(r, 1, "\xB3" + std::string(78, ' ') + "\xB3", 0x1B);
    b.PutText(5, 1, "\xC0" + std::string(78, '\xC4') + "\xD9", 0x1B);
    b.PutText(25, 1, "Basis 360  Compounding 12", 0x70);
  }
  // The copy's text: empty rows 3-4 and 6-24 shrink to one row each.
  static std::string ScreenText(std::string_view end = "\n", const Frame& f = kLookAlikes) {
    // The amount row adds up as 1 side + 25 characters + 53 blanks + 1 side = 80. After the
    // frame's bottom, the first line end closes row 5 and the second is the single empty row left
    // of rows 6-24. Row 25 ends right after its text, without the blanks that fill the screen row.
    const std::string nl(end);
    return f.topLeft + Repeat(f.line, 78) + f.topRight + nl + f.side + " Loan amount   100,000.00" +
           std::string(53, ' ') + f.side + nl + f.side + std::string(78, ' ') + f.side + nl + f.bottomLeft +
           Repeat(f.line, 78) + f.bottomRight + nl + nl + "Basis 360  Compounding 12" + nl;
  }
};

TEST_F(ScreenPrintTest, CopyToATextFileByteExact) {
  ASSERT_TRUE(CopyScreen(Path("COPY.TXT")));
  EXPECT_EQ(Read("COPY.TXT"), Lines(6) + ScreenText());
  EXPECT_EQ(TheOutput().kind, kToTextFile);
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(ScreenPrintTest, ReplacingEmptiesAndAppendingAddsAfterAFormFeed) {
  Write("COPY.TXT", "old text\r\n");
  ASSERT_TRUE(CopyScreen(Path("COPY.TXT"), FileMode::kReplace));
  EXPECT_EQ(Read("COPY.TXT"), Lines(6) + ScreenText());
  ASSERT_TRUE(CopyScreen(Path("COPY.TXT"), FileMode::kAppend));
  // The second copy brings its own six empty lines, so they follow the separator instead of being
  // shared with the first copy.
  EXPECT_EQ(Read("COPY.TXT"), Lines(6) + ScreenText() + "\n\f\n" + Lines(6) + ScreenText());
}

// A name that links outside the folder is replaced by the copy; what it pointed at is
// neither written nor read, however the copy is made.
TEST_F(ScreenPrintTest, ACopyToALinkReplacesTheLinkAndLeavesItsTargetAlone) {
  // A writable array, because mkdtemp puts the generated name over the X's in place.
  char pattern[] = "/tmp/kvx-outside-XXXXXX";
  const std::string outside = std::string(::mkdtemp(pattern)) + "/.bashrc";
  for (FileMode mode : {FileMode::kReplace, FileMode::kAppend}) {
    { std::ofstream(outside, std::ios::trunc) << "precious\n"; }
    // The first round leaves a regular file under this name, and create_symlink fails when the
    // name is taken.
    std::filesystem::remove(Path("COPY.TXT"));
    std::filesystem::create_symlink(outside, Path("COPY.TXT"));
    ASSERT_TRUE(CopyScreen(Path("COPY.TXT"), mode));
    EXPECT_FALSE(std::filesystem::is_symlink(Path("COPY.TXT")));
    // The same text is expected in append mode: neither "precious" nor the form feed separator may
    // appear, which shows that the link's target was not taken as the old content.
    EXPECT_EQ(Read("COPY.TXT"), Lines(6) + ScreenText());
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
  }
  std::filesystem::remove_all(std::filesystem::path(outside).parent_path());
}

TEST_F(ScreenPrintTest, PrinterGetsCodesAndAnEjectedPage) {
  Write("PORTS.%", "LPT1 = file capture.prn\n");
  SettingsRecord& s = SettingsInForce();
  s.printerPort = 1;
  s.initCodes.Set("27,64");
  s.resetCodes.Set("<Ec>E");
  s.emphasisOnCodes.Set("<Ec>(s3B");
  s.emphasisOffCodes.Set("<Ec>(s0B");
  ASSERT_TRUE(CopyScreen("LPT1"));
  EXPECT_EQ(TheOutput().kind, kToPrinter);
  // 27,64 becomes ESC @ ahead of the six empty lines, and the emphasis-off code comes between them
  // and the text. The form feed precedes the reset codes. The literal is split before "E" because
  // E is a hex digit and would be read as part of \x1B.
  EXPECT_EQ(Read("capture.prn"), "\x1B@" + Crlf(6) + "\x1B(s0B" + ScreenText("\r\n") + "\f\x1B" "E");
  // Printing must leave the screen itself as it was.
  EXPECT_EQ(console_.Buffer().RowText(25).substr(0, 25), "Basis 360  Compounding 12");
}

// Text leaves as UTF-8 with LF unless the port says `dos` or the printer's codes choose
// its own character table; either way the printer's boxes stay boxes.
TEST_F(ScreenPrintTest, EachKindOfDestinationGetsItsTextForm) {
  struct Case {
    const char* what;
    const char* ports;
    std::string name;
    const char* initCodes;
    const char* file;
    std::string want;
  };
  // The first three cases have no init codes, so the port line alone decides their form; the last
  // has no `dos`, so its codes alone bring CR LF and code page 437. The form feed at the end is
  // expected from the ports, not from the word-processor file.
  const Case cases[] = {
      {"a word-processor file", "", Path("COPY.TXT"), "", "COPY.TXT", Lines(6) + ScreenText("\n", kUtf8Frame)},
      {"a port's file", "LPT3 = file printed.txt\n", "LPT3", "", "printed.txt",
       Lines(6) + ScreenText("\n", kUtf8Frame) + "\f"},
      {"a port's file with dos", "LPT3 = file printed.txt dos\n", "LPT3", "", "printed.txt",
       Crlf(6) + ScreenText("\r\n", kCp437Frame) + "\f"},
      {"a printer with codes", "LPT3 = file printed.txt\n", "LPT3", "27,64", "printed.txt",
       "\x1B@" + Crlf(6) + ScreenText("\r\n", kCp437Frame) + "\f"},
  };
  for (const Case& c : cases) {
    Write("PORTS.%", c.ports);
    // Three cases share printed.txt, so each must start without the previous one's output.
    std::filesystem::remove(Path(c.file));
    SettingsRecord& s = SettingsInForce();
    s.printerPort = 5;  // LPT3
    s.printerDrawsBoxes = 1;
    s.initCodes.Set(c.initCodes);
    // The channel is global and outlives a copy; a fresh one keeps the previous case's state out
    // of this one.
    TheOutput() = OutputChannel{};
    ASSERT_TRUE(CopyScreen(c.name)) << c.what;
    EXPECT_EQ(Read(c.file), c.want) << c.what;
  }
}

TEST_F(ScreenPrintTest, DeviceNamesNeverBecomeDiskFiles) {
  // Neither lower case, an extension nor a folder in front turns a device name into an ordinary
  // file name.
  for (const char* name : {"LPT3", "lpt3", "LPT3.TXT"}) {
    reporter_.messages.clear();
    EXPECT_FALSE(CopyScreen(Path(name))) << name;
    EXPECT_FALSE(Exists(name)) << name;
    ASSERT_EQ(reporter_.messages.size(), 1u) << name;
    EXPECT_EQ(reporter_.messages[0], "Error - cannot open file \"" + Path(name) + "\".");
  }
  // PRN goes to the default queue, which cannot be reached here: still no file, and the
  // message says what is wrong.
  reporter_.messages.clear();
  EXPECT_FALSE(CopyScreen(Path("PRN")));
  EXPECT_FALSE(Exists("PRN"));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{"Cannot reach the print server (CUPS)."});
}

TEST_F(ScreenPrintTest, WorksheetPrintTakesEveryLineOfALongBlock) {
  BlockId longBlock = 0;
  ColumnId amount = 0;
  // Looks for the first scrolling block with a shown currency column. The break leaves only the
  // column loop; the outer loop stops because longBlock is no longer 0, which doubles as "not
  // found".
  for (BlockId b = FirstBlock(kCHR); b <= LastBlock(kCHR) && longBlock == 0; ++b) {
    const BlockRecord info = BlockInfo(b);
    if (!info.scrolls) continue;
    for (ColumnId c = info.firstColumn; c <= info.lastColumn; ++c)
      if (ColumnInfo(c).type == ColumnType::kCurrency && ColumnInfo(c).shown) {
        longBlock = b;
        amount = c;
        break;
      }
  }
  ASSERT_NE(longBlock, 0);
  BlockLines& lines = TheCellStore().Block(longBlock);
  lines.lines.assign(30, LineRecord{});
  // Cells are stored by their offset in the block, so the block's first column is slot 0.
  const int slot = amount - BlockInfo(longBlock).firstColumn;
  for (int n = 1; n <= 30; ++n) {
    Cell& cell = lines.lines[static_cast<std::size_t>(n - 1)].cells[static_cast<std::size_t>(slot)];
    // Odd lines are typed and even ones computed, so both kinds of cell have to print.
    cell.state = n % 2 ? CellState::kInput : CellState::kComputed;
    // Gives each line its own amount, from 1000.5 to 30000.5, so a match identifies one line.
    cell.number = 1000.0 * n + 0.5;
  }
  SetDrawnScreen(kCHR);
  PaintWorksheetScreen(kCHR, false);
  ASSERT_TRUE(PrintScreen(Path("CHR.TXT")));
  const std::string file = Read("CHR.TXT");
  std::size_t from = 0;
  for (int n = 1; n <= 30; ++n) {
    std::string text = CellImageOf(longBlock, n, amount).text;
    text = text.substr(text.find_first_not_of(' ') - 1);  // with the blank in front
    const std::size_t at = file.find(text, from);
    ASSERT_NE(at, std::string::npos) << "line " << n << " " << text;
    // The next search may start at this match rather than after it, because the next line's text
    // differs.
    from = at;  // the lines come in their order
  }
  // The block's window is not repeated: the first line appears once.
  std::string first = CellImageOf(longBlock, 1, amount).text;
  first = first.substr(first.find_first_not_of(' ') - 1);
  // Searches again from one character past the first match; finding nothing proves there is no
  // second copy.
  EXPECT_EQ(file.find(first, file.find(first) + 1), std::string::npos);
}

}  // namespace
}  // namespace kvx
