// The user's worksheets while a script runs. Each screen a CALC, KV_SCREEN or KV_CLEAR
// names is put aside once per run, before the script touches it: saved to B4SCRPT.<code>
// in the settings directory, switched out of its variant and cleared. At the end of the
// run each comes back exactly as it was, unsaved mark included, and its file is deleted;
// a named screen that was empty is emptied again. A safety copy left by a run that never
// ended is never overwritten: the run then stops and says where it is.
#pragma once
#include <array>
#include <string>

#include "script/script_parser.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kScriptBackupMark = "B4SCRPT.";

// The path of a screen's safety copy.
std::string ScriptBackupPath(ScreenKind screen);

class WorksheetAside : public ScriptParseHooks {
 public:
  bool PutAside(ScreenKind screen) override;
  // True when a put-aside failed: the run must execute nothing.
  bool Failed() const { return failed_; }
  bool Named(ScreenKind screen) const { return named_[screen]; }
  bool Saved(ScreenKind screen) const { return saved_[screen]; }
  // Everything back; false when a worksheet could not be loaded back (its file stays).
  bool PutBack();

 private:
  std::array<bool, kScreenKinds + 1> named_{}, saved_{}, unsavedBefore_{}, untouched_{};
  bool failed_ = false;
};

}  // namespace kvx
