/*
 * Finds the header a text names, in two passes over the headers in file order: first a name that
 * begins with the text, then one that contains it or is contained in it.
 */
#include "help/find_topic.h"

#include <string>

#include "text/text_format.h"

namespace kvx {
namespace {

template <typename Match>
TopicPlace Search(const HelpFile& file, int shown, Match match) {
  int page = -1;
  for (int i = 0; i < static_cast<int>(file.headers.size()); ++i) {
    const HelpHeader& h = file.headers[static_cast<size_t>(i)];
    // The page is noted before the match, so a page header that is passed over still counts as the
    // page of the topics below it.
    if (h.IsPage()) page = i;
    if (i != shown && match(h.Bare())) return {page, i};
  }
  return {};
}

}  // namespace

TopicPlace FindTopic(const HelpFile& file, std::string_view text, int shown) {
  const std::string t = UpperCase(text);
  if (t.empty()) return {};
  TopicPlace p = Search(file, shown, [&](std::string_view name) { return name.rfind(t, 0) == 0; });
  if (p.Found()) return p;
  return Search(file, shown, [&](std::string_view name) {
    // An empty name would be found inside every text.
    return !name.empty() && (name.find(t) != std::string_view::npos || t.find(name) != std::string::npos);
  });
}

}  // namespace kvx
