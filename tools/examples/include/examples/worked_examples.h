// Worked examples: a worksheet filled with sample figures and a few lines of explanation
// over the screen, read from EXAMPLES.% in the support directory. While one is shown the
// user's own worksheet of that screen waits in B4XMPL + screen code beside the settings
// (written only when it held data), with its unsaved mark, its last file name and the ten
// computational settings remembered; leaving the example puts all of them back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "examples/example_index.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kExamplesFileName = "EXAMPLES.%";
inline constexpr std::string_view kExampleBackupStem = "B4XMPL.";
inline constexpr std::string_view kCannotReadExampleText = "Cannot read example file.";
inline constexpr std::string_view kScreenExamplesTitle = "Examples for this screen";
inline constexpr std::string_view kAllExamplesTitle = "Selection of examples from all screens";
// " ↑↓∙Move  ◄┘∙Select"
inline constexpr std::string_view kExamplesListStatus = " \x18\x19\xF9Move  \x11\xD9\xF9Select";

// " Esc∙Exit example", 55 blanks, "C∙Calc  ": the 80 cells of row 25 during an example.
std::string ExampleStatusText();

// The examples of a list (a screen letter, or X for all screens) offered in the list
// window; the one chosen, or nothing (Esc, or the file's message shown).
std::optional<ExampleEntry> ChooseExample(char list);

// Shows the example on its screen, which the caller has made the current one; cameFrom is
// the screen to go back to (none from the start screen). A second example replaces the
// first and keeps the user's worksheet where it is. False, with its message shown, when it
// could not be shown: the worksheet is then the user's, as it was.
bool StartExample(const ExampleEntry& entry, ScreenKind cameFrom);

// Ends example mode: the example's data go, the user's worksheet, marks, name, variants and
// settings come back. Gives the screen the user came from (none when it was the example's
// own or the start screen). Does nothing outside example mode.
ScreenKind LeaveExample();

bool ExampleRunning();
ScreenKind ExampleScreen();

// The explanation over the screen and the example's status line, drawn again after a
// repaint.
void DrawExampleOverlay();

// The file names, for tests.
std::string ExamplesFilePath();
std::string ExampleBackupPath(ScreenKind screen);

// Forgets example mode without touching the worksheet (tests, between cases).
void ResetExampleMode();

}  // namespace kvx
