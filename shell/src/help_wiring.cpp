/*
 * Connects the help window to the worksheet, the dialogs and the actuarial dialog. Worksheet help
 * picks a topic from the cursor's column when none is given, and goes on to the examples if F1 or
 * Alt-F1 closed the window.
 */
#include "shell/help_wiring.h"

#include <string_view>

#include "help/context_topic.h"
#include "help/open_help.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "life/actuarial_dialog.h"
#include "worksheet/catalogue.h"
#include "worksheet/topic_help.h"

namespace kvx {
namespace {

// The start screen's own topic: no screen is open under it, so no examples are offered.
constexpr std::string_view kStartTopic = "Getting started";

void WorksheetHelp(std::string_view topic) {
  const ScreenKind screen = topic == kStartTopic ? kNoScreen : TheCursor().screen;
  const std::string_view shown =
      topic.empty() ? ContextTopic(TheCursor().column, screen == kPVL && VariantOn(kPVL)) : topic;
  const KeyCode closedBy = OpenHelp(shown, HelpWindow::kStandard);
  const bool offerExamples = closedBy == KeyCode{0, scan::kF1} || closedBy == KeyCode{0, scan::kAltF1};
  // Without a screen there is nothing to show examples for, so the closing key is ignored.
  if (!offerExamples || screen == kNoScreen) return;
  if (TheFeatureHooks().examples != nullptr) TheFeatureHooks().examples(static_cast<int>(screen));
  else ReportFeatureMissing();
}

void DialogHelp(std::string_view topic, HelpWindow window) { OpenHelp(topic, window); }

}  // namespace

void WireHelp() {
  // A worksheet help hook that is already set stays; the two dialog hooks below are replaced each
  // time.
  if (TheFeatureHooks().help == nullptr) TheFeatureHooks().help = &WorksheetHelp;
  SetTopicHelpHook(&DialogHelp);
  TheActuarialDialogHooks().help = [](const char* topic) { ShowTopicHelp(topic); };
}

}  // namespace kvx
