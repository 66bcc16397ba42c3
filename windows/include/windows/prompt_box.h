// A prompt box: a window level for a framed box whose text window then runs from its top
// left corner down to row 25, for the prompt text and the answer.
#pragma once
#include <cstdint>

namespace kvx {

// The box's inside is (x1, y1)-(x2, y2), cleared in the text attribute, with the frame one
// cell outside it. The caller's attributes go through PromptAttr (attributes.h); the text
// attribute is left in force. False when the level was refused.
bool PromptBox(int x1, int y1, int x2, int y2, uint8_t frameAttr, uint8_t textAttr);

}  // namespace kvx
