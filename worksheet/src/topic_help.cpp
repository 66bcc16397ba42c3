/*
 * Forwards help requests to one process-wide hook; until a non-null hook is set, a request does
 * nothing.
 */
#include "worksheet/topic_help.h"

namespace kvx {
namespace {

TopicHelpHook& Hook() {
  static TopicHelpHook hook = nullptr;
  return hook;
}

}  // namespace

void SetTopicHelpHook(TopicHelpHook hook) { Hook() = hook; }

void ShowTopicHelp(std::string_view topic, HelpWindow window) {
  if (Hook() != nullptr) Hook()(topic, window);
}

}  // namespace kvx
