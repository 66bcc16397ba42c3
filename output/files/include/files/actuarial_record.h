// The actuarial inputs that the present value and investment screens keep beside their
// lines and that their data-screen files carry after the lines. The file layer moves them
// as one opaque record of the stated size; what the fields mean belongs to the life
// contingencies. In file order:
//   0..5   two dates (the person's and the spouse's dates of birth), 3 bytes each
//   6..8   a date (the date survival is counted from)
//   9..14  a 6-byte real (the payable-on-death amount)
//   15..17 a date (the payable-on-death limit) - absent from the oldest files
// followed in the file by the two life-table names, which live in the settings record.
#pragma once
#include <array>
#include <cstdint>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr int kActuarialHeadBytes = 15;  // always present in a file
inline constexpr int kActuarialTailBytes = 3;   // present when the names follow
inline constexpr int kActuarialBytes = kActuarialHeadBytes + kActuarialTailBytes;

struct ActuarialRecord {
  std::array<uint8_t, kActuarialBytes> bytes{};
  friend bool operator==(const ActuarialRecord&, const ActuarialRecord&) = default;
};

// Every date empty (month byte 168) and the amount 0: what a screen holds before the user
// has given any actuarial input.
ActuarialRecord EmptyActuarialRecord();

// True for the two screens whose files carry the record.
bool CarriesActuarialRecord(ScreenKind screen);

// The record of PVL or INV; any other screen gets a scratch record nobody reads.
ActuarialRecord& ActuarialInputs(ScreenKind screen);
// Both records back to empty (the start of a run and tests).
void ResetActuarialInputs();

}  // namespace kvx
