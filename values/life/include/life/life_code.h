// The life code of a payment line: on whose survival or death the payment depends. One
// byte per line of the present value and investment screens, shown as one letter of
// "NLD12EB" in code order.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace kvx {

enum class LifeCode : uint8_t {
  kNotContingent = 0,   // "N"
  kLiving = 1,          // "L": the person alive
  kDead = 2,            // "D": the person dead
  kSurvivesSpouse = 3,  // "1": the person alive, the spouse dead
  kSpouseSurvives = 4,  // "2": the spouse alive, the person dead
  kEither = 5,          // "E": at least one of them alive
  kBoth = 6,            // "B": both alive
};

inline constexpr std::string_view kLifeCodeLetters = "NLD12EB";
inline constexpr int kLifeCodeCount = 7;
static_assert(kLifeCodeLetters.size() == kLifeCodeCount);

// The letter of a code byte; a byte out of range shows as "N", as it weighs.
char LifeCodeLetter(uint8_t code);
// The code of a typed letter (either case); none for any other key.
std::optional<LifeCode> LifeCodeFromLetter(char letter);
// A stored byte as a code: out of range counts as not contingent.
LifeCode LifeCodeFromByte(uint8_t code);

// The codes that need the spouse's date of birth and table: "1", "2", "E" and "B".
bool NeedsSpouse(LifeCode code);

}  // namespace kvx
