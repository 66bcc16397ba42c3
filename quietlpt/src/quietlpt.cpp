/*
 * Connects the quietlpt session to the real terminal. RunQuietLpt answers the standard options
 * first; without one it puts standard input into raw mode and runs the session on a TerminalIo.
 * That object turns the results of poll and read into keys through its KeyDecoder, whose state
 * lasts from one ReadKey to the next. The RawTerminal is a local that outlives the session, so the
 * old mode returns on the way out.
 */
#include "quietlpt/quietlpt.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "quietlpt/key_decoder.h"
#include "quietlpt/quietlpt_session.h"
#include "quietlpt/raw_terminal.h"
#include "settings/standard_options.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"

namespace kvx {

namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int kSequenceGapMs = 50;

class TerminalIo : public QuietLptIo {
 public:
  int ReadKey() override {
    for (;;) {
      // With no ESC pending, -1 lets poll wait without limit. After an ESC it waits 50 ms: silence
      // makes it the Esc key, while a "[" in time opens a sequence to swallow.
      int timeout = decoder_.Pending() ? kSequenceGapMs : -1;
      struct pollfd p = {STDIN_FILENO, POLLIN, 0};
      int ready = ::poll(&p, 1, timeout);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return -1;
      if (ready == 0) {
        if (auto key = decoder_.Timeout()) return *key;
        continue;
      }
      std::uint8_t byte;
      ssize_t n = ::read(STDIN_FILENO, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // The end of input completes a pending lone ESC; after that there are no keys.
        if (auto key = decoder_.Timeout()) return *key;
        return -1;
      }
      if (auto key = decoder_.Feed(byte)) return *key;
    }
  }

  void Write(std::string_view text) override {
    // A write may take just part of the text, so the rest is sent in further rounds; an error ends
    // the output, as Write has no way to report it.
    while (!text.empty()) {
      ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  KeyDecoder decoder_;
};

constexpr std::string_view kUsage =
    "Usage: quietlpt\n"
    "       quietlpt --help | --version\n"
    "\n"
    "Asks whether Kalvix should stop (or start again) checking that the printer is ready\n"
    "before it prints, and on Y changes that one setting in SETTINGS.%: the one in the\n"
    "current directory when there is one, else the one in $XDG_CONFIG_HOME/kalvix/\n"
    "(~/.config/kalvix/).\n"
    "\n"
    "  -h, --help    this text\n"
    "  --version     the version\n"
    "\n"
    "Exit status: 0 when the setting was changed or left as asked, 1 when SETTINGS.% is\n"
    "missing, damaged or could not be written. man quietlpt tells more.\n";

}  // namespace

int RunQuietLpt(int argc, char** argv) {
  const StandardOptionAnswer options =
      AnswerStandardOptions(std::vector<std::string>(argv + 1, argv + argc), "quietlpt", kUsage);
  // Returns before the terminal is touched, so the help text is printed in the normal mode.
  if (options.answered) return WriteStandardOptionAnswer(options);
  RawTerminal raw(STDIN_FILENO);  // not a terminal: keys are read as the bytes that come
  TerminalIo io;
  return RunQuietLptSession(SettingsPlaceOf(kSettingsFileName), io);
}

}  // namespace kvx
