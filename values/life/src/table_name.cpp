/*
 * Decides which life table names are acceptable, swaps unacceptable stored ones for a built-in
 * name, and pairs the two built-in tables with each other.
 */
#include "life/table_name.h"

#include "settings/text_check.h"

namespace kvx {

namespace {

bool NameChar(unsigned char c) {
  // The last two ranges also take in '@' and the three characters '^', '_' and '`' that precede
  // 'a'.
  return c == '!' || c == '#' || c == '$' || c == '&' || c == '-' || (c >= '0' && c <= '9') ||
         (c >= '@' && c <= 'Z') || (c >= '^' && c <= 'z');
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsLifeTableName(std::string_view name) {
  if (CheckBareName(name, kTableNameLength) != TextCheck::kOk) return false;
  for (unsigned char c : name)
    if (!NameChar(c)) return false;
  return true;
}

bool RepairTableName(NameString& name, std::string_view builtIn) {
  // The length is checked before the name is viewed, so a damaged length byte never sets the
  // view's size.
  if (name.LengthValid() && IsLifeTableName(name.View())) return false;
  name.Set(builtIn);
  return true;
}

std::string PartnerTableName(std::string_view chosen) {
  if (SameIgnoringCase(chosen, kPersonTableDefault)) return std::string(kSpouseTableDefault);
  if (SameIgnoringCase(chosen, kSpouseTableDefault)) return std::string(kPersonTableDefault);
  return {};
}

}  // namespace kvx
