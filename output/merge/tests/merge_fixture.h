// Saved present value worksheets for the global runs: the worksheets, the settings folder
// (where the safety copy goes) and the support directory apart, the screen's calculation
// and table registered as the program registers them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_places.h"
#include "files/screen_file.h"
#include "files_fixture.h"
#include "present_value/present_value_screen.h"
#include "present_value/present_value_table.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"

namespace kvx {

inline constexpr ColumnId kSingleDate = 1, kSingleAmount = 2;
inline constexpr ColumnId kAsOf = 10, kTrueRate = 11;
inline constexpr BlockId kSingles = 1;

struct Payment {
  CalDate date;
  double amount;
};

class MergeFixture : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    settingsDir_ = dir_ + "settings/";
    worksheets_ = dir_ + "worksheets/";
    std::filesystem::create_directories(settingsDir_);
    std::filesystem::create_directories(worksheets_);
    std::filesystem::create_directories(dir_ + "support/");
    SettingsInForce().networkPath.Set(worksheets_);
    SetDataDirectory(worksheets_);
    SetSafetyCopyDirectory(settingsDir_);
    SetSupportDirectory(dir_ + "support/");
    const ScreenRegistration screens[] = {&RegisterPresentValueScreen};
    RegisterScreens(screens);
    WirePresentValueTables();
    // Printed worksheets are read from the screen as drawn.
    SetDrawnScreen(kPVL);
    PaintScreen(kPVL, false);
  }
  void TearDown() override {
    SetSafetyCopyDirectory("");
    ClearScreenEntries();
    FilesFixture::TearDown();
  }

  // The screen holding exactly these single payments.
  static void ShowPayments(const std::vector<Payment>& payments) {
    ClearScreenData(kPVL);
    int line = 1;
    for (const Payment& p : payments) {
      WriteDate(line, kSingleDate, CellState::kInput, p.date);
      WriteNumber(line, kSingleAmount, CellState::kInput, p.amount);
      ++line;
    }
  }
  // withRate: valued as of 1/1/26 at a true rate of 5 %, enough for a table.
  void SaveWorksheet(const std::string& name, const std::vector<Payment>& payments, bool withRate = false) {
    ShowPayments(payments);
    if (withRate) {
      WriteDate(1, kAsOf, CellState::kInput, MakeDate(2026, 1, 1));
      WriteNumber(1, kTrueRate, CellState::kInput, 0.05);
    }
    ASSERT_TRUE(SaveScreenFile(worksheets_ + name));
  }
  // The single payments of a saved worksheet.
  std::vector<Payment> SavedPayments(const std::string& name) {
    ClearScreenData(kPVL);
    std::vector<Payment> out;
    if (!LoadScreenFile(worksheets_ + name, 0, kPVL)) return out;
    return ShownPayments();
  }
  static std::vector<Payment> ShownPayments() {
    std::vector<Payment> out;
    for (int n = 1; n <= LineCount(kSingles); ++n)
      out.push_back({ReadDate(kSingles, n, kSingleDate).date, ReadNumber(kSingles, n, kSingleAmount).value});
    return out;
  }
  std::vector<uint8_t> ReadWorksheet(const std::string& name) const { return Read("worksheets/" + name); }

  std::string settingsDir_, worksheets_;
};

inline bool operator==(const Payment& a, const Payment& b) { return a.date == b.date && a.amount == b.amount; }

}  // namespace kvx
