// The window stack: levels 0 to 11, level 0 being the whole screen. Opening a level saves
// the whole screen under it (4000 bytes), closing it puts that screen back exactly, with
// the cursor and the worksheet position of the moment it was opened. A level's image store
// is a memory buffer taken from the memory budget on first use and kept; when the budget
// cannot spare one, a swap file (swap_file.h) holds the image while the level is open.
// Levels nest strictly; a twelfth level above level 0 is refused.
#pragma once
#include <string_view>

#include "windows/text_window.h"

namespace kvx {

inline constexpr int kMaxWindowLevel = 11;

// Pushes a level whose text window is the rectangle, cleared in the text attribute. With
// x1 = 0 only the screen is saved and the text window stays as it is. False when the level
// was refused (the twelfth level, shown as the windowing error on the message line) or the
// screen could not be saved anywhere (the fatal stop); the screen is then unchanged
// (refused) or cleared (fatal). A refused open still counts for nesting: the matching
// CloseWindow only undoes the refusal.
bool OpenWindow(int x1, int y1, int x2, int y2);

// Pops a level: the screen, the text window of the level below, the cursor and the
// worksheet position come back. At level 0 it shows "Windowing error - please notify
// Corvanta. " and does nothing else. False when the screen image was lost.
bool CloseWindow();

// Saves the current screen as a new level (its text window unchanged) and shows again the
// image saved under the given level. False when nothing was opened.
bool ReopenWindow(int level);

// Changes the current level's text window (SetWindow) or puts back the one it was opened
// with (RestoreWindow).
void SetWindow(int x1, int y1, int x2, int y2);
void RestoreWindow();

int WindowLevel();
// The corners the current level was opened with.
WindowRect LevelRect();
// True when the image under the given level lives in a swap file now.
bool LevelSwapped(int level);

// The worksheet position kept per level is owned by the cell layer: it hands over a getter
// and a setter at start-up. Without them no position is kept.
struct WindowPositionHooks {
  int (*save)() = nullptr;
  void (*restore)(int position) = nullptr;
};
void SetWindowPositionHooks(WindowPositionHooks hooks);

// What happens when the program cannot go on (no memory and no swap file when opening,
// an unreadable swap file when closing): the screen has been cleared and the text written
// at the top left; the hook then ends the program in its own orderly way. Without a hook
// the process exits with a failure status. A hook that returns lets the call fail instead.
using WindowFatalHook = void (*)(std::string_view text);
void SetWindowFatalHook(WindowFatalHook hook);

// Closes every level without restoring and gives back the memory and swap files: the shell
// at exit, and tests between cases.
void ResetWindowStack();

}  // namespace kvx
