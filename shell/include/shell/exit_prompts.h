// Leaving the program. Quitting must never lose work: after " Exit to DOS (Y/N) ? " each
// screen with changes since its last save is shown in turn and asked " Save screen (Y/N) ? ";
// the program quits only when every one of them was saved or the user answered N. A save
// that fails, or Esc at any question, cancels the quit and brings back the screen the
// question was asked on.
#pragma once

namespace kvx {

enum class SaveAnswer { kSaved, kDeclined, kCancelled };

// " Save screen (Y/N) ? " (default Yes) for the screen shown, on row `row` of an open
// prompt; Y runs the save hook.
SaveAnswer SaveScreenPrompt(int screen, int row);

// The exit question of Ctrl-Q, Ctrl-X, Alt-Q, Alt-X. True when the program is to quit.
// In pop-up mode the exit question is not asked, but unsaved screens still are.
bool ExitPrompt();
// " Remove from memory (Y/N) ? " (pop-up mode). `fromStartScreen` is the start screen's
// "XXX" case. True when the program is to quit and unload.
bool UnloadPrompt(bool fromStartScreen);

}  // namespace kvx
