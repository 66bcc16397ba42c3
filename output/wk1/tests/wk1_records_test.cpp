/*
 * Pins down the record encoder and the walker that reads its bytes back. The encoder is first
 * compared with bytes spelled out by hand, so that a mistake shared by writer and walker can't
 * hide; after that, files built from the Append functions go through WalkWk1 and are compared
 * field by field. The last test feeds the walker damaged files and checks both the refusal and the
 * fault it names, under the looser template rules or the stricter output rules.
 */
#include "wk1/wk1_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx {
namespace {

Wk1Bytes Bytes(std::initializer_list<int> list) {
  Wk1Bytes b;
  for (int v : list) b.push_back(static_cast<uint8_t>(v));
  return b;
}

// Joins whole records in the order given, so a test can leave out, repeat or misplace one without
// patching offsets.
Wk1Bytes Cat(std::initializer_list<Wk1Bytes> parts) {
  Wk1Bytes all;
  for (const Wk1Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Records as the published worksheet layout spells them.
TEST(Wk1Records, EncodeByteExact) {
  // The length field counts the body alone: 1 format byte, 2 for the column, 2 for the row and 8
  // for the double make 13, or 0x0D.
  Wk1Bytes number;
  AppendWk1Number(number, kWk1PercentFourDecimals, 4, 7, 0.075);
  // 0.075 as an IEEE double is 3FB3333333333333, least significant byte first.
  EXPECT_EQ(number, Bytes({0x0E, 0x00, 0x0D, 0x00, 0x34, 0x04, 0x00, 0x07, 0x00, 0x33, 0x33, 0x33, 0x33,
                           0x33, 0x33, 0xB3, 0x3F}));

  Wk1Bytes label;
  // Column 0x0103 and row 0x0205 have two different bytes each, so a swapped byte order would
  // show. The body is 5 bytes of format and place, the prefix, 4 letters and the closing 0: 11, or
  // 0x0B.
  AppendWk1Label(label, kWk1ProtectedLabel, 0x0103, 0x0205, kWk1Centred, "Date");
  EXPECT_EQ(label, Bytes({0x0F, 0x00, 0x0B, 0x00, 0xFF, 0x03, 0x01, 0x05, 0x02, 0x5E, 0x44, 0x61, 0x74,
                          0x65, 0x00}));

  Wk1Bytes frame;
  AppendWk1Bof(frame);
  AppendWk1Range(frame, 0, 0, 15, 4095);
  AppendWk1ColumnWidth(frame, 2, 13);
  AppendWk1Eof(frame);
  EXPECT_EQ(frame, Bytes({0x00, 0x00, 0x02, 0x00, 0x06, 0x04,                                      // BOF
                          0x06, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0xFF, 0x0F,  // RANGE
                          0x08, 0x00, 0x03, 0x00, 0x02, 0x00, 0x0D,                                // width
                          0x01, 0x00, 0x00, 0x00}));                                               // EOF
}

// Text is cut or its prefix replaced on writing, and the label must still pass the strict walk.
TEST(Wk1Records, LabelTextIsKeptWellFormed) {
  struct Case {
    std::string text;
    char prefix;
    std::string keptText;
    char keptPrefix;
  } cases[] = {
      {std::string("AB\0CD", 5), '^', "AB", '^'},  // a 0 would end the text early
      {std::string(300, 'x'), '"', std::string(kWk1MaxLabel, 'x'), '"'},
      {"-", '\\', "-", '\\'},
      {"odd", 'x', "odd", '\''},  // no such prefix: left-aligned
      {"", '\'', "", '\''},
  };
  for (const Case& c : cases) {
    Wk1Bytes file;
    AppendWk1Bof(file);
    AppendWk1Range(file, 0, 0, 3, 3);
    AppendWk1Label(file, kWk1PlainLabel, 1, 2, c.prefix, c.text);
    AppendWk1Eof(file);
    const Wk1Walk walk = WalkWk1(file);
    ASSERT_TRUE(walk.ok) << walk.fault;
    // BOF, RANGE, LABEL and EOF, which puts the label at index 2.
    ASSERT_EQ(walk.records.size(), 4u);
    EXPECT_EQ(walk.records[2].text, c.keptText);
    EXPECT_EQ(walk.records[2].prefix, c.keptPrefix);
    // The length must follow the text that was kept, not the text passed in: the 300 letters count
    // as kWk1MaxLabel, and "AB" as 2.
    EXPECT_EQ(walk.records[2].length, c.keptText.size() + kWk1LabelOverhead);
  }
}

TEST(Wk1Records, WalkerReadsBackWhatWasWritten) {
  Wk1Bytes file;
  AppendWk1Bof(file);
  AppendWk1Range(file, 0, 0, 15, 4095);
  // This number and the next sit in opposite corners of the range, column 0 on row 4095 and column
  // 15 on row 0, so both limits are shown to be inclusive.
  AppendWk1Number(file, kWk1DateFormat, 0, 4095, 36526);
  AppendWk1Number(file, kWk1CommaTwoDecimals, 15, 0, -1234567.891);
  AppendWk1Label(file, kWk1PlainLabel, 3, 9, kWk1RightAligned, "Total:");
  AppendWk1Eof(file);
  const Wk1Walk walk = WalkWk1(file);
  ASSERT_TRUE(walk.ok) << walk.fault;
  EXPECT_EQ(walk.version, kWk1Version);
  EXPECT_EQ(walk.range.lastRow, 4095);
  ASSERT_EQ(walk.records.size(), 6u);
  EXPECT_EQ(walk.records[2].row, 4095);
  EXPECT_EQ(walk.records[2].value, 36526);
  EXPECT_EQ(walk.records[3].format, kWk1CommaTwoDecimals);
  // Exact equality holds because the double is stored in its own eight bytes and never rounded to
  // decimal.
  EXPECT_EQ(walk.records[3].value, -1234567.891);
  EXPECT_EQ(walk.records[4].text, "Total:");
  // An EOF record is a four-byte head with no body, so it starts four bytes before the end.
  EXPECT_EQ(walk.records[5].offset, file.size() - 4);
}

// One broken structure per row, each with what the walker names.
TEST(Wk1Records, WalkerRefusesBrokenFiles) {
  const Wk1Bytes bof = Bytes({0x00, 0x00, 0x02, 0x00, 0x06, 0x04});
  const Wk1Bytes range = Bytes({0x06, 0x00, 0x08, 0x00, 0, 0, 0, 0, 3, 0, 3, 0});
  const Wk1Bytes eof = Bytes({0x01, 0x00, 0x00, 0x00});
  // The range above spans columns and rows 0 to 3. This cell at 1,1 lies inside it, while the next
  // one, in column 4, is one past the edge.
  Wk1Bytes cell;
  AppendWk1Number(cell, 0, 1, 1, 5);
  Wk1Bytes outside;
  AppendWk1Number(outside, 0, 4, 1, 5);
  struct Case {
    const char* name;
    Wk1Bytes file;
    Wk1Strictness strictness;
    std::string fault;
  } cases[] = {
      {"empty", {}, Wk1Strictness::kTemplate, "empty file"},
      {"no BOF first", Cat({range, bof, eof}), Wk1Strictness::kTemplate, "first record is not BOF"},
      {"two BOFs", Cat({bof, bof, eof}), Wk1Strictness::kTemplate, "second BOF"},
      {"old version", Cat({Bytes({0, 0, 2, 0, 0x04, 0x04}), range, eof}), Wk1Strictness::kOutput,
       "BOF version"},
      {"no EOF", Cat({bof, range}), Wk1Strictness::kTemplate, "no EOF at the end"},
      {"after EOF", Cat({bof, range, eof, cell}), Wk1Strictness::kTemplate, "bytes after EOF"},
      {"long record", Cat({bof, Bytes({0x0E, 0x00, 0x40, 0x00, 1, 2, 3})}), Wk1Strictness::kTemplate,
       "record longer than the file"},
      {"cut head", Cat({bof, range, Bytes({0x01, 0x00})}), Wk1Strictness::kTemplate, "record head cut short"},
      {"short number", Cat({bof, Bytes({0x0E, 0, 12, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), eof}),
       Wk1Strictness::kTemplate, "NUMBER length"},
      {"open label", Cat({bof, Bytes({0x0F, 0, 8, 0, 0x7F, 0, 0, 0, 0, '\'', 'A', 'B'}), eof}),
       Wk1Strictness::kTemplate, "closing 0"},
      {"bad prefix", Cat({bof, Bytes({0x0F, 0, 8, 0, 0x7F, 0, 0, 0, 0, '#', 'A', 0}), eof}),
       Wk1Strictness::kTemplate, "LABEL prefix"},
      {"EOF with body", Cat({bof, Bytes({0x01, 0, 1, 0, 0})}), Wk1Strictness::kTemplate, "EOF length"},
      {"no range", Cat({bof, cell, eof}), Wk1Strictness::kOutput, "outside the worksheet's range"},
      {"outside", Cat({bof, range, outside, eof}), Wk1Strictness::kOutput, "outside the worksheet's range"},
      {"twice", Cat({bof, range, cell, cell, eof}), Wk1Strictness::kOutput, "cell written twice"},
  };
  for (const Case& c : cases) {
    const Wk1Walk walk = WalkWk1(c.file, c.strictness);
    EXPECT_FALSE(walk.ok) << c.name;
    // The expected fault is searched for as a part of the message, so the walker may add details
    // around it.
    EXPECT_NE(walk.fault.find(c.fault), std::string::npos) << c.name << ": " << walk.fault;
  }
  // A template may repeat a cell or leave the range; only our own output is held to that.
  EXPECT_TRUE(WalkWk1(Cat({bof, range, outside, cell, cell, eof}), Wk1Strictness::kTemplate).ok);
}

}  // namespace
}  // namespace kvx
