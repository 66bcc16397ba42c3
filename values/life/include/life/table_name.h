// Life-table names: the base name of a NAME.ACT file in the support directory, kept in the
// settings and in saved present value and investment files, typed or chosen in the
// actuarial dialog. Every one becomes part of a path, so only a bare name of up to 8
// characters from the old file-name set is taken: "!", "#", "$", "&", "-", digits, "@"
// to "Z" and "^" to "z". That set holds no separator and no dot.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings_record.h"

namespace kvx {

inline constexpr std::size_t kTableNameLength = 8;
inline constexpr std::string_view kPersonTableDefault = "MALE";
inline constexpr std::string_view kSpouseTableDefault = "FEMALE";
// The short tone that tells a stored name was replaced by its default.
inline constexpr int kBadTableNameHz = 264;
inline constexpr int kBadTableNameMs = 40;

bool IsLifeTableName(std::string_view name);

// A stored name that is not a table name becomes builtIn; true when it was replaced (the
// screen then sounds the short tone).
bool RepairTableName(NameString& name, std::string_view builtIn);

// The name that goes with a choice: choosing MALE for one person gives FEMALE for the
// other and the reverse; other names give none (empty).
std::string PartnerTableName(std::string_view chosen);

}  // namespace kvx
