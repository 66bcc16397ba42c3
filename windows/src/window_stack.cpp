/*
 * Keeps a stack of windows, each opened over a saved image of the screen. Opening saves the image,
 * cursor, text window and hook position under the current level and steps up; closing steps down
 * and puts them back. An image goes to a memory buffer if the budget allows, otherwise to a swap
 * file. Opens beyond the limit are only counted, so that their closes leave the real levels alone.
 */
#include "windows/window_stack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/console.h"
#include "windows/memory_budget.h"
#include "windows/message_line.h"
#include "windows/swap_file.h"

namespace kvx {

namespace {

// What a level keeps of the moment it was opened, to give it back on closing.
struct LevelRecord {
  WindowRect rect;        // the corners it was opened with
  WindowRect textWindow;  // the text window in force just before the next level opened
  int cursorRow = 1, cursorCol = 1;
  CursorShape shape = CursorShape::kUnderline;
  int position = 0;
};

// The image saved under a level: a kept buffer, or a swap file while the level above is open.
struct ImageStore {
  std::unique_ptr<ScreenImage> buffer;
  std::string swapPath;
};

// images[n] holds the screen as it was when level n + 1 opened. The top level has no window above
// it, so images needs one entry less than levels.
struct Stack {
  int level = 0;
  // Opens turned down and not yet closed. While it is above zero further opens are refused too,
  // which keeps opens and closes paired like brackets.
  int refused = 0;
  std::array<LevelRecord, kMaxWindowLevel + 1> levels;
  std::array<ImageStore, kMaxWindowLevel> images;
  WindowPositionHooks hooks;
  WindowFatalHook fatal = nullptr;
};

Stack& S() {
  static Stack s;
  return s;
}

void Fatal(std::string_view text) {
  Console& con = TheConsole();
  con.Buffer().Clear(0x07);
  con.Buffer().PutText(1, 1, text, 0x07);
  con.SetCursor(2, 1);
  con.Flush();
  // A hook may return, so callers of Fatal still have to leave with false.
  if (S().fatal == nullptr) std::exit(EXIT_FAILURE);
  S().fatal(text);
}

// Saves the screen under the current level into its store; false when nowhere could take it.
bool SaveScreen(int level) {
  ImageStore& store = S().images[static_cast<size_t>(level)];
  ScreenImage image = TheConsole().Buffer().Image();
  // A buffer stays with its level after the window closes and is used again, so its memory is
  // reserved once and released only by ResetWindowStack.
  if (!store.buffer && FreeMemory() >= kScreenImageBytes && ReserveMemory(kScreenImageBytes))
    store.buffer = std::make_unique<ScreenImage>();
  if (store.buffer) {
    *store.buffer = image;
    return true;
  }
  // A swap path is set only when the level has no buffer, which is why a non-empty path is enough
  // to tell where the image is.
  store.swapPath = WriteSwapFile(level, image);
  return !store.swapPath.empty();
}

void PushLevel(const WindowRect& rect) {
  Stack& s = S();
  Console& con = TheConsole();
  LevelRecord& below = s.levels[static_cast<size_t>(s.level)];
  // These go into the record of the level being left, because CloseWindow steps down first and
  // then reads that same record.
  below.textWindow = CurrentWindow();
  below.cursorRow = con.CursorRow();
  below.cursorCol = con.CursorCol();
  below.shape = con.GetCursorShape();
  if (s.hooks.save != nullptr) below.position = s.hooks.save();
  ++s.level;
  s.levels[static_cast<size_t>(s.level)].rect = rect;
}

}  // namespace

bool OpenWindow(int x1, int y1, int x2, int y2) {
  Stack& s = S();
  if (s.refused > 0 || s.level >= kMaxWindowLevel) {
    ++s.refused;
    ShowMessage(kWindowingErrorText);
    return false;
  }
  WindowRect saveOnly = CurrentWindow();
  if (!SaveScreen(s.level)) {
    Fatal("Error writing to disk.  Aborting...");
    return false;
  }
  // An x1 of 0 opens a level that only saves: the screen, text window and cursor stay as they are.
  if (x1 == 0) {
    PushLevel(saveOnly);
    return true;
  }
  WindowRect rect{std::max(x1, 1), std::max(y1, 1), std::min(x2, kScreenCols),
                  std::min(y2, kScreenRows)};
  if (rect.x1 > rect.x2 || rect.y1 > rect.y2) {
    // A rectangle wholly off the screen: the level exists, but there is nothing to clear.
    PushLevel(saveOnly);
    return true;
  }
  PushLevel(rect);
  // ClearWindow fills whatever text window is in force, so the new one has to be set first.
  SetTextWindow(rect);
  ClearWindow();
  return true;
}

bool CloseWindow() {
  Stack& s = S();
  if (s.refused > 0) {
    --s.refused;
    return true;
  }
  if (s.level == 0) {
    ShowMessage(kWindowingErrorText);
    return false;
  }
  --s.level;
  const LevelRecord& rec = s.levels[static_cast<size_t>(s.level)];
  ImageStore& store = s.images[static_cast<size_t>(s.level)];
  // This also moves the cursor to the window's first cell, so the saved cursor can only be set
  // later.
  SetTextWindow(rec.textWindow);
  Console& con = TheConsole();
  if (store.swapPath.empty()) {
    con.Buffer().SetImage(*store.buffer);
  } else {
    ScreenImage image;
    bool ok = ReadSwapFile(store.swapPath, &image);
    // ReadSwapFile has discarded the file even if reading failed; a path left here would be
    // discarded and counted down a second time.
    store.swapPath.clear();
    if (!ok) {
      Fatal("Windowing error - lost screen image.");
      return false;
    }
    con.Buffer().SetImage(image);
  }
  con.SetCursor(rec.cursorRow, rec.cursorCol);
  con.SetCursorShape(rec.shape);
  if (s.hooks.restore != nullptr) s.hooks.restore(rec.position);
  return true;
}

bool ReopenWindow(int level) {
  if (!OpenWindow(0, 0, 0, 0)) return false;
  Stack& s = S();
  // OpenWindow has just raised s.level, so 0 to s.level - 1 are the levels with a saved image. For
  // other numbers the new level stays open over the unchanged screen.
  if (level < 0 || level >= s.level) return true;
  ImageStore& store = s.images[static_cast<size_t>(level)];
  if (store.swapPath.empty()) {
    TheConsole().Buffer().SetImage(*store.buffer);
    return true;
  }
  ScreenImage image;
  // The file is loaded without being discarded, because that level still needs it for its own
  // close.
  if (LoadSwapFile(store.swapPath, &image)) TheConsole().Buffer().SetImage(image);
  return true;
}

void SetWindow(int x1, int y1, int x2, int y2) { SetTextWindow(WindowRect{x1, y1, x2, y2}); }

void RestoreWindow() { SetTextWindow(LevelRect()); }

int WindowLevel() { return S().level; }

WindowRect LevelRect() { return S().levels[static_cast<size_t>(S().level)].rect; }

bool LevelSwapped(int level) {
  if (level < 0 || level >= kMaxWindowLevel) return false;
  return !S().images[static_cast<size_t>(level)].swapPath.empty();
}

void SetWindowPositionHooks(WindowPositionHooks hooks) { S().hooks = hooks; }

void SetWindowFatalHook(WindowFatalHook hook) { S().fatal = hook; }

// Drops all levels without repainting the screen; the hooks stay installed.
void ResetWindowStack() {
  Stack& s = S();
  for (ImageStore& store : s.images) {
    if (store.buffer) {
      store.buffer.reset();
      ReleaseMemory(kScreenImageBytes);
    }
    DiscardSwapFile(store.swapPath);
    store.swapPath.clear();
  }
  s.level = 0;
  s.refused = 0;
  s.levels = {};
  SetTextWindow(WindowRect{});
}

}  // namespace kvx
