// A headless console for the pop-up windows: the screen is kept each time a tool waits for
// a key, and a pattern under the tools shows whether they give it back exactly.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"
#include "windows/attributes.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/clipboard.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/topic_help.h"

namespace kvx {

class PopupConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(Buffer());
    return HeadlessConsole::ReadEvent();
  }
  void FillPattern() {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        Buffer().Put(r, c, static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                     static_cast<uint8_t>((r * 13 + c * 3) & 0xFF));
  }
  // The screen as it stood when the tool waited for the last key of the script.
  const CellBuffer& AtLastKey() const { return shots.at(shots.size() - 1); }
  std::vector<CellBuffer> shots;
};

inline bool SameScreen(const CellBuffer& a, const CellBuffer& b) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      if (!(a.Get(r, c) == b.Get(r, c))) return false;
  return true;
}

inline std::vector<std::string>& HelpTopicsAsked() {
  static std::vector<std::string> topics;
  return topics;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con);
    con.SetMouse(false);
    ResetWindowStack();
    ResetSettingsInForce();
    ResetClipboard();
    SetColorDisplay(true);
    SetTextAttr(0x07);
    con.FillPattern();
    HelpTopicsAsked().clear();
    SetTopicHelpHook([](std::string_view topic, HelpWindow) { HelpTopicsAsked().emplace_back(topic); });
  }
  void TearDown() override {
    SetTopicHelpHook(nullptr);
    ResetWindowStack();
    InstallConsole(previous_);
  }
  PopupConsole con;
  Console* previous_ = nullptr;
};

}  // namespace kvx
