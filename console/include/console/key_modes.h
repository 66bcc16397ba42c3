// The keyboard protocols a terminal offers beyond plain bytes: the kitty keyboard protocol
// and xterm's modifyOtherKeys. They are asked for only where the terminal says it knows
// them: at start-up the console asks (kitty's "CSI ? u", xterm's "CSI ? 4 m") and ends the
// questions with a primary device-attributes request, which every terminal answers, so the
// answers are known without waiting out a timeout.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

struct KeyModes {
  bool kitty = false;            // answered "CSI ? flags u"
  bool modifyOtherKeys = false;  // answered "CSI > 4 ; level m"
};

// The questions, in the order their answers come.
inline constexpr std::string_view kKeyModeQuestions = "\033[?u\033[?4m\033[c";

// Reads the answers out of what the terminal sent so far. `pending` keeps an answer cut off
// at its end for the next call; every byte that is no answer goes to `other` (keys typed
// while the program starts). True once the device-attributes answer has arrived.
bool ScanKeyModeAnswers(std::string& pending, KeyModes& modes, std::string& other);

// What switches the offered protocols on, and back off. modifyOtherKeys at level 2, so
// that Shift stays on Ctrl-letters (Shift-Ctrl-R, Shift-Ctrl-S); kitty at level 1.
std::string KeyModesOn(const KeyModes& modes);
std::string KeyModesOff(const KeyModes& modes);

}  // namespace kvx
