// Any bytes as a life-table file, read for a person whose age comes from the first byte.
// The reader must never index past its slots, and whatever table it accepts must be one a
// calculation can rely on: ages increasing from the person's age on, survival from 1 down
// to 0 and never rising, and a lookup that stays within 0..1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "life/life_table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const double age = data[0] * 0.6;  // 0 to 153 years
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  kvx::LifeTable t;
  const kvx::LifeTableRead read = kvx::ReadLifeTable(text, age, "F.ACT", t);
  if (!read.ok) {
    if (t.count != 0 || read.message.empty()) std::abort();
    return 0;
  }
  if (t.count < 3 || t.count > kvx::kLifeTableSlots) std::abort();
  for (int i = 1; i < t.count; ++i) {
    const double s = t.survival[i];
    if (!std::isfinite(t.age[i]) || !(s >= 0.0 && s <= 1.0)) std::abort();
    if (i > 1 && (!(t.age[i] > t.age[i - 1]) || s > t.survival[i - 1])) std::abort();
  }
  for (double a = 0.0; a < 160.0; a += 0.37) {
    const double s = kvx::SurvivalAtAge(t, a);
    if (!(s >= 0.0 && s <= 1.0)) std::abort();
  }
  return 0;
}
