/*
 * Tests loading and saving the settings file, mostly by comparing whole files byte by byte. A
 * typical test writes a file into a temporary directory, loads it into a session, changes a field,
 * saves and reads the file back. The expected bytes come from the first-save fixture with selected
 * offsets altered. Two things make a save write: a changed record, or the mustWrite flag that a
 * missing file sets.
 */
#include "settings/settings_file.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/settings_image.h"
#include "settings_fixture.h"
#include "temp_dir.h"

namespace kvx {
namespace {

using test::FirstSaveFixture;
using test::TempDir;

constexpr const char* kSupport = "/opt/kalvix/support/";
constexpr std::size_t kFlag = offsetof(SettingsRecord, ignorePrinterErrors);

// Lists each differing offset with both values, as a failed comparison of 798 bytes is hard to
// read otherwise. Sizes may differ; the common part is still compared.
std::string Differences(const std::vector<std::uint8_t>& got,
                        const std::vector<std::uint8_t>& want) {
  std::ostringstream out;
  if (got.size() != want.size()) out << "size " << got.size() << " not " << want.size() << "\n";
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
    if (got[i] != want[i]) out << "offset " << i << ": " << int(got[i]) << " not " << int(want[i]) << "\n";
  }
  return out.str();
}

TEST(SettingsFile, FirstSaveWritesTheBuiltInSettingsByteForByte) {
  TempDir dir;
  SettingsSession session;
  EXPECT_EQ(LoadSettings(session, dir.path(), "").result, SettingsLoadResult::kMissing);
  // A missing file sets mustWrite without counting as a change, so the save below is driven by
  // that flag alone.
  ASSERT_FALSE(SettingsChanged(session));

  // Nothing changed, yet a first run must leave a file behind for quietlpt.
  EXPECT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kWritten);

  const auto written = dir.Read("SETTINGS.%");
  const auto want = FirstSaveFixture(dir.path(), kSupport);
  EXPECT_EQ(written, want) << Differences(written, want);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SETTINGS.%"});  // no temporary left
}

// A file as a first run of this program writes it, with byte 515 and more changed.
std::vector<std::uint8_t> SavedFile(const TempDir& dir) {
  return FirstSaveFixture(dir.path(), kSupport);
}

// A save must carry through bytes the program gives no meaning to, and values it does not know,
// instead of resetting them to the defaults.
TEST(SettingsFile, ReservedBytesAndUnknownValuesSurviveASave) {
  TempDir dir;
  auto file = SavedFile(dir);
  std::vector<std::size_t> reserved = {42, 43, 48, 49, 138, 139, 140, 141};
  for (std::size_t i = 518; i < 555; ++i) reserved.push_back(i);
  for (std::size_t i = 0; i < reserved.size(); ++i) {
    // The 45 reserved bytes get distinct values from 0xA0 to 0xCC, so a byte that is zeroed or
    // moved shows up in the comparison.
    file[reserved[i]] = static_cast<std::uint8_t>(0xA0 + i);
  }
  file[kFlag] = 'Y';
  file[144] = 88;  // page length: any value is a page length
  dir.Write("SETTINGS.%", file);

  SettingsSession session;
  SettingsFileRead read = LoadSettings(session, dir.path(), "");
  ASSERT_EQ(read.result, SettingsLoadResult::kRead);
  // The file holds the support directory in this field, while the session puts the settings
  // directory there. SaveSettings writes its support argument back, which is why the saved bytes
  // can still equal the original ones.
  EXPECT_EQ(read.record.networkPath.View(), kSupport);
  EXPECT_EQ(session.record.networkPath.View(), dir.path());  // where it will be written

  session.record.basis = 0;
  ASSERT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kWritten);
  // The one deliberate change is basis; everything else must come back as it was loaded.
  auto want = file;
  want[offsetof(SettingsRecord, basis)] = 0;
  const auto written = dir.Read("SETTINGS.%");
  EXPECT_EQ(written, want) << Differences(written, want);
}

TEST(SettingsFile, UnusedStringBytesAreWrittenAsZeros) {
  TempDir dir;
  auto file = SavedFile(dir);
  const std::size_t header = offsetof(SettingsRecord, headerName);
  // The length byte comes first and "NONE" fills text bytes 0 to 4 exclusive, so text byte 5 lies
  // outside the string.
  file[header + 1 + 5] = 'x';  // behind "NONE"
  file[offsetof(SettingsRecord, printerName) + 1 + 30] = 'y';
  dir.Write("SETTINGS.%", file);

  SettingsSession session;
  LoadSettings(session, dir.path(), "");
  // Some change is needed here, as an unchanged session would skip the save and leave the stray
  // bytes in place.
  session.record.commas = 0;
  ASSERT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kWritten);
  // Built from a fresh fixture, not from the altered file, so both stray bytes are expected to be
  // zero.
  auto want = SavedFile(dir);
  want[offsetof(SettingsRecord, commas)] = 0;
  EXPECT_EQ(dir.Read("SETTINGS.%"), want);
}

