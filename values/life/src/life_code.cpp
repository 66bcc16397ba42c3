/*
 * Converts life codes between stored byte, letter and enum; a letter's position in
 * kLifeCodeLetters is the code's number, so the two orders must match.
 */
#include "life/life_code.h"

namespace kvx {

LifeCode LifeCodeFromByte(uint8_t code) {
  return code < kLifeCodeCount ? static_cast<LifeCode>(code) : LifeCode::kNotContingent;
}

char LifeCodeLetter(uint8_t code) {
  return kLifeCodeLetters[static_cast<uint8_t>(LifeCodeFromByte(code))];
}

std::optional<LifeCode> LifeCodeFromLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  const std::size_t at = kLifeCodeLetters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<LifeCode>(at);
}

// Relies on enum order: the codes that involve the spouse must stay last.
bool NeedsSpouse(LifeCode code) { return code >= LifeCode::kSurvivesSpouse; }

}  // namespace kvx
