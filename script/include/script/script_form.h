// A script's fill-in form: numbered fields tied to variables, placed by markers in the
// painted text. The form block (FULL_SCREEN_EDIT ... END) holds at most one of each
// section: VAR_LIST (the field lines), PAINTING (the screen text, kept raw), CALC_SPEC
// (the calculation) and SPECIAL (set-up statements). Positions are set each time the form
// is painted.
#pragma once
#include <array>
#include <cstdint>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr int kMaxFormFields = 128;

enum class FieldDirection : uint8_t { kNone = 0, kOutput = 1, kInput = 3 };

struct FormField {
  bool defined = false;
  ColumnType type = ColumnType::kCurrency;  // 0 integer, 1 real, 2 percent, 3 date
  FieldDirection direction = FieldDirection::kNone;
  int variable = 0;
  int x = 0, y = 0;  // screen column and row
  int width = 0;     // 1..40
  int decimals = 0;  // 0..9
  double low = -1.7E38, high = 1.7E38, defaultValue = -8888.0;  // dates as day numbers
  bool required = true;  // false with OPTIONAL, which nothing consults
};

struct FormRecord {
  int openLine = 0;
  int paintingLine = 0, specialLine = 0, calcSpecLine = 0, endLine = 0;  // 0: absent
  int fieldCount = 0;
  std::array<FormField, kMaxFormFields + 1> fields{};  // by field number 1..128
};

}  // namespace kvx
