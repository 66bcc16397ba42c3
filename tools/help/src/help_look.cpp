/*
 * Gives the viewer its attribute bytes for the display in use, in the field order of HelpLook.
 */
#include "help/help_look.h"

namespace kvx {

HelpLook HelpLookFor(DisplayKind display) {
  switch (display) {
    case DisplayKind::kColour: return {0x30, 0x3E, 0x3F, 0x3F, 0x4E};
    case DisplayKind::kMonoAdapter: return {0x07, 0x0F, 0x09, 0x01, 0x70};
    case DisplayKind::kColourAsMono: return {0x07, 0x0F, 0x0E, 0x0E, 0x70};
  }
  return {};
}

}  // namespace kvx
