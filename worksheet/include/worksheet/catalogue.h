// The fixed catalogue of every worksheet: six screens, their data blocks, and the columns
// of each block. It says where every cell stands on the 80x25 screen, what type of value it
// holds, how many lines its block may have and which cells are linked to one another.
// Everything that touches cells addresses them through it, by block, line and column.
//
// The tables are constant; three screen options move parts of them at run time and are
// held here as the layout in force: the present value screen's variable-rate mode, the
// amortization screen's extended options and the arbitrary loan screen's interest method.
// Every query answers for the layout in force, or for a layout passed explicitly.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "windows/attributes.h"

namespace kvx {

// ---- identities -------------------------------------------------------------------------

// The six screens; the number is also the screen's slot in the per-screen tables.
enum ScreenKind : uint8_t {
  kNoScreen = 0,
  kPVL = 1,  // present value
  kCHR = 2,  // chronological
  kMTG = 3,  // mortgage
  kAMZ = 4,  // amortization
  kINV = 5,  // investment
  kRBT = 6,  // arbitrary loan
};
inline constexpr int kScreenKinds = 6;

using BlockId = int;   // 1..24; 6, 21 and 22 are reserved and hold no lines
using ColumnId = int;  // 1..118; the numbers between screens' columns are no columns

inline constexpr BlockId kBlockCount = 24;
inline constexpr ColumnId kColumnCount = 118;
inline constexpr BlockId kReservedBlock = 6;
inline constexpr int kMaxLines = 127;  // lines a scrolling block can hold

// What FirstBlock/LastBlock answer for no screen, so that a loop from first to last
// runs zero times.
inline constexpr BlockId kNoFirstBlock = 101;
inline constexpr BlockId kNoLastBlock = 100;

enum class ColumnType : uint8_t {
  kShortInt = 0,    // signed 16-bit (payments per year, years)
  kCurrency = 1,    // double
  kPercent = 2,     // double holding the fraction; shown times 100
  kDate = 3,        // CalDate
  kChoice = 4,      // one byte choosing a fixed word
  kThreeDigit = 5,  // signed 16-bit shown in 3 places (number of periods)
  kText = 6,        // up to 15 characters
  kNone = 255,      // not a column of any screen
};

// The byte in front of every stored value. A state of Default or more is given; Empty
// and Computed cells are unknown to the next calculation. In a shared rate slot the
// values 2, 3 and 4 tell in which column's form the rate was typed (the slot's first,
// second or third column); kRateFormThird exists only there.
enum class CellState : uint8_t {
  kEmpty = 0,
  kComputed = 1,
  kDefault = 2,
  kInput = 3,
  kRateFormThird = 4,
};
inline constexpr bool IsGiven(CellState s) { return static_cast<uint8_t>(s) >= 2; }

// The marks stored in Empty cells and returned for unknown ones.
inline constexpr double kEmptyNumber = -8888.0;
inline constexpr int16_t kEmptyInteger = -8888;
inline constexpr double kBlankTextMark = -7777.0;
inline constexpr int kImpossibleDayNumber = -88;
inline constexpr int kMaxCellText = 15;

// ---- looks ------------------------------------------------------------------------------

// Every colour choice is a pair: one for a colour display, one for monochrome (AttrPair,
// worksheet/attributes.h).

// The worksheet background: frames, headings and blank cells.
inline constexpr AttrPair kWorksheetLook{0x1B, 0x07};
inline constexpr AttrPair kComputedLook{0x70, 0x70};
inline constexpr AttrPair kDefaultLook{0x1E, 0x0F};
inline constexpr AttrPair kInputLook{0x1F, 0x0F};
// The look of a cell in a display state (a rate slot's form tags are resolved first, see
// DisplayState); Empty gives the background.
AttrPair CellLook(CellState displayState);

// ---- records ----------------------------------------------------------------------------

struct ScreenRecord {
  ScreenKind kind = kNoScreen;
  std::string_view code;   // "PVL": data-file extensions and scripts
  char letter = 0;         // 'P'
  std::string_view tag;    // "%P": the file-name tag of the tagged file commands
  std::string_view title;  // painted on row 1
  int titleColumn = 0;     // first screen column of the title on row 1
  AttrPair titleLook{0x70, 0x70};
  BlockId firstBlock = kNoFirstBlock;
  BlockId lastBlock = kNoLastBlock;         // variant off
  BlockId lastBlockVariant = kNoLastBlock;  // variant on (same as lastBlock without one)
  bool hasVariant = false;                  // PVL variable rates, AMZ extended options
};

struct BlockRecord {
  BlockId id = 0;
  ScreenKind screen = kNoScreen;  // kNoScreen for the reserved blocks
  ColumnId firstColumn = 0;
  ColumnId lastColumn = 0;        // last column shown in the layout
  ColumnId lastStoredColumn = 0;  // last column kept in a line (see LastStoredColumn)
  int topRow = 0;                 // the screen row above the block's first line
  int rows = 0;                   // visible rows
  int bottomRow = 0;              // topRow + rows: the row of the last visible line
  int left = 0, right = 0;        // first screen column of its first column, last of its last
  bool scrolls = false;           // scrolling (up to kMaxLines) or fixed (exactly `rows` lines)
  int capacity = 0;               // kMaxLines, or rows for a fixed block
  bool lineMark = false;          // lines end with the one-byte line mark (blocks 1, 2, 16-19)
  bool variantOnly = false;       // present only with the screen's variant on
  bool present = false;           // part of its screen in the layout asked about
  std::string_view contents;      // what its lines hold, for messages and reports
  // Its lines can be merged into other saved worksheets, each placed by its date (the
  // block's first column).
  bool mergeable = false;
};

// Column flags (a bit set).
enum ColumnFlag : uint16_t {
  kFlagDefault = 1 << 0,        // a new line gets the default value, state Default
  kFlagHiddenDefault = 1 << 1,  // ... and a defaulted cell shows blank
  kFlagPerYear = 1 << 2,        // a new line gets the settings' payments per year
  kFlagNeverUnknown = 1 << 3,   // cannot be marked "?"; Empty/Computed give empty text
  kFlagOutputOnly = 1 << 4,     // cannot be hardened or pasted into
  kFlagOpenEnd = 1 << 5,        // a Through date: "." stores the open-ended date
  kFlagPoints = 1 << 6,         // points: a typed value must lie in 0 <= v < 10
  kFlagRemembered = 1 << 7,     // a new line takes the choice last made (kept in the settings)
};

// How a percent column keeps its rate besides the double.
enum class RateSlot : uint8_t {
  kNone,       // not a percent column
  kPlain,      // state byte and double
  kShared,     // one slot shown as several columns (11-13, 44-45), with the form byte
  kExtraByte,  // state byte, double and one more byte, no sharing (59, 101, 102)
};

struct ColumnRecord {
  ColumnId id = 0;
  BlockId block = 0;  // 0: no column
  ColumnType type = ColumnType::kNone;
  int left = 0, right = 0;  // screen columns in the layout asked about
  int width = 0;            // right - left + 1
  bool shown = false;       // drawn in that layout (column 14 with variable rates, 118 ...)
  std::string_view heading;
  uint16_t flags = 0;
  std::array<ColumnId, 2> clears{};  // alternative inputs emptied by an entry here; 0 = none
  RateSlot slot = RateSlot::kNone;
  ColumnId rateGroupFirst = 0;  // shared slot: its first and last column; else 0
  ColumnId rateGroupLast = 0;
  uint8_t rateForm = 0;  // the state byte an entry in this column stores (2, 3, 4); else 0

