/*
 * Translates between command words and step codes, tells which codes open a block, and picks a
 * colour for the display in use.
 */
#include "script/script_steps.h"

#include <algorithm>

namespace kvx {

int CommandCode(std::string_view word) {
  // Longer words match by their first characters alone, so the table's keys must differ within
  // that length.
  word = word.substr(0, std::min(word.size(), kCommandKeyLength));
  for (const CommandKey& k : kCommandKeys)
    if (k.key == word) return k.code;
  return -1;
}

std::string_view CommandName(int code) {
  if (code >= 128) return "ASSIGN";
  if (code == kNoStep) return "";
  for (const CommandKey& k : kCommandKeys)
    if (k.code == code) return k.key;
  return "Not a KVX command";
}

bool IsBlockOpener(int code) {
  switch (code) {
    case kFullScreen: case kVarList: case kPainting: case kCalcSpec: case kSpecial:
    case kFor: case kIf: case kWhile: case kIfYesNo: case kWhileYesNo:
      return true;
    default:
      return false;
  }
}

uint8_t ColourChoice::Resolve(DisplayKind look) const {
  // One value serves all displays; two are mono, then colour; three are mono adapter, colour as
  // mono, colour. With 7 14 30 a colour display gets 30.
  switch (count) {
    case 0: return 0;
    case 1: return values[0];
    case 2: return look == DisplayKind::kColour ? values[1] : values[0];
    default:
      switch (look) {
        case DisplayKind::kMonoAdapter: return values[0];
        case DisplayKind::kColourAsMono: return values[1];
        case DisplayKind::kColour: break;
      }
      return values[2];
  }
}

}  // namespace kvx
