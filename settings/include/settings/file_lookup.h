// File names as Kalvix gives them are upper case (SETTINGS.%, MALE.ACT); users on Linux may
// well create them in lower case. Lookups therefore ignore ASCII case, while files the
// program creates anew get the name exactly as it gives it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvx {

// The name of the entry of dir (empty: the current directory) equal to name without regard
// to case. An exact match wins; among several others the smallest name, so the choice does
// not depend on the directory order.
std::optional<std::string> FindNameIgnoringCase(std::string_view dir, std::string_view name);

// a and b equal when ASCII case is ignored.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// dir joined with name; dir is used as given when it already ends in '/'.
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace kvx
