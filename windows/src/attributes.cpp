/*
 * Keeps one process-wide colour flag and uses it to pick the colour or mono value of an attribute.
 */
#include "windows/attributes.h"

namespace kvx {

namespace {
bool g_color = true;
}

bool ColorDisplay() { return g_color; }
void SetColorDisplay(bool color) { g_color = color; }

uint8_t Pick(AttrPair pair) { return g_color ? pair.colour : pair.mono; }

uint8_t PromptAttr(uint8_t callerAttr) {
  if (!g_color) return 0x70;
  return callerAttr == 14 ? 0x30 : callerAttr;
}

}  // namespace kvx