TEST(SettingsFile, RunningTwiceWithoutAChangeWritesOnce) {
  TempDir dir;
  {
    SettingsSession first;
    LoadSettings(first, dir.path(), "");
    ASSERT_EQ(SaveSettings(first, kSupport).result, SettingsSaveResult::kWritten);
    // The successful save makes the written record the new point of comparison and clears the need
    // to write.
    EXPECT_EQ(SaveSettings(first, kSupport).result, SettingsSaveResult::kUnchanged);
  }
  const ino_t inode = dir.Inode("SETTINGS.%");  // every write makes a new file

  SettingsSession second;
  ASSERT_EQ(LoadSettings(second, dir.path(), "").result, SettingsLoadResult::kRead);
  EXPECT_FALSE(SettingsChanged(second));
  EXPECT_EQ(SaveSettings(second, kSupport).result, SettingsSaveResult::kUnchanged);
  // The same inode shows that the file was not replaced, which comparing contents could not tell,
  // since a rewrite would give equal bytes.
  EXPECT_EQ(dir.Inode("SETTINGS.%"), inode);

  second.record.lastScreen = 4;
  EXPECT_TRUE(SettingsChanged(second));
  EXPECT_EQ(SaveSettings(second, kSupport).result, SettingsSaveResult::kWritten);
  EXPECT_FALSE(SettingsChanged(second));
}

// One row of the damage table: how to spoil a good file, and what the load result, the flag and
// the session record must then be.
struct DamagedFile {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> damage;  // null: no file at all
  SettingsLoadResult result;
  // Set just for the missing file. A damaged one stays on disk until the user changes something.
  bool mustWrite;
  std::function<void(const SettingsRecord&)> check;
};

void IsBuiltIn(const SettingsRecord& r) {
  // Compares offsets 0 to 41 only, because the session fills in the directory paths later in the
  // record and they differ from the defaults.
  EXPECT_EQ(0, std::memcmp(r.Bytes(), DefaultSettings().Bytes(), 42));
  EXPECT_EQ(r.printerName.View(), "NO PRINTER CODES");
}

TEST(SettingsFile, DamagedFilesGiveTheBuiltInSettingsOrTheirValidPart) {
  const std::size_t basis = offsetof(SettingsRecord, basis);
  const std::size_t header = offsetof(SettingsRecord, headerName);
  const std::size_t wp = offsetof(SettingsRecord, wordProcessorPath);
  // Several rows also set basis to 0, whose default is 1. In a refused file basis must come back
  // as 1, proving that nothing was taken from it; in an accepted file it must stay 0, proving that
  // one bad field does not discard the others. The accepted sizes are 798 and 797 bytes, so 500
  // and 799 are refused.
  const DamagedFile cases[] = {
      {"missing", nullptr, SettingsLoadResult::kMissing, true, IsBuiltIn},
      {"empty", [](auto& f) { f.clear(); }, SettingsLoadResult::kWrongSize, false, IsBuiltIn},
      {"short", [=](auto& f) { f[basis] = 0; f.resize(500); }, SettingsLoadResult::kWrongSize, false, IsBuiltIn},
      {"long", [=](auto& f) { f[basis] = 0; f.push_back(0); }, SettingsLoadResult::kWrongSize, false, IsBuiltIn},
      {"bad signature", [=](auto& f) { f[basis] = 0; f[2] = '#'; }, SettingsLoadResult::kBadSignature, false, IsBuiltIn},
      {"797 bytes: all but the last byte read", [=](auto& f) { f[basis] = 0; f.pop_back(); },
       SettingsLoadResult::kRead, false, [](const SettingsRecord& r) { EXPECT_EQ(r.basis, 0); }},
      {"last screen 7", [](auto& f) { f[3] = 7; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.lastScreen, 0); }},
      {"last screen 6", [](auto& f) { f[3] = 6; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.lastScreen, 6); }},
      {"name longer than its capacity", [=](auto& f) { f[header] = 200; f[basis] = 0; },
       SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.headerName.View(), "NONE"); EXPECT_EQ(r.basis, 0); }},
      {"name with a way out of its directory", [=](auto& f) { std::memcpy(&f[header], "\x05../up", 6); },
       SettingsLoadResult::kRead, false, [](const SettingsRecord& r) { EXPECT_EQ(r.headerName.View(), "NONE"); }},
      {"printer name longer than 40", [](auto& f) { f[474] = 41; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.printerName.View(), "NO PRINTER CODES"); }},
      {"path longer than 80", [=](auto& f) { f[wp] = 255; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.wordProcessorPath.View(), r.networkPath.View()); }},
      {"basis out of range", [=](auto& f) { f[basis] = 9; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.basis, 1); }},
      {"payments per year 5", [](auto& f) { f[33] = 5; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.paymentsPerYear, 12); }},
      {"Canadian compounding kept", [](auto& f) { f[33] = 130; }, SettingsLoadResult::kRead, false,
       [](const SettingsRecord& r) { EXPECT_EQ(r.paymentsPerYear, 130); }},
  };
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // An empty function means no file is written, which gives the missing case.
    if (c.damage) {
      auto file = SavedFile(dir);
      c.damage(file);
      dir.Write("SETTINGS.%", file);
    }
    SettingsSession session;
    EXPECT_EQ(LoadSettings(session, dir.path(), "").result, c.result);
    EXPECT_EQ(session.mustWrite, c.mustWrite);
    c.check(session.record);
  }
}

