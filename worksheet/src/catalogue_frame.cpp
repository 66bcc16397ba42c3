// Static frames of the six worksheet screens. Where a screen's frame has one fixed look it
// is written out as the rows it shows; the frames that follow the layout (the mortgage,
// amortization and arbitrary loan screens) are drawn from the catalogue's own positions,
// so a box always stands exactly around the cells it frames.
#include "worksheet/catalogue_frame.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace kvx {
namespace {

uint8_t ToCp437(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  const uint8_t byte = UnicodeToCp437(c);
  return byte != 0 ? byte : '?';
}

// The CP437 byte of the character that starts at utf8[*i], *i moved past it.
uint8_t NextCp437(std::string_view utf8, size_t* i) {
  const auto b = static_cast<uint8_t>(utf8[*i]);
  char32_t c = b;
  int extra = 0;
  if (b >= 0xF0) { c = b & 0x07; extra = 3; }
  else if (b >= 0xE0) { c = b & 0x0F; extra = 2; }
  else if (b >= 0xC0) { c = b & 0x1F; extra = 1; }
  ++*i;
  for (int k = 0; k < extra && *i < utf8.size(); ++k, ++*i)
    c = (c << 6) | (static_cast<uint8_t>(utf8[*i]) & 0x3F);
  return ToCp437(c);
}

// Frame texts are written in UTF-8 in this file; the screen holds CP437 bytes.
std::string Cp437(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) out.push_back(static_cast<char>(NextCp437(utf8, &i)));
  return out;
}

// True with *byte when the text is one character (the glyphs of the box lines).
bool OneCp437(std::string_view utf8, uint8_t* byte) {
  if (utf8.empty()) return false;
  size_t i = 0;
  *byte = NextCp437(utf8, &i);
  return i == utf8.size();
}

class Painter {
 public:
  Painter(CellBuffer& buffer, uint8_t attr, const CatalogueLayout& layout)
      : buffer_(buffer), attr_(attr), layout_(layout) {}

  // Whole box rows are painted on every switch: converted on the stack, not in a string.
  void Text(int row, int col, std::string_view utf8) {
    char bytes[2 * kScreenCols];  // more than a row holds
    size_t n = 0, i = 0;
    while (i < utf8.size() && n < sizeof bytes) bytes[n++] = static_cast<char>(NextCp437(utf8, &i));
    if (i < utf8.size()) {
      buffer_.PutText(row, col, Cp437(utf8), attr_);
      return;
    }
    buffer_.PutText(row, col, std::string_view(bytes, n), attr_);
  }
  // Box lines are painted on every row of every block on every switch: one glyph goes
  // straight into its cell, a run of one glyph is a fill.
  void Char(int row, int col, std::string_view utf8glyph) {
    uint8_t byte;
    if (OneCp437(utf8glyph, &byte)) buffer_.Put(row, col, byte, attr_);
    else Text(row, col, utf8glyph);
  }
  void Repeat(int row, int col, int count, std::string_view utf8glyph) {
    uint8_t byte;
    if (OneCp437(utf8glyph, &byte)) {
      buffer_.Fill(row, col, row, col + count - 1, byte, attr_);
      return;
    }
    const std::string g = Cp437(utf8glyph);
    for (int i = 0; i < count; ++i) buffer_.PutText(row, col + i, g, attr_);
  }
  // Text centred over screen columns left..right (it may reach past them when wider).
  void Centred(int row, int left, int right, std::string_view text) {
    // A label wider than its place leans left, clear of the next column's label.
    const int spare = right - left + 1 - static_cast<int>(text.size());
    Text(row, left + (spare >= 0 ? spare / 2 : -((1 - spare) / 2)), text);
  }

  // One rule row of a block's box: the corners at the columns just outside the block, the
  // fill over it and the junction in the gap before every shown column but the first.
  void Rule(int row, BlockId id, std::string_view leftCh, std::string_view fill,
            std::string_view mid, std::string_view rightCh) {
    const BlockRecord b = BlockInfo(id, layout_);
    Char(row, b.left - 1, leftCh);
    Repeat(row, b.left, b.right - b.left + 1, fill);
    for (ColumnId c = b.firstColumn + 1; c <= b.lastColumn; ++c) {
      const ColumnRecord col = ColumnInfo(c, layout_);
      if (col.shown) Char(row, col.left - 1, mid);
    }
    Char(row, b.right + 1, rightCh);
  }
  // The sides and inner dividers of a block's box on one row.
  void Sides(int row, BlockId id) { Rule(row, id, "│", " ", "│", "│"); }

