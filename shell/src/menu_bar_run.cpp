/*
 * Runs the menus of the bar as one chain: RunMenuChoosing handles one open menu, and its result
 * either names the next menu to open or ends the loop with a key code for the caller.
 */
#include "shell/menu_bar_run.h"

#include "console/console.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/header_file.h"
#include "shell/menu_records.h"
#include "shell/run_menu.h"
#include "windows/menu_bar.h"

namespace kvx {

KeyCode RunMenuBar(int index) {
  if (index == 255) index = MenuUnderPointer(TheConsole().MouseCol());
  if (index < 0 || index >= kBarMenus) return kMenuNothing;
  MouseMotionScope motion;  // kept on while the user goes from one menu to the next
  for (;;) {
    const MenuRun run = RunMenuChoosing(index, TheCursor().screen);
    if (run.switchTo >= 0) {
      index = run.switchTo;
    } else if (run.code == kMenuLeft) {
      // Adding kBarMenus first keeps the remainder from going negative: from menu 0 the result is
      // kBarMenus - 1, the last title.
      index = (index + kBarMenus - 1) % kBarMenus;
    } else if (run.code == kMenuRight) {
      index = (index + 1) % kBarMenus;
    } else {
      return run.code;
    }
  }
}

void WireMenus() {
  ResetMenus();
  FeatureHooks& hooks = TheFeatureHooks();
  hooks.runMenuBar = &RunMenuBar;
  if (hooks.chooseHeader == nullptr) hooks.chooseHeader = &ChooseHeaderFile;
}

}  // namespace kvx
