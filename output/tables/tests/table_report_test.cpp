// The small pieces under the table files: CSV fields and values, the zip checksum, the
// paper a locale asks for.
#include <gtest/gtest.h>

#include "tables/csv_table.h"
#include "tables/pdf_document.h"
#include "tables/table_report.h"
#include "tables/zip_archive.h"

namespace kvx {
namespace {

// A comma, a quote mark or a line break calls for quotes, and quote marks inside are doubled; the
// rest pass unchanged.
TEST(CsvTable, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {{"plain", "plain"}, {"1,234", "\"1,234\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\r\nlines", "\"two\r\nlines\""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(CsvTable, RecordsHoldPlainValuesUnderTheHeader) {
  TableReport r;
  r.columns = {{"Date", TableValueKind::kDate, ChartUse::kNone, {}},
               {"Amount", TableValueKind::kAmount, ChartUse::kNone, {}},
               {"Rate", TableValueKind::kRate, ChartUse::kNone, {}}};
  r.Add(TableRowKind::kDetail, {TableValue::Date(MakeDate(2026, 2, 1)), TableValue::Amount(-1234.005), TableValue::Rate(0.0525)});
  // Two values under three columns: the missing rate still gets its comma, and -0.001 rounds to
  // 0.00 without a minus sign.
  r.Add(TableRowKind::kTotal, {TableValue::Text("Total, all"), TableValue::Amount(-0.001)});
  r.Note("On 3/01/26, re-computed");
  EXPECT_EQ(CsvTableText(r),
            "Date,Amount,Rate\r\n"
            "2026-02-01,-1234.01,5.25\r\n"
            "\"Total, all\",0.00,\r\n"
            "\"On 3/01/26, re-computed\",,\r\n");
}

// CBF43926h is the standard check value of CRC-32 for these nine digits.
TEST(ZipArchive, ChecksumIsTheZipOne) { EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); }

TEST(PdfDocument, PaperFollowsTheLocalesTerritory) {
  // US and CA take the 612-point Letter width, GB and DE the A4 one; C names no territory and
  // takes A4 too.
  const struct {
    const char* locale;
    double width;
  } cases[] = {{"en_US.UTF-8", 612}, {"fr_CA.UTF-8", 612}, {"en_GB.UTF-8", 595.28}, {"de_DE", 595.28}, {"C", 595.28}, {"", 595.28}};
  // The comparison is exact, so 595.28 must be the very constant used.
  for (const auto& c : cases) EXPECT_EQ(PaperOfLocaleName(c.locale).width, c.width) << c.locale;
}

}  // namespace
}  // namespace kvx