  void Body(BlockId id) {
    const BlockRecord b = BlockInfo(id, layout_);
    for (int r = b.topRow + 1; r <= b.bottomRow; ++r) Sides(r, id);
  }
  void SidesOnly(int row, BlockId id) {
    const BlockRecord b = BlockInfo(id, layout_);
    Char(row, b.left - 1, "│");
    Char(row, b.right + 1, "│");
  }

  const CatalogueLayout& layout() const { return layout_; }

 private:
  CellBuffer& buffer_;
  uint8_t attr_;
  const CatalogueLayout& layout_;
};

// Two heading rows over a column, centred on it.
struct Heading {
  ColumnId column;
  std::string_view upper, lower;
};

void Headings(Painter& p, int upperRow, const Heading* first, const Heading* last) {
  for (const Heading* h = first; h != last; ++h) {
    const ColumnRecord c = ColumnInfo(h->column, p.layout());
    if (!c.shown) continue;
    if (!h->upper.empty()) p.Centred(upperRow, c.left, c.right, h->upper);
    if (!h->lower.empty()) p.Centred(upperRow + 1, c.left, c.right, h->lower);
  }
}

template <size_t N>
void Headings(Painter& p, int upperRow, const std::array<Heading, N>& h) {
  Headings(p, upperRow, h.data(), h.data() + N);
}

// A boxed block with its border at `borderRow`, the two heading rows below it and the
// double rule on the block's top row, then the body and the bottom border.
template <size_t N>
void BoxedTable(Painter& p, BlockId id, int borderRow, const std::array<Heading, N>& h) {
  const BlockRecord b = BlockInfo(id, p.layout());
  p.Rule(borderRow, id, "┌", "─", "─", "┐");
  for (int r = borderRow + 1; r < b.topRow; ++r) p.SidesOnly(r, id);
  Headings(p, b.topRow - 2, h);
  p.Rule(b.topRow, id, "╞", "═", "╤", "╡");
  p.Body(id);
  p.Rule(b.bottomRow + 1, id, "└", "─", "┴", "┘");
}

void FullWidthBorder(Painter& p, int row, std::string_view leftCh, std::string_view rightCh) {
  p.Char(row, 1, leftCh);
  p.Repeat(row, 2, 78, "─");
  p.Char(row, 80, rightCh);
}

void PaintPresentValue(Painter& p) {
  const bool variable = p.layout().variableRate;
  p.Text(2, 1, "┌──────────────────────────────╥───────────────────────────────────────────────┐");
  p.Text(3, 1, "│ Single Payments:             ║ Periodic Payments:                            │");
  p.Text(4, 1, "│ Date     Amount      Value   ║ From    Through PerYr  Amount  COLA%  Value   │");
  p.Text(5, 1, "╞════════╤══════════╤══════════╬════════╤════════╤══╤═════════╤═════╤══════════╡");
  const BlockRecord payments = BlockInfo(1, p.layout());
  for (int r = payments.topRow + 1; r <= payments.bottomRow; ++r)
    p.Text(r, 1, "│        │          │          ║        │        │  │         │     │          │");
  const int split = payments.bottomRow + 1;
  p.Text(split, 1, "├────────┴──────────┴──────────╨────────┴────────┴──┴─────────┴─────┴──────────┤");
  const BlockRecord lower = BlockInfo(3, p.layout());
  if (!variable) {
    p.Text(split + 1, 1, "│                       True    Loan                                           │");
    p.Text(split + 2, 1, "│              As of    Rate %  Rate %  Yield %  Value                         │");
    p.Text(lower.topRow, 1, "│            ╒════════╤═══════╤═══════╤═══════╤═══════════╕                    │");
    static constexpr std::array<std::string_view, 3> kLabels{"  Present   ", "   Value    ", "            "};
    for (int i = 0; i < lower.rows; ++i) {
      p.Text(lower.topRow + 1 + i, 1, "│");
      p.Text(lower.topRow + 1 + i, 2, kLabels[static_cast<size_t>(i) % kLabels.size()]);
      p.Text(lower.topRow + 1 + i, 14, "│        │       │       │       │           │                    │");
    }
    p.Text(lower.bottomRow + 1, 1, "│            └────────┴───────┴───────┴───────┴───────────┘                    │");
  } else {
    p.Text(split + 1, 1, "│  Effective True    Loan                                                      │");
    p.Text(split + 2, 1, "│    Date    Rate %  Rate %  Yield %             Value computed with           │");
    p.Text(lower.topRow, 1, "│  ╒════════╤═══════╤═══════╤═══════╕            rate table at left:           │");
    for (int r = lower.topRow + 1; r <= lower.bottomRow; ++r)
      p.Text(r, 1, "│  │        │       │       │       │                                          │");
    p.Text(lower.bottomRow + 1, 1, "│  └────────┴───────┴───────┴───────┘                                          │");
    // The value computed with the rate table, boxed at the right.
    const BlockRecord total = BlockInfo(4, p.layout());
    p.Centred(total.topRow - 2, 53, 60, "Interest");
    p.Text(total.topRow - 1, 45, "As of  Computation  Total value");
    p.Rule(total.topRow, 4, "╒", "═", "╤", "╕");
    p.Body(4);
    p.Rule(total.bottomRow + 1, 4, "└", "─", "┴", "┘");
  }
  FullWidthBorder(p, 24, "└", "┘");
}

