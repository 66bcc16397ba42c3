/*
 * Shows the life code letter of each filled, visible payment line at the screen's edges while a
 * dialog is open, and lets the user change it. The constructor records the spots with the
 * characters beneath them, and the destructor puts those back. Attach gives the dialog host a hook
 * into Edit, which runs its own key loop and writes straight into the lines. The host keeps a bare
 * pointer to this object, so the object must outlive any use of the hook.
 */
#include "life/life_code_lines.h"

#include <array>
#include <cstdlib>

#include "console/console.h"
#include "life/actuarial_dialog.h"
#include "life/actuarial_form.h"
#include "life/life_code.h"
#include "windows/attributes.h"
#include "worksheet/cell_store.h"
#include "windows/key_codes.h"

namespace kvx {

namespace {

// The payment blocks of the two screens and the edge column their letters stand in; the
// dialog's window runs from the second column to the second last.
struct CodeBlock {
  BlockId block;
  int col;
};
constexpr int kLeftEdge = 1, kRightEdge = kScreenCols;
// This order becomes the order of spots_, so Down runs through the left edge's lines before the
// right edge's.
constexpr std::array<CodeBlock, 6> kCodeBlocks{{
    {1, kLeftEdge}, {16, kLeftEdge}, {18, kLeftEdge}, {2, kRightEdge}, {17, kRightEdge}, {19, kRightEdge},
}};

bool LineHoldsAnything(const LineRecord& line) {
  for (const Cell& c : line.cells)
    if (c.state != CellState::kEmpty) return true;
  return false;
}

bool IsReturnKey(KeyCode k) {
  return k == kKeyEnter || k == KeyCode{9, scan::kTab} || k == KeyCode{0, scan::kTab};
}

void Refuse() {
  if (HasConsole()) TheConsole().Tone(220, 100);
}

KeyCode EditHook(KeyCode key, void* context) { return static_cast<LifeCodeLines*>(context)->Edit(key); }

}  // namespace

bool ScreenUsesSpouseCodes(ScreenKind screen) {
  for (const CodeBlock& b : kCodeBlocks) {
    if (ScreenOfBlock(b.block) != screen) continue;
    // Looks at all lines of the block, including those scrolled out of view.
    for (const LineRecord& r : TheCellStore().Block(b.block).lines)
      if (NeedsSpouse(LifeCodeFromByte(r.mark))) return true;
  }
  return false;
}

LifeCodeLines::LifeCodeLines(ScreenKind screen) : screen_(screen) {
  if (!HasConsole()) return;
  const CellBuffer& buffer = TheConsole().Buffer();
  for (const CodeBlock& b : kCodeBlocks) {
    if (ScreenOfBlock(b.block) != screen) continue;
    const BlockRecord info = BlockInfo(b.block);
    const int offset = ScrollOffset(b.block);
    for (int line = offset + 1; line <= LineCount(b.block); ++line) {
      const int row = LineRow(info, line, offset);
      if (row == 0) break;
      if (!LineHoldsAnything(*FindLine(b.block, line))) continue;
      spots_.push_back({b.block, line, row, b.col, buffer.Get(row, b.col)});
    }
  }
  // Drawing waits until all spots are collected, so that each saved cell is what stood there
  // before any letter.
  for (size_t i = 0; i < spots_.size(); ++i) Draw(i, false);
  TheConsole().Flush();
}

LifeCodeLines::~LifeCodeLines() {
  if (spots_.empty() || !HasConsole()) return;
  CellBuffer& buffer = TheConsole().Buffer();
  for (const LifeCodeSpot& s : spots_) buffer.Put(s.row, s.col, s.under.ch, s.under.attr);
  TheConsole().Flush();
}

void LifeCodeLines::Attach(ActuarialDialogHost& host) {
  host_ = &host;
  host.editLines = &EditHook;
  host.context = this;
}

void LifeCodeLines::Draw(size_t spot, bool current) const {
  const LifeCodeSpot& s = spots_[spot];
  const LineRecord* r = FindLine(s.block, s.line);
  // A line that cannot be found is shown with code 1.
  const char letter = LifeCodeLetter(r != nullptr ? r->mark : 1);
  const uint8_t attr = current ? Pick(kComputedLook) : s.under.attr;
  TheConsole().Buffer().Put(s.row, s.col, static_cast<uint8_t>(letter), attr);
  if (current) TheConsole().SetCursor(s.row, s.col);
}

size_t LifeCodeLines::Across(size_t from) const {
  const LifeCodeSpot& here = spots_[from];
  size_t best = from;
  // Larger than any distance between two rows, so the first spot on the other edge is always
  // taken. On a tie the earlier spot wins, and with no spot on the other edge the result is the
  // starting one.
  int bestDistance = kScreenRows + 1;
  for (size_t i = 0; i < spots_.size(); ++i) {
    if (spots_[i].col == here.col) continue;
    const int distance = std::abs(spots_[i].row - here.row);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// Returns the key that ended the editing: Esc, Enter, Tab, back-tab, or Down on the last spot. The
// caller can act on it.
KeyCode LifeCodeLines::Edit(KeyCode entry) {
  if (spots_.empty()) {
    Refuse();  // no line to mark: the cursor stays in the fields
    return entry;
  }
  // Saved before the first Draw, which moves the cursor to the spot.
  const int row = TheConsole().CursorRow(), col = TheConsole().CursorCol();
  size_t at = 0;
  KeyCode k = entry;
  for (;;) {
    Draw(at, true);
    if (!DialogKey(NextKeyOrPress(), k)) continue;
    if (k == kKeyEsc || IsReturnKey(k)) break;
    if (k == kKeyDown && at + 1 == spots_.size()) break;
    size_t next = at;
    if (k == kKeyDown) next = at + 1;
    else if (k == kKeyUp && at > 0) next = at - 1;
    else if (k == kKeyLeft || k == kKeyRight) next = Across(at);
    if (next != at) {
      Draw(at, false);
      at = next;
      continue;
    }
    const std::optional<LifeCode> code = k.ch != 0 ? LifeCodeFromLetter(static_cast<char>(k.ch)) : std::nullopt;
    LineRecord* r = FindLine(spots_[at].block, spots_[at].line);
    if (!code || r == nullptr) {
      Refuse();
      continue;
    }
    // Takes effect at once, so leaving with Esc does not undo it. The host's flag is recomputed
    // over the whole screen, because another line may still use a spouse code.
    r->mark = static_cast<uint8_t>(*code);
    if (host_ != nullptr) host_->spouseCodesUsed = ScreenUsesSpouseCodes(screen_);
  }
  Draw(at, false);
  TheConsole().SetCursor(row, col);
  return k;
}

}  // namespace kvx
