/*
 * Feeds terminal byte strings to the input decoder and checks the key and mouse events that come
 * out. Time is passed in as plain milliseconds to Feed and Next, so the Esc delay is tested
 * without sleeping. Bytes go in through Feed and Next hands out one event per call, returning
 * false when none is ready. The tables cover one sequence at a time, while the later tests cover
 * timing, split or torn input, order, and sequences added at run time.
 */
#include "console/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx {
namespace {

// Every event the bytes give once the Esc delay has passed.
std::vector<InputEvent> DecodeAll(InputDecoder& d, std::string_view bytes) {
  // Fed at 0 and read at 1000, well past the Esc delay, so a lone Esc comes out as a key instead
  // of waiting for more bytes.
  d.Feed(bytes, 0);
  std::vector<InputEvent> out;
  InputEvent e;
  while (d.Next(1000, &e)) out.push_back(e);
  return out;
}

// One byte string and the single key it must give. In xterm sequences the modifier parameter is 1
// plus Shift 1, Alt 2, Ctrl 4, which differs from the shift byte expected here: "\033[120;4u"
// carries 4 - 1 = 3, Shift and Alt, and must come out as 2 + 8 = 10.
struct KeyCase {
  const char* name;
  // A C string, so a key that sends a NUL byte cannot stand in this table. An octal escape ends
  // after three digits, which makes "\0331" Esc followed by '1'.
  const char* bytes;
  int ch, scan, shift;
};

// Byte strings as xterm (and the other terminals named) send them; the expected codes are
// the BIOS key codes of a US keyboard: F1 0;59, Shift-F1 0;84, Ctrl-F1 0;94, Alt-F1 0;104,
// F11/F12 0;133/0;134 with their groups from 135, the grey keys 71-83, Ctrl-grey from 115,
// Alt-grey from 151, Alt-1 .. Alt-= 120..131. Shift byte: 2 Shift, 4 Ctrl, 8 Alt.
const KeyCase kKeys[] = {
    {"F1", "\033OP", 0, 59, 0},
    {"F2", "\033OQ", 0, 60, 0},
    {"F3", "\033OR", 0, 61, 0},
    {"F4", "\033OS", 0, 62, 0},
    {"F5", "\033[15~", 0, 63, 0},
    {"F6", "\033[17~", 0, 64, 0},
    {"F7", "\033[18~", 0, 65, 0},
    {"F8", "\033[19~", 0, 66, 0},
    {"F9", "\033[20~", 0, 67, 0},
    {"F10", "\033[21~", 0, 68, 0},
    {"F11", "\033[23~", 0, 133, 0},
    {"F12", "\033[24~", 0, 134, 0},
    {"Shift-F1", "\033[1;2P", 0, 84, 2},
    {"Shift-F3", "\033[1;2R", 0, 86, 2},
    {"Shift-F10", "\033[21;2~", 0, 93, 2},
    {"Shift-F12", "\033[24;2~", 0, 136, 2},
    {"Ctrl-F1", "\033[1;5P", 0, 94, 4},
    {"Ctrl-F5", "\033[15;5~", 0, 98, 4},
    {"Ctrl-F10", "\033[21;5~", 0, 103, 4},
    {"Alt-F1", "\033[1;3P", 0, 104, 8},
    {"Alt-F10", "\033[21;3~", 0, 113, 8},
    {"Alt-F12", "\033[24;3~", 0, 140, 8},
    {"Ctrl+Shift-F2 is Ctrl-F2", "\033[1;6Q", 0, 95, 6},
    {"F1, Linux console", "\033[[A", 0, 59, 0},
    {"F5, Linux console", "\033[[E", 0, 63, 0},
    {"F1, rxvt", "\033[11~", 0, 59, 0},
    {"Ctrl-F1, old xterm", "\033O5P", 0, 94, 4},
    {"Esc", "\033", 27, 1, 0},
    {"Up", "\033[A", 0, 72, 0},
    {"Up, application mode", "\033OA", 0, 72, 0},
    {"Down", "\033[B", 0, 80, 0},
    {"Right", "\033OC", 0, 77, 0},
    {"Left", "\033[D", 0, 75, 0},
    {"Home", "\033[H", 0, 71, 0},
    {"Home, application mode", "\033OH", 0, 71, 0},
    {"Home, vt220", "\033[1~", 0, 71, 0},
    {"Home, rxvt", "\033[7~", 0, 71, 0},
    {"End", "\033[F", 0, 79, 0},
    {"End, vt220", "\033[4~", 0, 79, 0},
    {"End, rxvt", "\033[8~", 0, 79, 0},
    {"PgUp", "\033[5~", 0, 73, 0},
    {"PgDn", "\033[6~", 0, 81, 0},
    {"Ins", "\033[2~", 0, 82, 0},
    {"Del", "\033[3~", 0, 83, 0},
    {"Ctrl-Left", "\033[1;5D", 0, 115, 4},
    {"Ctrl-Right", "\033[1;5C", 0, 116, 4},
    {"Ctrl-Home", "\033[1;5H", 0, 119, 4},
    {"Ctrl-End", "\033[1;5F", 0, 117, 4},
    {"Ctrl-PgUp", "\033[5;5~", 0, 132, 4},
    {"Ctrl-PgDn", "\033[6;5~", 0, 118, 4},
    {"Ctrl-Up", "\033[1;5A", 0, 141, 4},
    {"Ctrl-Down", "\033[1;5B", 0, 145, 4},
    {"Ctrl-Ins", "\033[2;5~", 0, 146, 4},
    {"Ctrl-Del", "\033[3;5~", 0, 147, 4},
    {"Shift-Left", "\033[1;2D", 0, 75, 2},
    {"Shift-Home", "\033[1;2H", 0, 71, 2},
    {"Shift-End", "\033[1;2F", 0, 79, 2},
    {"Shift-PgUp", "\033[5;2~", 0, 73, 2},
    {"Shift-Ins", "\033[2;2~", 0, 82, 2},
    {"Shift-Del", "\033[3;2~", 0, 83, 2},
    {"Alt-Left", "\033[1;3D", 0, 155, 8},
    {"Alt-Home", "\033[1;3H", 0, 151, 8},
    {"Alt-PgDn", "\033[6;3~", 0, 161, 8},
    {"Alt-Del", "\033[3;3~", 0, 163, 8},
    {"Alt-Up as Esc Esc Up", "\033\033[A", 0, 152, 8},
    {"Shift-Tab", "\033[Z", 0, 15, 2},
    {"Tab", "\t", 9, 15, 0},
    {"Enter", "\r", 13, 28, 0},
    {"Ctrl-J is Ctrl-Enter", "\n", 10, 28, 4},
    {"Backspace (DEL)", "\x7f", 8, 14, 0},
    {"Backspace (BS)", "\b", 8, 14, 0},
    {"Alt-X", "\033x", 0, 45, 8},
    {"Shift-Alt-X", "\033X", 0, 45, 10},
    {"Alt-=", "\033=", 0, 131, 8},
    {"Alt-1", "\0331", 0, 120, 8},
    {"Alt-9", "\0339", 0, 128, 8},
    {"Alt-0", "\0330", 0, 129, 8},
    {"Alt--", "\033-", 0, 130, 8},
    {"Alt-P", "\033p", 0, 25, 8},
    {"Alt-L", "\033l", 0, 38, 8},
    {"Alt-Enter", "\033\r", 0, 28, 8},
    {"Alt-Backspace", "\033\x7f", 0, 14, 8},
    {"Ctrl-A", "\x01", 1, 30, 4},
    {"Ctrl-C", "\x03", 3, 46, 4},
    {"Ctrl-Q", "\x11", 17, 16, 4},
    {"Ctrl-S", "\x13", 19, 31, 4},
    {"Ctrl-V", "\x16", 22, 47, 4},
    {"Ctrl-Z", "\x1a", 26, 44, 4},
    {"Ctrl-\\", "\x1c", 28, 43, 4},
    {"a", "a", 'a', 30, 0},
    {"A", "A", 'A', 30, 2},
    {"1", "1", '1', 2, 0},
    {"!", "!", '!', 2, 2},
    {"=", "=", '=', 13, 0},
    {"blank", " ", ' ', 57, 0},
    {"keypad Enter", "\033OM", 13, 28, 0},
    {"keypad +", "\033Ok", '+', 78, 0},
    {"keypad 0", "\033Op", '0', 82, 0},
    {"e acute as UTF-8", "\xC3\xA9", 0x82, 0, 0},
    {"pound sign as UTF-8", "\xC2\xA3", 0x9C, 0, 0},
    // The kitty keyboard protocol (level 1: disambiguate).
    {"kitty Esc", "\033[27u", 27, 1, 0},
    {"kitty Shift-Enter", "\033[13;2u", 13, 28, 2},
    {"kitty Ctrl-Enter", "\033[13;5u", 10, 28, 4},
    {"kitty Alt-X", "\033[120;3u", 0, 45, 8},
    {"kitty Shift-Alt-X", "\033[120;4u", 0, 45, 10},
    {"kitty Ctrl-C", "\033[99;5u", 3, 46, 4},
    {"kitty Shift+Ctrl-R", "\033[114;6u", 18, 19, 6},
    {"kitty Shift+Ctrl-S", "\033[115;6u", 19, 31, 6},
    {"kitty Ctrl-A with Num Lock on", "\033[97;133u", 1, 30, 4},
    {"kitty Ctrl-Backspace", "\033[127;5u", 127, 14, 4},
    {"kitty key press event", "\033[97;5:1u", 1, 30, 4},
    // xterm modifyOtherKeys.
    {"modifyOtherKeys Shift-Enter", "\033[27;2;13~", 13, 28, 2},
    {"modifyOtherKeys Ctrl-Enter", "\033[27;5;13~", 10, 28, 4},
    {"modifyOtherKeys Shift+Ctrl-V", "\033[27;6;86~", 22, 47, 6},
    {"modifyOtherKeys Shift-Alt-X", "\033[27;4;88~", 0, 45, 10},
};

TEST(InputDecoder, KeysDecodeToTheirDosCodes) {
  for (const KeyCase& c : kKeys) {
    // A new decoder for each row, so bytes left over from one case cannot spoil the next.
    InputDecoder d;
    std::vector<InputEvent> ev = DecodeAll(d, c.bytes);
    // Must stop the test on failure: the lines below index ev[0].
    ASSERT_EQ(ev.size(), 1u) << c.name;
    EXPECT_EQ(ev[0].kind, InputEvent::Kind::kKey) << c.name;
    EXPECT_EQ(ev[0].key.ch, c.ch) << c.name;
    EXPECT_EQ(ev[0].key.scan, c.scan) << c.name;
    EXPECT_EQ(ev[0].shift, c.shift) << c.name;
  }
}

TEST(InputDecoder, NonKeysGiveNothingAndLeaveTheNextKeyIntact) {
  const char* kNothing[] = {
      "\033[97;1:3u",   // kitty key release
      "\033[?1;2c",     // a device-attributes reply
      "\033[I",         // focus in
      "\033[<64;5;5M",  // wheel up
      "\033[200~",      // paste start marker
      "\033[1;5E",      // keypad 5 with Ctrl
      "\x80",           // a stray 8-bit byte
  };
  for (const char* bytes : kNothing) {
    InputDecoder d;
    // The 'q' shows that the sequence was consumed to its exact end: a byte too few would give
    // extra keys, a byte too many would swallow the 'q'.
    std::vector<InputEvent> ev = DecodeAll(d, std::string(bytes) + "q");
    // The message skips the first byte, so that a failure does not send a live escape sequence to
    // the terminal.
    ASSERT_EQ(ev.size(), 1u) << bytes + 1;
    EXPECT_EQ(ev[0].key.ch, 'q') << bytes + 1;
  }
}

// The delay is 25 ms: Esc fed at 100 is still undecided at 110, with 15 ms to go, and becomes a
// key at 125. After that nothing waits, and the timeout is -1.
TEST(InputDecoder, EscWaitsForTheDelayBeforeItIsEsc) {
  InputDecoder d;
  InputEvent e;
  d.Feed("\033", 100);
  EXPECT_FALSE(d.Next(110, &e));
  EXPECT_EQ(d.MsUntilTimeout(110), 15);
  ASSERT_TRUE(d.Next(125, &e));
  EXPECT_EQ(e.key, (KeyCode{27, 1}));
  EXPECT_EQ(d.MsUntilTimeout(125), -1);
}

TEST(InputDecoder, EscThenALateLetterIsTwoKeysAndAQuickOneIsAlt) {
  InputDecoder late;
  late.Feed("\033", 0);
  // The decoder has to compare arrival times itself: 40 ms lie between the two feeds, more than
  // the delay, although both are read at 40.
  late.Feed("x", 40);  // nobody asked in between: the delay still separates them
  InputEvent e;
  ASSERT_TRUE(late.Next(40, &e));
  EXPECT_EQ(e.key, (KeyCode{27, 1}));
  ASSERT_TRUE(late.Next(40, &e));
  EXPECT_EQ(e.key, (KeyCode{'x', 45}));

  // With 10 ms between them the two bytes are one key: character 0 with the scan code of X, 45,
  // which is Alt-X.
  InputDecoder quick;
  quick.Feed("\033", 0);
  quick.Feed("x", 10);
  ASSERT_TRUE(quick.Next(10, &e));
  EXPECT_EQ(e.key, (KeyCode{0, 45}));
  // Asked long after the delay, to show that no separate Esc is left behind.
  EXPECT_FALSE(quick.Next(1000, &e));
}

TEST(InputDecoder, ASequenceSplitAcrossReadsIsOneKey) {
  InputDecoder d;
  InputEvent e;
  // The read ends in the middle of the parameters. At 5 ms the start must be held back, not given
  // out as Esc and loose characters; the "5D" at 10 ms completes Ctrl-Left.
  d.Feed("\033[1;", 0);
  EXPECT_FALSE(d.Next(5, &e));
  d.Feed("5D", 10);
  ASSERT_TRUE(d.Next(10, &e));
  EXPECT_EQ(e.key, (KeyCode{0, scan::kCtrlLeft}));
}

TEST(InputDecoder, ATornSequenceIsDroppedAndTheNextKeyStillComes) {
  InputDecoder d;
  InputEvent e;
  d.Feed("\033[1;5", 0);
  // Unlike a lone Esc, an unfinished sequence gives no key at all when its time runs out.
  EXPECT_FALSE(d.Next(100, &e));  // dropped, not typed as "[1;5"
  d.Feed("a", 200);
  ASSERT_TRUE(d.Next(200, &e));
  EXPECT_EQ(e.key.ch, 'a');
  // A last look at 300 makes sure that the torn bytes do not turn up after the 'a'.
  EXPECT_FALSE(d.Next(300, &e));
}

TEST(InputDecoder, SeveralKeysInOneReadKeepTheirOrder) {
  InputDecoder d;
  // Plain bytes and sequences lie side by side without separators, so each one must end at its own
  // final byte. The Esc near the end belongs to the 'x' after it, not to the Enter before it.
  std::vector<InputEvent> ev = DecodeAll(d, "1\033OP\033[1;5D\r\033x");
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].key, (KeyCode{'1', 2}));
  EXPECT_EQ(ev[1].key, (KeyCode{0, 59}));
  EXPECT_EQ(ev[2].key, (KeyCode{0, 115}));
  EXPECT_EQ(ev[3].key, (KeyCode{13, 28}));
  EXPECT_EQ(ev[4].key, (KeyCode{0, 45}));
}

