// Keys with the mouse as arrow keys, for the settings dialogs: moving the mouse to another
// row or column gives Down, Up, Right or Left (rows compared first) and pauses 80 ms; a
// left click gives Enter and the right button Esc. Without a mouse a key is read.
#pragma once
#include "console/key.h"

namespace kvx {

KeyCode ReadKeyWithMouseArrows();

}  // namespace kvx
