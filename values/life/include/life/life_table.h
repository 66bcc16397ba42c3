// A life table as a calculation holds it: survival from the person's age on "Today", by
// age. Entry 0 is age 0 and entry 1 the age on Today, both with survival 1; the file's
// entries above that age follow, and one more entry, a year after the last one read,
// closes the table. Ages strictly increase from entry 1 on and survival never rises, so a
// lookup is a search and a straight line between two entries.
#pragma once
#include <array>

namespace kvx {

inline constexpr int kLifeTableSlots = 151;

// What the first value of a file says its numbers are.
enum class LifeTableFormat : unsigned char {
  kNone = 0,
  kMortality = 1,   // yearly mortality rates q
  kSurvivors = 2,   // numbers living l
  kExpectancy = 3,  // remaining life expectancies e
};

struct LifeTable {
  int count = 0;  // entries in use, at most kLifeTableSlots
  std::array<double, kLifeTableSlots> age{};
  std::array<double, kLifeTableSlots> survival{};
  LifeTableFormat format = LifeTableFormat::kNone;
};

// The chance of being alive at `age`, given alive at the table's age on Today: 1 up to
// that age, a straight line between the two entries around it (1 when they lie less than
// 1e-5 apart), 0 beyond the last entry and for an empty table.
double SurvivalAtAge(const LifeTable& table, double age);

// The age of the closing entry (0 for an empty table).
double LastAge(const LifeTable& table);

}  // namespace kvx
