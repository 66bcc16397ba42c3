// The help texts of the printer settings dialog's seventeen fields, and the ports' names.
#include "settings_ui/printer_dialog.h"

namespace kvx {

namespace {

// The text tells users to keep entry 0 of kPortNames below, the port that PortDialogName also
// falls back to for a number outside its table.
constexpr std::string_view kPortHelp[] = {
    "DOS Printer means the port that you",
    "usually use for printing.  Stick to this",
    "if you have any doubts.  Then you don't",
    "have to think about Baud, Parity, etc.",
    "   LPT1, and LPT2 are PARALLEL ports.",
    "   COM1 and COM2 are SERIAL ports.",
};
// ApplyLine has no keyword for baud, parity, data bits or stop bits, so applying a printer
// definition leaves these four settings as they were.
constexpr std::string_view kBaudHelp[] = {
    "This parameter controls how fast data",
    "is transmitted.  It must match the",
    "corresponding setting on your printer",
};
constexpr std::string_view kParityHelp[] = {
    "Parity is part of the format with which",
    "data is transmitted. It must match the",
    "corresponding setting on your printer",
};
constexpr std::string_view kDataBitsHelp[] = {
    "Number of data bits is part of the format",
    "used in data transmission.  It must match",
    "the corresponding setting on your",
    "printer",
};
constexpr std::string_view kStopBitsHelp[] = {
    "Number of stop bits is part of the format",
    "used in data transmission.  It must match",
    "the corresponding setting on your",
    "printer",
};
// The two formats spell the same kind of byte string: <Ec> stands for the escape character, which
// the second form writes as decimal 27, with printable characters in quotes. So 27,"@" is the
// bytes 27 and 64. The empty entry keeps the examples on lines five and six, as in the other three
// code texts.
constexpr std::string_view kInitHelp[] = {
    "Codes entered here will be sent to your",
    "printer before each job is printed.",
    "   Use either of these two formats:",
    "",
    "<Ec>E<Ec>(10U         (HP Laser example)",
    "27,\"@\",27,\"x\",1      (Epson/IBM example)",
};
// Pairs with the next text: the (s3B and "E" shown here are undone by the (s0B and "F" there, so
// change the examples together.
constexpr std::string_view kEmphasisOnHelp[] = {
    "Codes entered here will be sent to your",
    "printer before output cells, so that they",
    "may be in a different font from input.",
    "   Use either of these two formats:",
    "<Ec>(s3B              (HP Laser example)",
    "27,\"E\"               (Epson/IBM example)",
};
constexpr std::string_view kEmphasisOffHelp[] = {
    "Codes entered here will be sent to your",
    "printer to turn \"normal text\" back on.",
    "   Use either of these two formats:",
    "",
    "<Ec>(s0B              (HP Laser example)",
    "27,\"F\"               (Epson/IBM example)",
};
constexpr std::string_view kResetHelp[] = {
    "Codes entered here will be sent to your",
    "printer after each job is printed.",
    "   Use either of these two formats:",
    "",
    "<Ec>E                 (HP Laser example)",
    "27,\"@\"               (Epson/IBM example)",
};
constexpr std::string_view kEjectHelp[] = {
    "YES to eject page from printer after each",
    "print screen operation; NO to permit more",
    "than one printed screen on each page.",
    "(In Amortization Tables, pages are always",
    "ejected, including the last partial",
    "page.)",
};
constexpr std::string_view kPauseHelp[] = {
    "YES to pause after each page of printed",
    "output.  Use this option with hand-fed",
    "sheet printers.",
};
// "\xAB" is the one-half sign in code page 437. A hex escape takes in every hex digit after it, so
// keep the literal split if the text that follows is reworded. The 0 for no page breaks is also
// exempt from the margin check in ApplyPrinterDefinition.
constexpr std::string_view kPageLengthHelp[] = {
    "Total number of lines on a page, incl.",
    "top and bottom margins.  For 8" "\xAB" "x11 paper,",
    "use 11x6=66.  LaserJet and some others",
    "print only 60 lines, because they have",
    "\"built-in\" top and bottom margins.",
    "Enter 0 here for no page breaks.",
};
constexpr std::string_view kLeftOffsetHelp[] = {
    "Number of blank spaces on the left side",
    "of each printed page.",
    "Since all Kalvix reports use a full",
    "80 columns, you will need either wide",
    "paper or a compressed font if you make",
    "this number anything other than 0.",
};
// The 3 built-in lines here and the 3 in the bottom text explain the 60 lines named in the page
// length text: 66 - 3 - 3 = 60.
constexpr std::string_view kTopHelp[] = {
    "Number of blank lines at the top of each",
    "page.  Each 6 lines make a 1\" margin.",
    "(Laserjet printers have an additional 3",
    "blank lines at the top of every page.)",
};
constexpr std::string_view kBottomHelp[] = {
    "Number of blank lines at the bottom of",
    "each page. 6 lines make a 1\" margin.",
    "(Laserjet printers have an additional 3",
    "blank lines at the bottom of every page.)",
};
constexpr std::string_view kFormfeedHelp[] = {
    "For most printers, use YES.  Unusual",
    "printers don't respond to the form-feed",
    "signal, and for these you must specify",
    "NO, and the paper will be rolled line-by-",
    "line to the top of the next page.",
};
constexpr std::string_view kBoxesHelp[] = {
    "Can your printer print box characters?",
    "If you are unsure, try YES, and if the",
    "output has lines of italic letters where",
    "there should be horizontal and vertical",
    "lines, you must change to NO.",
};

// Indexed by port number in the same order as the device names in printers_file.cpp, so the third
// parallel port comes last, at 5, after the serial ones. Each name is padded to 15 characters;
// keep new ones at that length.
constexpr std::string_view kPortNames[] = {"DOS Printer    ", "First parallel ", "Second parallel",
                                           "First serial   ", "Second serial  ", "Third parallel "};

}  // namespace

// Position alone ties a text to its field: 0 is the port, 5 the init codes, 11 the page length, 16
// the box characters. A text put in the wrong place still compiles, and so does a list that is too
// short, which leaves the last entries empty. The array is built on the first call and lives until
// the program ends, so callers may keep the reference.
const std::array<HelpLines, kPrinterFields>& PrinterFieldHelp() {
  static const std::array<HelpLines, kPrinterFields> help = {
      kPortHelp,  kBaudHelp,       kParityHelp,     kDataBitsHelp, kStopBitsHelp, kInitHelp,
      kEmphasisOnHelp, kEmphasisOffHelp, kResetHelp, kEjectHelp,   kPauseHelp,    kPageLengthHelp,
      kLeftOffsetHelp, kTopHelp,   kBottomHelp,     kFormfeedHelp, kBoxesHelp,
  };
  return help;
}

// Ports outside the table, such as -1 or 6, get the name of port 0, just as DefinitionLines writes
// PRN for a port number too large for its table. The result keeps its padding blanks.
std::string_view PortDialogName(int port) {
  return port >= 0 && port < static_cast<int>(std::size(kPortNames)) ? kPortNames[port] : kPortNames[0];
}

}  // namespace kvx
