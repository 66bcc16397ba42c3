// Finding a topic by the text of a link or a caller's topic name, case ignored: the first
// header whose name begins with the text, failing that the first whose name contains it or
// is contained in it. The header on screen is never chosen, so a link to the page one is
// reading leads elsewhere; the page is the last page header met before the one found.
#pragma once
#include <string_view>

#include "help/help_file.h"

namespace kvx {

struct TopicPlace {
  int page = -1;   // index of the page header; -1 when nothing was found
  int topic = -1;  // index of the header found
  bool Found() const { return topic >= 0; }
};

// shown: the index of the header on screen, or -1.
TopicPlace FindTopic(const HelpFile& file, std::string_view text, int shown);

}  // namespace kvx
