/*
 * Asks for a short text on the bottom screen row and checks typed file names. One function draws
 * the prompt and field, runs the line editor and puts the screen back. The two asking functions
 * build on it: one drops blanks and raises the case, the other fixes the width and characters to
 * those IsTypedFileName accepts. No value means the edit was abandoned, while an empty string is a
 * real answer.
 */
#include "listwin/name_field.h"

#include <algorithm>
#include <cctype>

#include "console/console.h"
#include "windows/attributes.h"
#include "windows/edit_line.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

bool IsTypedFileName(std::string_view name) {
  return !name.empty() && name.size() <= static_cast<size_t>(kMaxFileNameLength) &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return kFileNameCharacters.find(c) != std::string_view::npos; });
}

std::optional<std::string> EditFieldOnBottomRow(std::string_view prompt, std::string_view initial,
                                                int width, std::string_view afterField,
                                                std::string_view allowed) {
  CellBuffer& screen = TheConsole().Buffer();
  // Row, window and text attribute are kept before the first change, since the lines below alter
  // all three.
  const SavedRegion row25 = screen.Save(kScreenRows, 1, kScreenRows, kScreenCols);
  const WindowRect window = CurrentWindow();
  const uint8_t attr = TextAttr();
  const uint8_t look = Pick(kMessageAttr);

  SetTextWindow({1, kScreenRows, kScreenCols, kScreenRows});
  SetTextAttr(look);
  ClearWindow();
  WriteText(1, 1, prompt, look);
  // Columns count from 1: a prompt of 6 characters fills 1 to 6 and the field starts at 7.
  const int fieldX = static_cast<int>(prompt.size()) + 1;
  WriteText(fieldX, 1, std::string(static_cast<std::size_t>(width), ' ') + std::string(afterField), look);
  GotoXY(fieldX, 1);
  // An initial text longer than the field is cut to its width first.
  const EditResult r = EditLine(initial.substr(0, static_cast<std::size_t>(width)), width, allowed, true);

  SetTextWindow(window);
  SetTextAttr(attr);
  screen.Restore(row25);
  // Up ends the edit with the Up key's codes in place of the text: nothing was named.
  if (r.end.ch == 27 || (r.end.ch == 0 && r.end.scan == scan::kUp)) return std::nullopt;
  return r.text;
}

std::optional<std::string> AskFieldOnBottomRow(std::string_view prompt, std::string_view initial,
                                               int width, std::string_view afterField,
                                               std::string_view allowed) {
  const std::optional<std::string> typed = EditFieldOnBottomRow(prompt, initial, width, afterField, allowed);
  if (!typed) return std::nullopt;
  std::string name;
  // Blanks inside the text go too: "my file" becomes "MYFILE", and blanks alone give an empty
  // string.
  for (char c : *typed)
    if (c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::optional<std::string> AskNameOnBottomRow(std::string_view prompt, std::string_view initial,
                                              std::string_view afterField) {
  return AskFieldOnBottomRow(prompt, initial, kMaxFileNameLength, afterField, kFileNameCharacters);
}

}  // namespace kvx
