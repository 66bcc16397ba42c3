#include "print/printer_codes.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

struct CodeCase {
  const char* text;
  std::string bytes;
  bool ok;
  int errorPosition;
};

TEST(ParsePrinterCodes, BothWrittenForms) {
  const CodeCase cases[] = {
      {"", "", true, 0},
      {"   ", "", true, 0},
      {"27,\"@\",27,\"x\",1", "\x1B@\x1Bx\x01", true, 0},
      {"27 256", "", false, 5},
      {"<Ec>(s3B<Ec>E", "\x1B(s3B\x1B" "E", true, 0},
      {"<Ec>E<Ec>(10U", "\x1B" "E\x1B(10U", true, 0},
      {"  <Ec>&l0O  ", "\x1B&l0O", true, 0},     // trimmed before the form is told
      {"27;\"E\" 1.6", "\x1B" "E\x02", true, 0},  // semicolons, blanks, a rounded number
      {"\"a b\",\"c", "a bc", true, 0},           // a quote runs to the end when unclosed
      {"255 0", std::string("\xFF\x00", 2), true, 0},
      {"-1", "", false, 1},
      {"12 abc 7", "", false, 5},
      {"  27 256", "", false, 7},                 // positions count in the text as given
      {"27,,,;;  ", "\x1B", true, 0},
      {"<Ec", "", false, 2},                      // not the escape form: a number that is not one
  };
  for (const CodeCase& c : cases) {
    const PrinterCodes got = ParsePrinterCodes(c.text);
    EXPECT_EQ(got.ok, c.ok) << c.text;
    EXPECT_EQ(got.bytes, c.bytes) << c.text;
    if (!c.ok) {
      EXPECT_EQ(got.errorPosition, c.errorPosition) << c.text;
    }
  }
}

}  // namespace
}  // namespace kvx
