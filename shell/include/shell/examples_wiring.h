// Connects the worked examples to the key loop (Alt-F1, the Help menu, F1 in context help),
// the start screen and the screen loop. An example of another screen than the one shown is
// kept waiting while the loop switches to its screen, and shown once that screen has been
// entered and painted; leaving it goes back to the screen the user came from.
#pragma once

namespace kvx {

void WireExamples();

// For the screen loop: the screen of the example waiting to be shown (0 for none), and the
// step after a screen was entered and painted, which shows it.
int WaitingExampleScreen();
void ShowWaitingExample(int screen);

}  // namespace kvx
