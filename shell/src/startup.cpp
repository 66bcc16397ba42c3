#include "shell/startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "fincore/reporter.h"
#include "shell/command_line.h"
#include "shell/key_loop.h"
#include "settings/settings_place.h"
#include "shell/support_dir.h"
#include "windows/attributes.h"
#include "windows/edit_line.h"
#include "text/io_result.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"
#include "windows/text_window.h"
#include "text/validate_path.h"
#include "worksheet/settings_save_report.h"

namespace kvx {
namespace {

constexpr int kTypedPathLength = 40;
constexpr size_t kLowMemory = 16384;
constexpr uint8_t kConsoleAttr = 0x07;
constexpr uint8_t kDisplayColour = 1, kDisplayBlackWhite = 2;

// A path typed by the user ("=" on the command line or at the prompt) as a support
// directory. Only reading is needed from it, so a directory that holds the support files is
// taken as it is, read-only or not; anything else goes through the usual path check, which
// says when the path is not valid. It serves this run, so it may be longer than a setting
// holds (it is then not recorded in SETTINGS.%).
std::string CheckedSupportPath(std::string_view typed) {
  std::string path = Trim(typed);
  path = path.substr(0, path.find(' '));
  if (CheckPathText(path, kMaxCommandPath) == TextCheck::kOk && HoldsSupportFiles(path)) return FullDirectory(path);
  const PathCheck check = ValidatePath(typed, PathUse::kThisRun);
  return check.ok ? check.path : std::string();
}

void ConsoleLine(int row, std::string_view text) {
  TheConsole().Buffer().PutText(row, 1, text, kConsoleAttr);
}

// The console lines, then one chance to type the directory.
std::string AskForSupportPath(std::string_view given) {
  Console& con = TheConsole();
  con.Buffer().Clear(kConsoleAttr);
  ConsoleLine(1, "Network path \"" + std::string(given) + "\" not found.");
  ConsoleLine(2, "  (This should be the directory on SERVER drive where HELP.%, EXAMPLES.%, and ");
  ConsoleLine(3, "   other support files are located.)");
  constexpr std::string_view kAsk = "Please tell me where these files are: ";
  ConsoleLine(4, kAsk);
  SetTextWindow(WindowRect{});
  SetTextAttr(kConsoleAttr);
  GotoXY(static_cast<int>(kAsk.size()) + 1, 4);
  con.SetCursorShape(CursorShape::kUnderline);
  std::string typed = EditLine("", kTypedPathLength, "", false).text;
  if (typed.empty()) return {};
  if (typed.back() != '/') typed += '/';
  return typed;
}

constexpr std::string_view kAppendPathText =
    "Append correct path to command line, immediately preceded by \"=\", and try again.";

std::string g_deferredError;

void PrintDeferredError() {
  if (!g_deferredError.empty()) std::fputs(g_deferredError.c_str(), stderr);
}

// On the terminal the console lines vanish with the program's screen, so they are written
// to standard error too: at once when that is not the terminal, else at exit, after the
// terminal is back to its own screen.
void ReportOnStandardError(const std::string& lines) {
  if (!::isatty(STDERR_FILENO)) {
    std::fputs(lines.c_str(), stderr);
    return;
  }
  if (g_deferredError.empty()) std::atexit(&PrintDeferredError);
  g_deferredError = lines;
}

void SupportMissing(StartUpResult& result) {
  ConsoleLine(6, kSupportMissingText);
  ConsoleLine(7, kAppendPathText);
  TheConsole().Flush();
  ReportOnStandardError("kalvix: " + std::string(kSupportMissingText) + "\n" + std::string(kAppendPathText) + "\n");
  result.exitRequested = true;
  result.exitStatus = kSupportMissingStatus;
}

void ApplyPopUpLetter(StartUpResult& result, char letter) {
  const uint8_t scan = AltLetter(letter).scan;
  SettingsRecord& record = result.settings.record;
  if (scan == 0 || scan == record.popUpScanCode) return;
  record.popUpScanCode = scan;  // the shift mask stays
  ReportSettingsSave(SaveSettings(result.settings, result.supportDir));
}

// The config folder is made at the start, so that the logs and safety copies kept beside
// SETTINGS.% have their place before the first save writes the file. One that cannot be
// made (a read-only home) leaves the settings as they were read, or the built-in ones: the
// user hears once that they will not be saved, and this run's logs and safety copies go to
// the current directory.
void MakeConfigFolder(SettingsSession& settings) {
  if (!settings.inConfigFolder) return;
  const int err = MakePrivateDirectory(settings.settingsDir);
  if (err == 0) return;
  const std::string told = std::string(kSettingsNotKeptText) + settings.settingsDir + ": " + std::strerror(err) + ".";
  // A path too long for the message row is given whole on standard error as well.
  if (MessageLineText(told).find(told) == std::string::npos) ReportOnStandardError("kalvix: " + told + "\n");
  CurrentReporter().Message(told);
  settings.cannotSave = true;
  settings.settingsDir = FullDirectoryPath(".");
  if (!settings.record.networkPath.Set(settings.settingsDir)) settings.record.networkPath.Set("");
  settings.savedCopy.networkPath = settings.record.networkPath;
}

void ApplyDisplay(uint8_t displayMode, bool forceMono) {
  if (displayMode == kDisplayColour) SetColorDisplay(true);
  if (displayMode == kDisplayBlackWhite) SetColorDisplay(false);
  if (forceMono) SetColorDisplay(false);
}

}  // namespace

StartUpResult StartUpCommandLine(const std::vector<std::string>& args, const std::string& programPath) {
  StartUpResult result;
  const CommandLine cl = ParseCommandLine(args);

  const std::string settingsDir = SettingsPlaceOf(kSettingsFileName);
  const SettingsFileRead read = ReadSettingsFile(settingsDir);
  if (read.result == SettingsLoadResult::kIoError && read.ioCode > 99) ShowIoError(read.ioCode);

  const std::string& given = cl.path;
  std::string support = cl.hasPath ? CheckedSupportPath(given) : std::string();
  if (!support.empty()) {
    // A valid path the user named is the one to use: it is not second-guessed by a search.
    if (!HoldsSupportFiles(support)) support.clear();
  } else {
    support = FindSupportDir(read.record.networkPath.View(), programPath);
  }
  if (support.empty()) {
    const std::string typed = AskForSupportPath(given);
    if (!typed.empty()) support = CheckedSupportPath(typed);
    if (!support.empty() && !HoldsSupportFiles(support)) support.clear();
  }
  if (support.empty()) {
    SupportMissing(result);
    return result;
  }
  result.supportDir = support;

  StartSettingsSession(result.settings, read, settingsDir, result.supportDir);
  MakeConfigFolder(result.settings);
  if (cl.popup && cl.popupLetter != 0) ApplyPopUpLetter(result, cl.popupLetter);
  SettingsInForce() = result.settings.record;
  result.popup = cl.popup;
  TheKeyLoop().popupMode = cl.popup;
  ApplyDisplay(result.settings.record.displayMode, cl.forceMono);

  if (const size_t free = FreeMemory(); free < kLowMemory)
    CurrentReporter().Message("Warning: low memory for workspace (" + std::to_string(free) + " available).");
  return result;
}

}  // namespace kvx
