// A headless console for the window tests: it keeps the key script when a prompt discards
// typed-ahead keys (counting the discards instead), carries a keyboard Insert state, and
// fills the screen with a pattern of characters and attributes that a faulty restore
// cannot reproduce by chance.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_console.h"
#include "windows/attributes.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

class WindowTestConsole : public HeadlessConsole {
 public:
  void DiscardInput() override { ++discards; }
  // Row 25 and the cursor as they stood each time the program waited for input.
  InputEvent ReadEvent() override {
    waits.push_back({Buffer().RowText(kScreenRows), Row25Attrs(), CursorRow(), CursorCol(),
                     GetCursorShape()});
    return HeadlessConsole::ReadEvent();
  }
  std::vector<uint8_t> Row25Attrs() const {
    std::vector<uint8_t> a;
    for (int c = 1; c <= kScreenCols; ++c) a.push_back(Buffer().Get(kScreenRows, c).attr);
    return a;
  }
  uint8_t ShiftState() const override { return insert ? 0x80 : 0; }

  void FillPattern() {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        Buffer().Put(r, c, static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                     static_cast<uint8_t>((r * 13 + c * 3) & 0xFF));
  }

  struct Wait {
    std::string row25;
    std::vector<uint8_t> attrs;
    int cursorRow, cursorCol;
    CursorShape shape;
  };
  std::vector<Wait> waits;
  int discards = 0;
  bool insert = false;
};

// Installs the console for a test and leaves the window stack, the text window and the
// display mode as a fresh program has them.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con);
    ResetWindowStack();
    SetColorDisplay(true);
    SetTextAttr(0x07);
    con.FillPattern();
  }
  void TearDown() override {
    ResetWindowStack();
    InstallConsole(previous_);
  }

  // Every cell and attribute that differs from the expected image, as "row,col" strings.
  static std::vector<std::string> Differences(const std::array<uint8_t, kScreenImageBytes>& want,
                                              const std::array<uint8_t, kScreenImageBytes>& got) {
    std::vector<std::string> out;
    for (size_t i = 0; i < want.size(); i += 2)
      if (want[i] != got[i] || want[i + 1] != got[i + 1])
        out.push_back(std::to_string(i / 2 / kScreenCols + 1) + "," +
                      std::to_string(i / 2 % kScreenCols + 1));
    return out;
  }

  WindowTestConsole con;
  Console* previous_ = nullptr;
};

}  // namespace kvx