void PaintChronological(Painter& p) {
  FullWidthBorder(p, 2, "┌", "┐");
  p.Text(3, 1, "│                      True    Loan   Single Deposit             Periodic   Per│");
  p.Text(4, 1, "│  Date   Principal $  Rate %  Rate %    or Sum  $   Interest $  Deposit $   Yr│");
  p.Text(5, 1, "╞════════╤════════════╤═══════╤═══════╦════════════╤════════════╦═══════════╤══╡");
  const BlockRecord b = BlockInfo(7, p.layout());
  for (int r = b.topRow + 1; r <= b.bottomRow; ++r)
    p.Text(r, 1, "│        │            │       │       ║            │            ║           │  │");
  p.Text(b.bottomRow + 1, 1, "└────────┴────────────┴───────┴───────╨────────────┴────────────╨───────────┴──┘");
}

void PaintInvestment(Painter& p) {
  constexpr std::string_view kTop = "      ┌──DEPOSITS───────────────────╥─────────────────────────────────────────┐ ";
  constexpr std::string_view kTopOut = "      ┌──WITHDRAWALS────────────────╥─────────────────────────────────────────┐ ";
  struct Half {
    BlockId block;
    std::string_view top, label;
  };
  const std::array<Half, 2> halves{{{16, kTop, " IN   "}, {18, kTopOut, " OUT  "}}};
  for (const Half& h : halves) {
    const BlockRecord b = BlockInfo(h.block, p.layout());
    p.Text(b.topRow - 2, 1, h.top);
    p.Text(b.topRow - 1, 1, "Funds │ Single Payments             ║ Periodic Payments                       │ ");
    p.Text(b.topRow, 1, h.label);
    p.Text(b.topRow, 7, "╞═Date═══╤══Amount═══╤Dollars═╬═From═══╤Through═PrYr══Amount═══╤Dollars═╡ ");
    for (int r = b.topRow + 1; r <= b.bottomRow; ++r)
      p.Text(r, 1, "      │        │           │        ║        │        │  │           │        │ ");
    p.Text(b.bottomRow + 1, 1, "      └────────┴───────────┴────────╨────────┴────────┴──┴───────────┴────────┘ ");
  }
  const BlockRecord rates = BlockInfo(20, p.layout());
  p.Text(rates.topRow, 1, "   Interest   ╒═════════╕    Inflation  ╒═════════╕      Constant ╒════════╕    ");
  p.Text(rates.topRow + 1, 1, "     rate %   │         │      rate %   │         │       dollars │        │    ");
  p.Text(rates.topRow + 2, 1, "              └─────────┘               └─────────┘         date  └────────┘    ");
}

void PaintMortgage(Painter& p) {
  static constexpr std::array<Heading, 11> kHeadings{{
      {20, "", "Price"}, {21, "", "Pts"}, {22, "%", "Dn"}, {23, "Cash", "Required"},
      {24, "Amount", "Borrowed"}, {25, "", "Yrs"}, {26, "Loan", "Rate"},
      {27, "Monthly", "Tax+Ins"}, {28, "Monthly", "Total"}, {29, "", "Yr"},
      {30, "Balloon", "Amount"},
  }};
  BoxedTable(p, 5, 2, kHeadings);
}

