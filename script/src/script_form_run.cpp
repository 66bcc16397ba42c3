#include "script/script_form_run.h"

#include "fincore/reporter.h"

namespace kvx {

void RunFormStep(ScriptRunState& run, const ScriptStep& step, int& pc) {
  (void)run;
  CurrentReporter().Message("This command is not available yet.");
  pc = step.link > 0 ? step.link : run.Last();
}

}  // namespace kvx
