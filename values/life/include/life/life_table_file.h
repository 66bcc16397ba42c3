// A life table read from its file, NAME.ACT in the support directory (found without
// regard to case). Failures are shown through the calculation-error channel, so the
// calculation that asked for the table ends with one message.
#pragma once
#include <string>
#include <string_view>

#include "life/life_table.h"

namespace kvx {

// A file larger than this is read only this far: no table of 151 entries comes near it.
inline constexpr std::size_t kLifeTableFileLimit = 1 << 20;

// The path shown in the messages: the directory joined with the name and ".ACT".
std::string LifeTablePath(std::string_view dir, std::string_view name);

// Reads dir + name + ".ACT" for a person of currentAge (years on Today). True on success;
// otherwise the table is empty and the message was reported: "Cannot locate file " + the
// quoted path + "." for a missing file or a name that is not a bare table name, "No data
// in actuarial file " + the quoted path + "." for a read failure, and the reader's own.
bool LoadLifeTable(std::string_view dir, std::string_view name, double currentAge, LifeTable& table);

// The directory life tables are read from: the shell sets it to the support directory.
const std::string& LifeTableDirectory();
void SetLifeTableDirectory(std::string_view dir);

}  // namespace kvx
