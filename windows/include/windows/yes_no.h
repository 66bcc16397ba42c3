// Yes/no answers: a question on the message line that repeats until Y, N or Esc, and the
// reading of a Y/N key at the cursor of a prompt box.
#pragma once
#include <string_view>

#include "fincore/reporter.h"

namespace kvx {

// Shows the question on the message line until the key is Y, N or Esc.
YesNo AskYesNoKey(std::string_view text);
// True for Y.
bool AskYesNo(std::string_view text);

// Reads keys (typed-ahead ones discarded) until Enter (the default), Esc, Y or N in either
// case. The answer Y or N is written at the cursor in the text attribute and the cursor
// moves on; Esc is not written. The right button counts as Esc; a left click takes the
// character under the pointer when it is Y or N and counts as Enter otherwise.
YesNo ReadYesNoKey(bool defaultYes);
// The same, as true for Y, false for N and Esc.
bool ReadYesNoBool(bool defaultYes);

}  // namespace kvx