TEST(InputDecoder, ResetForgetsWaitingInput) {
  InputDecoder d;
  // Two whole keys not yet read and the start of a sequence: Reset must drop both kinds. The read
  // at 1000 would bring out an Esc that was still waiting.
  d.Feed("ab\033[", 0);
  d.Reset();
  InputEvent e;
  EXPECT_FALSE(d.Next(1000, &e));
}

// One report and the event it must give. Rows and columns count from 1, and row comes first here
// although the reports send the column first.
struct MouseCase {
  const char* name;
  const char* bytes;
  int row, col;
  MouseButton button;
  bool pressed, motion;
  int shift;
};

TEST(InputDecoder, MouseReports) {
  // In an SGR report the first number holds the button, plus 16 for Ctrl and 32 for motion, and
  // the final letter is M for a press, m for a release: "<32;40;10M" is a left drag at row 10,
  // column 40. X10 sends three bytes, each raised by 32: blank, '+' and '#' are 32, 43 and 35, so
  // button 0, column 11, row 3.
  const MouseCase kCases[] = {
      {"SGR left press", "\033[<0;12;3M", 3, 12, MouseButton::kLeft, true, false, 0},
      {"SGR left release", "\033[<0;12;3m", 3, 12, MouseButton::kLeft, false, false, 0},
      {"SGR right press", "\033[<2;80;25M", 25, 80, MouseButton::kRight, true, false, 0},
      {"SGR middle press", "\033[<1;1;1M", 1, 1, MouseButton::kMiddle, true, false, 0},
      {"SGR drag", "\033[<32;40;10M", 10, 40, MouseButton::kLeft, true, true, 0},
      {"SGR Ctrl+press", "\033[<16;5;6M", 6, 5, MouseButton::kLeft, true, false, 4},
      {"X10 left press", "\033[M +#", 3, 11, MouseButton::kLeft, true, false, 0},
  };
  for (const MouseCase& c : kCases) {
    InputDecoder d;
    std::vector<InputEvent> ev = DecodeAll(d, c.bytes);
    ASSERT_EQ(ev.size(), 1u) << c.name;
    EXPECT_EQ(ev[0].kind, InputEvent::Kind::kMouse) << c.name;
    EXPECT_EQ(ev[0].mouse.row, c.row) << c.name;
    EXPECT_EQ(ev[0].mouse.col, c.col) << c.name;
    EXPECT_EQ(ev[0].mouse.button, c.button) << c.name;
    EXPECT_EQ(ev[0].mouse.pressed, c.pressed) << c.name;
    EXPECT_EQ(ev[0].mouse.motion, c.motion) << c.name;
    EXPECT_EQ(ev[0].shift, c.shift) << c.name;
  }
}

