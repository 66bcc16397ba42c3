#include "shell/batch_commands.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "amortization/amz_table.h"
#include "arbitrary/rbt_table.h"
#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "files/file_places.h"
#include "files/output_file.h"
#include "files/screen_file.h"
#include "life/life_table_file.h"
#include "listwin/file_listing.h"
#include "present_value/present_value_table.h"
#include "print/line_translation.h"
#include "print/screen_print.h"
#include "script/script_run.h"
#include "settings/file_lookup.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "shell/batch_outputs.h"
#include "shell/cell_ops_wiring.h"
#include "shell/key_loop.h"
#include "shell/screen_registry.h"
#include "shell/support_dir.h"
#include "tables/table_options.h"
#include "tables/table_report.h"
#include "text/io_result.h"
#include "windows/window_stack.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// What the screens say while a batch command runs: messages are kept for standard error,
// questions answered No (a loaded file's own defaults are not taken: the settings in force
// hold), waits end at once.
class BatchReporter : public Reporter {
 public:
  void Message(std::string_view text) override { messages.emplace_back(text); }
  YesNo Question(std::string_view) override { return YesNo::kNo; }
  void Patience() override {}
  void CellError(int, int) override {}
  void BottomLineNotice(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

BatchReporter* g_reporter = nullptr;

KeyCode KeptMessage(std::string_view text) {
  if (g_reporter != nullptr) g_reporter->messages.emplace_back(text);
  return {27, 1};
}

// Standard output gone (a closed pipe, a full disk) ends the run quietly with a failure.
bool g_outputLost = false;

bool WriteOut(std::string_view bytes) {
  while (!bytes.empty() && !g_outputLost) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      g_outputLost = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return !g_outputLost;
}

void Complain(const std::string& file, std::string_view text) {
  std::string line = file.empty() ? "kalvix: " : file + ": ";
  line.append(text);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line += '\n';
  const ssize_t n = ::write(2, line.data(), line.size());
  (void)n;
}

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Extension(const std::string& path) {
  const std::string base = NamePart(path);
  const std::size_t dot = base.rfind('.');
  return dot == std::string::npos ? std::string() : base.substr(dot + 1);
}

std::string Stem(const std::string& path) {
  const std::string base = NamePart(path);
  const std::size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

// A private scratch directory for the tables on their way to standard output or OUT.
class ScratchDir {
 public:
  ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kalvix-batch-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The console of a batch run. For a script, its keys come from standard input: each line is
// typed and ended with Enter (an empty line is an empty answer), the end of input is Esc;
// before each wait the rows the script has written since are printed as lines.
class BatchConsole : public HeadlessConsole {
 public:
  bool fromInput = false;

  InputEvent ReadEvent() override {
    if (fromInput && !EventWaiting()) {
      PrintNewRows();
      std::string line;
      if (!atEnd_ && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        PushText(line);
        PushKey(13, 28);
        typed_.push_back(line);
      } else if (!atEnd_) {
        // The end of the answers: a form is calculated (C) and left (F10); a question
        // then meets Esc.
        atEnd_ = true;
        PushChar('C');
        PushExtended(scan::kF10);
      } else {
        // A script that keeps asking after the end of its input is stopped, not waited on.
        if (++readsAtEnd_ > kMostReadsAtEnd) {
          Complain("", "run: the script kept asking after the end of standard input");
          std::_Exit(kBatchFailed);
        }
      }
    }
    return HeadlessConsole::ReadEvent();
  }

  // A row is printed when it shows something new; a row that only grew (the answer typed
  // after its question, a value written after its label) is not printed again.
  void PrintNewRows() {
    const std::vector<std::string> rows = ScreenLines();
    for (std::size_t r = 0; r < rows.size() && r < printed_.size(); ++r) {
      std::string text = TableTextUtf8(rows[r]);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.empty()) {
        printed_[r].clear();
        continue;
      }
      if (!printed_[r].empty() && text.compare(0, printed_[r].size(), printed_[r]) == 0) {
        std::string added = text.substr(printed_[r].size());
        added.erase(0, added.find_first_not_of(' '));
        const bool answer = added.empty() || std::find(typed_.begin(), typed_.end(), added) != typed_.end();
        printed_[r] = text;
        if (answer) continue;  // the row only shows what was typed into it
      }
      printed_[r] = text;
      WriteOut(text + "\n");
    }
    typed_.clear();
  }

 private:
  static constexpr int kMostReadsAtEnd = 1000;
  bool atEnd_ = false;
  int readsAtEnd_ = 0;
  std::vector<std::string> printed_ = std::vector<std::string>(kScreenRows);
  std::vector<std::string> typed_;  // the answers given since the rows were last printed
};

class BatchRun {
 public:
  BatchRun(const BatchArguments& a, const std::string& programPath) : args_(a), programPath_(programPath) {}

  int Go() {
    ::signal(SIGPIPE, SIG_IGN);
    console_.maxReadsAfterEmpty = static_cast<std::size_t>(-1);
    Console* previousConsole = InstallConsole(&console_);
    g_reporter = &reporter_;
    Reporter* previousReporter = InstallReporter(&reporter_);
    const KeyedMessage previousMessage = InstallKeyedMessage(&KeptMessage);
    SetOutputFlush(false);  // the scratch copies; the real outputs are flushed together
    int status = !SetUp() ? kBatchFailed : args_.verb == BatchVerb::kRun ? Script() : Files();
    SetOutputFlush(true);
    if (g_outputLost) status = kBatchFailed;
    InstallKeyedMessage(previousMessage);
    InstallReporter(previousReporter);
    g_reporter = nullptr;
    InstallConsole(previousConsole);
    return status;
  }

 private:
  // The settings in force (read, never written) and the support directory for the
  // spreadsheet templates and life tables.
  bool SetUp() {
    std::string dir = SettingsPlaceOf(kSettingsFileName);
    if (!args_.settings.empty()) {
      struct stat st;
      if (::stat(args_.settings.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        dir = args_.settings;
      } else {
        dir = args_.settings.find('/') == std::string::npos ? "." : args_.settings.substr(0, args_.settings.rfind('/') + 1);
        if (!SameIgnoringCase(NamePart(args_.settings), kSettingsFileName)) {
          Complain("", "--settings names a SETTINGS.% file or the directory that holds one");
          return false;
        }
      }
    }
    const SettingsFileRead read = ReadSettingsFile(dir);
    if (!args_.settings.empty() && read.result != SettingsLoadResult::kRead) {
      Complain(args_.settings, "cannot read the settings there");
      return false;
    }
    ResetSettingsInForce();
    if (read.result == SettingsLoadResult::kRead) SettingsInForce() = read.record;
    const std::string support = FindSupportDir(SettingsInForce().networkPath.View(), programPath_);
    SetSupportDirectory(support);
    SetLifeTableDirectory(support);
    ResetWindowStack();
    ClearScreenEntries();
    RegisterAllScreens();
    WireCellOps();
    WireAmzTables();
    WireRbtTables();
    WirePresentValueTables();
    return true;
  }

  int Files() {
    const bool many = args_.files.size() > 1;
    const bool toDir = !args_.output.empty() && (many || args_.output.back() == '/');
    if (toDir) {
      struct stat st;
      if (::stat(args_.output.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Complain(args_.output, "is not a directory");
        return kBatchFailed;
      }
    }
    int status = 0;
    for (const std::string& file : args_.files) {
      if (g_outputLost) break;
      std::string out = args_.output;
      if (toDir) {
        if (out.back() != '/') out += '/';
        out += Stem(file) + std::string(args_.verb == BatchVerb::kTable ? BatchTableExtension(args_.kind) : "." + Extension(file));
      }
      if (!OneFile(file, out)) status = kBatchFailed;
    }
    for (const StagedOutputs::Failure& f : outputs_.Commit()) {
      Complain(f.target, f.error);
      status = kBatchFailed;
    }
    return status;
  }

  // The script on the headless console, its answers from standard input; what it wrote
  // to standard output, what it logged to standard error.
  int Script() {
    const std::string& file = args_.files.front();
    console_.fromInput = true;
    const ScriptRunOutcome outcome = RunScriptFile(file);
    console_.PrintNewRows();
    console_.fromInput = false;
    if (!outcome.found) {
      Complain(file, reporter_.messages.empty() ? std::string("cannot be read") : reporter_.messages.front());
      return kBatchFailed;
    }
    for (const std::string& line : outcome.log) Complain("", line);
    return outcome.Succeeded() ? 0 : kBatchFailed;
  }

  // The first message the screens showed for this file, on standard error.
  bool Failed(const std::string& file) {
    if (reporter_.messages.empty()) return false;
    Complain(file, reporter_.messages.front());
    return true;
  }

  bool OneFile(const std::string& file, const std::string& out) {
    reporter_.messages.clear();
    const ScreenKind screen = ScreenOfExtension(Extension(file));
    if (screen == kNoScreen) {
      Complain(file, "is not a saved worksheet (NAME.AMZ, .RBT, .PVL, .CHR, .MTG, .INV)");
      return false;
    }
    ResetCellStore();
    ResetLayout();
    ResetWorksheetFlags();
    ResetCalcFlags();
    TheTableOptions() = TableOptions{};
    SetDrawnScreen(screen);
    EnterScreen(screen);
    if (!LoadScreenFile(file, 0, screen, FileUse::kBackup)) {
      if (!Failed(file)) Complain(file, "cannot be loaded");
      return false;
    }
    PaintScreen(screen, VariantOn(screen));
    BeginScreen(screen);
    BeginKeyCommand();
    SetWorksheetFlag(kFlagCalcRequested);
    // Asked for on the command line, the calculation is the user's own calculate key: it
    // says what it cannot find.
    SetCalculateKeyPressed(true);
    SendScreenCommand(screen, kScreenCalculate);
    SetCalculateKeyPressed(false);
    ClearWorksheetFlag(kFlagCalcRequested);
    if (Failed(file)) return false;
    if (CalcStopped()) {
      Complain(file, "the calculation stopped");
      return false;
    }
    return args_.verb == BatchVerb::kCalc ? Solved(file, out, screen) : Table(file, out, screen);
  }

  // The solved worksheet: saved to OUT, or its lines as text.
  bool Solved(const std::string& file, const std::string& out, ScreenKind screen) {
    if (!out.empty()) {
      if (ScreenOfExtension(Extension(out)) != screen) {
        Complain(out, "needs the extension of the worksheet's screen");
        return false;
      }
      return SaveScreenFile(out, FileUse::kBackup) && !Failed(file);
    }
    PaintScreen(screen, VariantOn(screen));
    std::string text;
    for (const std::string& row : WorksheetRows()) {
      std::string line = TranslateLine(row, TextForm::kUtf8, true, false);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + "\n";
    }
    return WriteOut(text);
  }

  bool Table(const std::string& file, const std::string& out, ScreenKind screen) {
    if (scratch_.Path().empty()) {
      Complain(file, "no room for a scratch file");
      return false;
    }
    const std::string made = scratch_.Path() + "TABLE" + std::string(BatchTableExtension(args_.kind));
    std::error_code ec;
    std::filesystem::remove(made, ec);
    TableOptions& o = TheTableOptions();
    o.forced = ForcedDestination::kNoDialog;
    o.summary = args_.summary;
    o.month = args_.month;
    o.kind = args_.kind;
    o.path = made;
    BeginKeyCommand();
    SendScreenCommand(screen, kScreenTable);
    if (Failed(file)) return false;
    const std::optional<std::string> bytes = ReadAll(made);
    if (!bytes || o.cancelled) {
      Complain(file, "no table was made");
      return false;
    }
    if (out.empty()) {
      if (args_.kind != kToTextFile && args_.kind != kToCsvFile) {
        Complain(file, "a binary table needs -o OUT");
        return false;
      }
      return WriteOut(*bytes);
    }
    std::string error;
    if (!outputs_.Add(out, *bytes, error)) {
      Complain(out, error);
      return false;
    }
    return true;
  }

  const BatchArguments& args_;
  std::string programPath_;
  BatchConsole console_;
  BatchReporter reporter_;
  ScratchDir scratch_;
  StagedOutputs outputs_;
};

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, const std::string& programPath) {
  const BatchArguments a = ParseBatchArguments(args);
  if (a.verb == BatchVerb::kHelp) return WriteOut(BatchHelpText()) ? 0 : kBatchFailed;
  if (!a.error.empty()) {
    Complain("", a.error + " (kalvix --help lists the commands)");
    return kBatchBadWords;
  }
  return BatchRun(a, programPath).Go();
}

}  // namespace kvx
