/*
 * Holds the two hook tables, built on first use and shared by all callers.
 */
#include "shell/feature_hooks.h"

#include "fincore/reporter.h"

namespace kvx {

FeatureHooks& TheFeatureHooks() {
  static FeatureHooks hooks;
  return hooks;
}

CellOps& TheCellOps() {
  static CellOps ops;
  return ops;
}

void ReportFeatureMissing() { CurrentReporter().Message(kFeatureMissingText); }

}  // namespace kvx
