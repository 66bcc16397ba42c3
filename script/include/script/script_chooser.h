// The list of calculation scripts (Shift-F1 and the menus): the *.KVX of the support
// directory, then the user's own in the data directory, by their titles; the chosen
// one runs with the worksheet left and entered again around it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kScriptListTitle = "Computations for Q & A style input";
inline constexpr std::string_view kScriptListStatus = "\x18\x19\xF9Move  \x11\xD9\xF9Select";
inline constexpr std::string_view kNoScriptsText = "No script files available.";
inline constexpr int kMaxScriptItems = 21;
inline constexpr size_t kScriptTitleWidth = 68;

struct ListedScript {
  std::string dir;
  std::string name;  // without ".KVX"
  std::string item;  // n + "- " + title
};

// The scripts the list offers, in file-name order: the shipped ones first, then the
// user's own in the data directory.
std::vector<ListedScript> ListScripts(std::string_view supportDir, std::string_view dataDir);

// `screen` is the worksheet in use, or kNoScreen from the start screen (no worksheet is
// then left or entered).
void ChooseScript(ScreenKind screen);

}  // namespace kvx
