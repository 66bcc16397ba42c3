/*
 * Picks a terminal's answers about key protocols out of the bytes it sends, and builds the strings
 * that switch those protocols on and off. The scan is repeated with the same arguments as bytes
 * arrive, until it returns true; the modes it has set then choose the strings.
 */
#include "console/key_modes.h"

#include <cctype>

namespace kvx {

namespace {

bool IsParameter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ';'; }

}  // namespace

bool ScanKeyModeAnswers(std::string& pending, KeyModes& modes, std::string& other) {
  bool done = false;
  std::size_t i = 0;
  while (i < pending.size()) {
    if (pending[i] != '\033') {
      other += pending[i++];
      continue;
    }
    // ESC [ then ? or >, parameters, a final byte.
    if (i + 1 >= pending.size()) break;  // cut off: wait for the rest
    if (pending[i + 1] != '[') {
      // Only the Esc is passed on, so in Esc Esc [ ? 1 u the second Esc still starts an answer.
      other += pending[i++];
      continue;
    }
    if (i + 2 >= pending.size()) break;
    const char marker = pending[i + 2];
    if (marker != '?' && marker != '>') {
      other += pending[i++];
      continue;
    }
    std::size_t j = i + 3;
    while (j < pending.size() && IsParameter(pending[j])) ++j;
    // i still stands at the Esc, so the erase below keeps the whole partial sequence for the next
    // call.
    if (j >= pending.size()) break;
    const char final = pending[j];
    const std::string_view params(pending.data() + i + 3, j - (i + 3));
    if (marker == '?' && final == 'u') {
      modes.kitty = true;
    } else if (marker == '>' && final == 'm' && params.substr(0, 2) == "4;") {
      modes.modifyOtherKeys = true;
    } else if (marker == '?' && final == 'c') {
      // This answer ends the scan even when neither protocol was reported.
      done = true;
    } else {
      other.append(pending, i, j + 1 - i);  // not an answer of ours
    }
    i = j + 1;
    if (done) break;
  }
  pending.erase(0, i);
  if (done) {
    other += pending;  // what follows the last answer is the user's
    pending.clear();
  }
  return done;
}

std::string KeyModesOn(const KeyModes& modes) {
  std::string s;
  if (modes.modifyOtherKeys) s += "\033[>4;2m";
  if (modes.kitty) s += "\033[>1u";
  return s;
}

std::string KeyModesOff(const KeyModes& modes) {
  std::string s;
  // Pops the flags that KeyModesOn pushed.
  if (modes.kitty) s += "\033[<u";
  if (modes.modifyOtherKeys) s += "\033[>4m";
  return s;
}

}  // namespace kvx
