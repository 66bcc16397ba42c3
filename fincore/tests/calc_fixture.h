// A test fixture that records everything a calculation shows and starts with clear flags.
#pragma once
#include <gtest/gtest.h>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"

namespace kvx {

class CalcTest : public ::testing::Test {
 protected:
  CalcTest() : scope_(&reporter) { ResetCalcFlags(); }
  ~CalcTest() override { ResetCalcFlags(); }

  RecordingReporter reporter;

 private:
  ScopedReporter scope_;
};

}  // namespace kvx
