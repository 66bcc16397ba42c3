/*
 * Holds the one current reporter, which is never null because a silent one serves until another is
 * installed.
 */
#include "fincore/reporter.h"

namespace kvx {

namespace {
class SilentReporter : public Reporter {
 public:
  void Message(std::string_view) override {}
  YesNo Question(std::string_view) override { return YesNo::kEsc; }
  void Patience() override {}
  void CellError(int, int) override {}
  void BottomLineNotice(std::string_view) override {}
};
SilentReporter g_silent;
Reporter* g_reporter = &g_silent;
}  // namespace

Reporter& CurrentReporter() { return *g_reporter; }

Reporter* InstallReporter(Reporter* reporter) {
  Reporter* old = g_reporter;
  g_reporter = reporter != nullptr ? reporter : &g_silent;
  // The silent default is handed back as null, so passing the result in again restores it.
  return old == &g_silent ? nullptr : old;
}

}  // namespace kvx