// The older layouts lack fields; those keep their built-in values.
TEST(SettingsFile, OlderLayoutsFillTheirFieldsOnly) {
  // A run of record bytes that a layout stores. The runs follow one another in the file without
  // gaps, starting at byte 3.
  struct Segment {
    std::size_t offset, count;
  };
  struct Layout {
    int version;
    std::vector<Segment> segments;
  };
  // The versions sit on both sides of each layout boundary: 512 and 511, then 261 and 260. For 511
  // the runs hold record bytes 3 to 12, 31 to 39 and 41 to 758, so bytes 13 to 30, 40 and 759
  // onward must keep their defaults.
  const Layout layouts[] = {
      {796, {{3, 795}}},
      {512, {{3, 795}}},
      {511, {{3, 10}, {31, 9}, {41, 718}}},
      {261, {{3, 10}, {31, 9}, {41, 718}}},
      {260, {{3, 10}, {32, 483}}},
      {0, {{3, 10}, {32, 483}}},
  };
  // A record unlike the built-in one in every field the layouts carry.
  SettingsRecord wanted = DefaultSettings();
  wanted.lastScreen = 2;
  wanted.headerName.Set("HDR");
  wanted.maleLifeTable.Set("MEN");
  wanted.femaleLifeTable.Set("WOMEN");
  wanted.colaMonth = 98;
  wanted.centuryYear = 30;
  wanted.basis = 0;
  wanted.ruleOf78 = 1;
  wanted.displayMode = 2;
  wanted.pageLength = 70;
  wanted.printerName.Set("OFFICE");
  wanted.ignorePrinterErrors = 'Y';
  wanted.defaultLoanMethod = 5;
  wanted.spreadsheetPath.Set("/a/");
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.version);
    std::vector<std::uint8_t> file(798, 0);
    // The version is stored low byte first: 511 becomes 255, 1 and 512 becomes 0, 2.
    file[0] = static_cast<std::uint8_t>(layout.version & 0xFF);
    file[1] = static_cast<std::uint8_t>(layout.version >> 8);
    file[2] = '%';
    SettingsRecord expected = DefaultSettings();
    std::size_t next = 3;
    for (const Segment& s : layout.segments) {
      // The source offset is the place in the record, while next is the place in the file. For
      // version 260 the second run comes from record byte 32 but lands at file byte 13.
      std::memcpy(&file[next], wanted.Bytes() + s.offset, s.count);
      std::memcpy(expected.Bytes() + s.offset, wanted.Bytes() + s.offset, s.count);
      next += s.count;
    }
    SettingsRecord got{};
    ASSERT_EQ(ReadSettingsImage(file, got), SettingsImageResult::kRead);
    // All 798 bytes are compared, so the version and signature must be the current ones even when
    // an older file was read.
    std::vector<std::uint8_t> g(got.Bytes(), got.Bytes() + 798), e(expected.Bytes(), expected.Bytes() + 798);
    EXPECT_EQ(g, e) << Differences(g, e);
  }
}