  bool Has(ColumnFlag f) const { return (flags & f) != 0; }
  bool Clears(ColumnId other) const { return other != 0 && (clears[0] == other || clears[1] == other); }
  // The second and third columns of a shared slot keep no slot of their own.
  bool SharesPreviousSlot() const { return rateGroupFirst != 0 && rateGroupFirst != id; }
};

// ---- the layout in force ----------------------------------------------------------------

struct CatalogueLayout {
  bool variableRate = false;     // PVL
  bool extendedOptions = false;  // AMZ
  int loanMethod = 0;            // RBT interest method 0..7 (column 108)
  friend bool operator==(const CatalogueLayout&, const CatalogueLayout&) = default;
};

const CatalogueLayout& CurrentLayout();
void SetVariableRateMode(bool on);
void SetExtendedOptions(bool on);
// Any value outside 0..7 is taken as 0.
void SetLoanMethod(int method);
// Sets the variant of PVL or AMZ; ignored for the other screens.
void SetVariant(ScreenKind screen, bool on);
// Back to the start-up layout (all options off, method 0).
void ResetLayout();

// The two effects of the arbitrary loan method on its blocks.
// Methods 3 (PERIODIC) and 5 (SKIP-PMT) keep a payment schedule: block 23 ends at 110.
bool MethodHasSchedule(int method);
// Methods 3, 6 (US RULE) and 7 (P BEFORE I) show the Exempt Portion: block 24 has 8 columns.
bool MethodShowsExempt(int method);
// The heading word above the origination rate and the ledger's rate column.
std::string_view MethodRateHeading(int method);  // "Daily", " True" or " Loan"
inline constexpr int kLoanMethods = 8;

// ---- queries ----------------------------------------------------------------------------

std::string_view ScreenCode(ScreenKind screen);   // "PVL" ... "RBT"; "" for none
std::string_view ScreenTag(ScreenKind screen);    // "%P" ... "%R"; "" for none
std::string_view ScreenTitle(ScreenKind screen);  // "PRESENT VALUE SCREEN" ...; "" for none
// P, C, M, A, I, R (either case) give their kind; anything else kNoScreen.
ScreenKind ScreenFromLetter(char letter);
// "PVL" ... "RBT" (either case) give their kind; anything else kNoScreen.
ScreenKind ScreenFromCode(std::string_view code);
// The record of a screen; a record of kNoScreen (first/last 101/100) for anything else.
const ScreenRecord& ScreenInfo(ScreenKind screen);

bool VariantOn(ScreenKind screen);
bool VariantOn(ScreenKind screen, const CatalogueLayout& layout);
BlockId FirstBlock(ScreenKind screen);  // 101 for no screen
BlockId LastBlock(ScreenKind screen);   // follows the variant; 100 for no screen
BlockId LastBlock(ScreenKind screen, const CatalogueLayout& layout);

// The block that keeps a column's cells, in every layout (a column hidden by a layout
// still belongs to its block). The reserved numbers 31-39 and 74 give the reserved block
// 6. Any other number that is no column shows "In FindBlock, Block not found : col=" and
// the number in the message box and gives 0.
BlockId FindBlock(ColumnId column);
// The same without the message: 0 for a number that is no column.
BlockId BlockOfColumn(ColumnId column);
// True for the columns of the screens (not for the reserved numbers).
bool IsColumn(ColumnId column);

// The last column kept in a line: 110 for block 23 and 118 for block 24 in every layout,
// else the block's last column in the layout (13 for block 3 with variable rates).
ColumnId LastStoredColumn(BlockId block);
ColumnId LastStoredColumn(BlockId block, const CatalogueLayout& layout);

// A column's record in the layout in force (or the one given); a record with block 0 and
// type kNone for a number that is no column. The records of the layout in force are kept
// ready in a table that follows every change of the layout, so the lookups every cell
// drawing and calculation makes cost an index: a reference stays valid, and its values
// follow the layout.
const ColumnRecord& ColumnInfo(ColumnId column);
ColumnRecord ColumnInfo(ColumnId column, const CatalogueLayout& layout);
// A block's record; a record with id 0 for a number outside 1..24.
const BlockRecord& BlockInfo(BlockId block);
BlockRecord BlockInfo(BlockId block, const CatalogueLayout& layout);

// The screen row of line `line` of a block scrolled by `offset` lines; 0 when outside
// the window.
int LineRow(const BlockRecord& block, int line, int offset);

// Choice columns (16, 83, 88, 93, 98, 108): the number of words and the word shown for a
// byte value ("" for a value out of range or a column without words).
int ChoiceCount(ColumnId column);
std::string_view ChoiceWord(ColumnId column, int value);

// With variable rates the first rate of the table applies from the start: the Effective
// Date of line 1 shows kFromStartText and can be neither entered nor visited.
inline constexpr std::string_view kFromStartText = "   XX   ";
bool ShowsFromStart(ColumnId column, int line, const CatalogueLayout& layout);
bool ShowsFromStart(ColumnId column, int line);

// The display state of a stored state byte: a shared rate slot shows Input in the column
// whose form was typed and Computed in the others; columns 101 and 102 show Computed for 1
// and Input for any other non-zero byte; elsewhere the byte as it is.
CellState DisplayState(ColumnId column, CellState stored);

}  // namespace kvx