// An X10 release does not say which button went up, so the decoder has to remember the last press.
// The byte '#' is 35, and 35 - 32 = 3 means a release; the '"' before it was 34, button 2, the
// right one.
TEST(InputDecoder, AnX10ReleaseNamesTheButtonThatWasPressed) {
  InputDecoder d;
  // Right press at (5, 7), then the release, which X10 reports as "button 3".
  std::vector<InputEvent> ev = DecodeAll(d, "\033[M\"'%\033[M#'%");
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_TRUE(ev[0].mouse.pressed);
  EXPECT_EQ(ev[1].mouse.button, MouseButton::kRight);
  EXPECT_FALSE(ev[1].mouse.pressed);
}

TEST(InputDecoder, DescriptionSequencesAddOnlyWhatTheGrammarLacks) {
  InputDecoder d;
  // A known xterm sequence cannot be re-mapped by a terminal description...
  EXPECT_FALSE(d.AddSequence("\033[1;5D", KeyCode{0, 1}, 0));
  // ...but an rxvt-style Shift-Del, which the grammar does not read, can be taught.
  EXPECT_TRUE(d.AddSequence("\033[3$", KeyCode{0, 83}, kShiftLeft));
  InputEvent e;
  // The taught sequence and the plain Del, "\033[3~", share these bytes, so nothing can be decided
  // until the next one arrives.
  d.Feed("\033[3", 0);
  EXPECT_FALSE(d.Next(5, &e));
  // The '$' completes the taught sequence, and a whole plain Del follows in the same read. The two
  // events have the same key code and differ in the shift byte.
  d.Feed("$\033[3~", 6);
  ASSERT_TRUE(d.Next(6, &e));
  EXPECT_EQ(e.key, (KeyCode{0, 83}));
  EXPECT_EQ(e.shift, kShiftLeft);
  ASSERT_TRUE(d.Next(6, &e));  // the plain Del still decodes
  EXPECT_EQ(e.key, (KeyCode{0, 83}));
  EXPECT_EQ(e.shift, 0);
}

}  // namespace
}  // namespace kvx