void PaintAmortization(Painter& p) {
  static constexpr std::array<Heading, 10> kLoan{{
      {50, "Amount", "Borrowed"}, {51, "Loan", "Date"}, {52, "Loan", "Rate %"},
      {53, "1st Pmt", "Date"}, {54, "#of", "Pds"}, {55, "Last", "Pmt Date"},
      {56, "Pmts", " /Yr"}, {57, "", "Payment"}, {58, "", "Pts"}, {59, "", "APR %"},
  }};
  const bool extended = p.layout().extendedOptions;
  const BlockRecord loan = BlockInfo(8, p.layout());
  Headings(p, loan.topRow - 2, kLoan);
  p.Repeat(loan.topRow, 1, 80, "═");
  int below = loan.bottomRow + 1;
  if (extended) {
    const BlockRecord extra = BlockInfo(10, p.layout());
    p.Text(extra.topRow + 1, 3, "Additional periodic pmts:");
    p.Text(extra.topRow + 2, 2, "(0 for regular skipped pmts)");
    below = extra.bottomRow + 1;
  }
  p.Repeat(below, 1, 80, "─");

  if (extended) {
    static constexpr std::array<Heading, 5> kLists{{
        {69, "", "Date"}, {70, "", "Amount"}, {71, "", "Date"}, {72, "", "Rate"}, {73, "", "Amount"},
    }};
    const BlockRecord balloons = BlockInfo(11, p.layout());
    const BlockRecord changes = BlockInfo(12, p.layout());
    p.Centred(balloons.topRow - 2, balloons.left - 1, balloons.right + 1, "Balloon Payments");
    p.Centred(changes.topRow - 2, changes.left - 1, changes.right + 1,
              "Rate Changes and Changes in Payment");
    Headings(p, balloons.topRow - 2, kLists);
    for (BlockId id : {11, 12}) {
      const BlockRecord b = BlockInfo(id, p.layout());
      p.Rule(b.topRow, id, "╒", "═", "╤", "╕");
      p.Body(id);
      p.Rule(b.bottomRow + 1, id, "└", "─", "┴", "┘");
    }
    static constexpr std::array<Heading, 3> kSingles{{
        {77, "Int only til", "Date"}, {78, "Princ target", "Amount"},
        {79, "No payment months", "Skip months"},
    }};
    Headings(p, BlockInfo(13, p.layout()).topRow - 1, kSingles);
  }
  static constexpr std::array<Heading, 2> kPayoff{{{60, "", "Date"}, {61, "", "Balance as of"}}};
  const BlockRecord payoff = BlockInfo(9, p.layout());
  p.Centred(payoff.topRow - 1, payoff.left, payoff.right, "Check payoff balance here:");
  Headings(p, payoff.topRow - 1, kPayoff);
}

void PaintArbitraryLoan(Painter& p) {
  const int method = p.layout().loanMethod;
  const std::string_view rateWord = MethodRateHeading(method);
  // For the methods with a payment schedule the block reaches column 110 and its box
  // takes in Per Yr and First Pmt date; for the others that part of the screen is blank.
  const std::array<Heading, 6> origination{{
      {105, "", "Amount"}, {106, "", "Date"}, {107, rateWord, "Rate"},
      {108, "Interest", "Method"}, {109, "Per", "Yr"}, {110, "First", "Pmt date"},
  }};
  const BlockRecord orig = BlockInfo(23, p.layout());
  BoxedTable(p, 23, orig.topRow - 3, origination);
  p.Text(orig.topRow, 4, "Loan");
  p.Text(orig.topRow + 1, 2, "Origination:");

  const std::array<Heading, 8> ledger{{
      {111, "", "Date"}, {112, "", "Payment"}, {113, rateWord, "Rate"},
      {114, "Interest", "since last"}, {115, "Special", "charges"},
      {116, "Principal", "portion"}, {117, "", "New Balance"}, {118, "Exempt", "Portion"},
  }};
  BoxedTable(p, 24, BlockInfo(24, p.layout()).topRow - 3, ledger);
}

}  // namespace

void PaintScreenFrame(CellBuffer& buffer, ScreenKind screen, bool colourDisplay,
                      const CatalogueLayout& layout) {
  const uint8_t background = kWorksheetLook.Pick(colourDisplay);
  buffer.Clear(background);
  const ScreenRecord& s = ScreenInfo(screen);
  if (s.kind == kNoScreen) return;
  buffer.PutText(1, s.titleColumn, s.title, s.titleLook.Pick(colourDisplay));
  Painter p(buffer, background, layout);
  switch (screen) {
    case kPVL: PaintPresentValue(p); break;
    case kCHR: PaintChronological(p); break;
    case kMTG: PaintMortgage(p); break;
    case kAMZ: PaintAmortization(p); break;
    case kINV: PaintInvestment(p); break;
    case kRBT: PaintArbitraryLoan(p); break;
    case kNoScreen: break;
  }
}

void PaintScreenFrame(CellBuffer& buffer, ScreenKind screen, bool colourDisplay, bool variant) {
  CatalogueLayout layout = CurrentLayout();
  if (screen == kPVL) layout.variableRate = variant;
  if (screen == kAMZ) layout.extendedOptions = variant;
  PaintScreenFrame(buffer, screen, colourDisplay, layout);
}

}  // namespace kvx