// Repairs made while a session starts must not look like edits by the user, or merely running the
// program would rewrite the file.
TEST(SettingsFile, StartingASessionFillsDirectoriesAndTablesWithoutCountingAChange) {
  TempDir dir;
  TempDir support;
  support.Write("MALE.ACT", {1});
  support.Write("women.act", {1});  // found whatever its case
  std::filesystem::create_directory(dir.File("out"));

  SettingsRecord stored = DefaultSettings();
  // The support directory has no table called MEN, so this name must fall back to MALE, while
  // WOMEN is kept because women.act matches.
  stored.maleLifeTable.Set("MEN");
  stored.femaleLifeTable.Set("WOMEN");
  stored.sparePath.Set("/no/such/directory/");
  stored.wordProcessorPath.Set(dir.File("out"));  // exists; stored in full form
  const auto image = SettingsImage(stored);
  dir.Write("SETTINGS.%", {image.begin(), image.end()});

  SettingsSession session;
  ASSERT_EQ(LoadSettings(session, dir.path(), support.path()).result, SettingsLoadResult::kRead);
  const SettingsRecord& r = session.record;
  EXPECT_EQ(r.maleLifeTable.View(), "MALE");
  EXPECT_EQ(r.femaleLifeTable.View(), "WOMEN");
  // The stored directory does not exist, so the settings directory takes its place; the empty
  // spreadsheet path below is filled the same way.
  EXPECT_EQ(r.sparePath.View(), dir.path());
  EXPECT_EQ(r.wordProcessorPath.View(), dir.File("out/"));
  EXPECT_EQ(r.spreadsheetPath.View(), dir.path());
  EXPECT_FALSE(SettingsChanged(session));
}

TEST(SettingsFile, ALowerCaseFileIsReadAndRewrittenUnderItsOwnName) {
  TempDir dir;
  auto file = SavedFile(dir);
  file[offsetof(SettingsRecord, basis)] = 2;
  dir.Write("settings.%", file);

  SettingsSession session;
  ASSERT_EQ(LoadSettings(session, dir.path(), "").result, SettingsLoadResult::kRead);
  EXPECT_EQ(session.record.basis, 2);
  session.record.basis = 0;
  ASSERT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kWritten);
  // A save under the fixed upper-case name would leave two files here, and a later load would have
  // to choose between them.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.%"});
  EXPECT_EQ(dir.Read("settings.%")[offsetof(SettingsRecord, basis)], 0);
}

TEST(SettingsFile, ARefusedFileIsReplacedByTheNextSaveNotLeftBesideIt) {
  TempDir dir;
  dir.Write("Settings.%", std::vector<std::uint8_t>(300, 7));
  SettingsSession session;
  ASSERT_EQ(LoadSettings(session, dir.path(), "").result, SettingsLoadResult::kWrongSize);
  // Refusing a file does not by itself cause a write, so its contents survive until a setting is
  // changed.
  EXPECT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kUnchanged);
  session.record.commas = 0;
  ASSERT_EQ(SaveSettings(session, kSupport).result, SettingsSaveResult::kWritten);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Settings.%"});
  EXPECT_EQ(dir.Read("Settings.%").size(), 798u);
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileAndReportsTheDiskFull) {
  TempDir dir;
  const auto file = SavedFile(dir);
  dir.Write("SETTINGS.%", file);

  // The child may write no file longer than 100 bytes: the save runs out of room halfway.
  pid_t child = ::fork();
  // The limit is set in a child process because it would otherwise hold for the rest of the test
  // run.
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored above, so a write past the limit fails with an error instead of killing
    // the child. At 100 bytes, the 798-byte file cannot be completed.
    struct rlimit limit = {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    SettingsSession session;
    LoadSettings(session, dir.path(), "");
    session.record.basis = 0;
    SettingsSaveOutcome out = SaveSettings(session, kSupport);
    // The child reports through its exit status, one bit for each failed check: 6 would mean a
    // wrong ioCode and a session that no longer counts as changed. It leaves with _exit, so the
    // test framework's exit work does not run twice.
    int status = out.result == SettingsSaveResult::kDiskFull ? 0 : 1;
    if (out.ioCode != 101) status |= 2;
    if (!SettingsChanged(session)) status |= 4;  // the next save must try again
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The old bytes must be intact and no partial file may remain beside them.
  EXPECT_EQ(dir.Read("SETTINGS.%"), file);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SETTINGS.%"});
}

TEST(SettingsFile, ASaveIntoAMissingDirectoryFails) {
  SettingsSession session;
  LoadSettings(session, "/no/such/kalvix/dir/", "");
  SettingsSaveOutcome out = SaveSettings(session, kSupport);
  EXPECT_EQ(out.result, SettingsSaveResult::kFailed);
  EXPECT_EQ(out.ioCode, 2);
  // The flag survives the failure, so a later save will try again even with no setting changed.
  EXPECT_TRUE(session.mustWrite);
}

}  // namespace
}  // namespace kvx
