/*
 * Turns a worksheet column into the name of the help topic to open for it. A table of inclusive
 * column ranges is scanned from the top, and the first range that holds the column gives the
 * topic. The names are string literals, so the views handed out stay valid for the life of the
 * program.
 */
#include "help/context_topic.h"

#include <array>

namespace kvx {
namespace {

struct TopicRange {
  ColumnId first, last;
  std::string_view topic;
};

// Several ranges share this text and ContextTopic compares against it, so an entry that should
// switch with the variable rates must use this constant.
constexpr std::string_view kPresentValueScreen = "The Present Value Screen";

// Ranges are inclusive; a column in none of them belongs to the amortization screen.
constexpr std::array<TopicRange, 36> kTopics{{
    {1, 4, kPresentValueScreen},
    {5, 5, "Life expectancy computation"},
    {6, 7, kPresentValueScreen},
    {8, 8, "Cost of living adjustment"},
    {9, 10, kPresentValueScreen},
    {11, 13, "Three different ways to quote interest rates"},
    {14, 15, kPresentValueScreen},
    {16, 16, "Simple and compound interest"},
    {17, 17, kPresentValueScreen},
    {20, 30, "The Mortgage Screen"},
    {42, 45, "The Chronological Screen"},
    {46, 46, "Single deposit or sum"},
    {47, 49, "The Chronological Screen"},
    {58, 59, "Points and APR"},
    {60, 61, "Balance as-of"},
    {64, 68, "Periodic pre-payments and skipped payments"},
    {69, 70, "Balloon payments"},
    {71, 73, "Rate changes and changes in payment"},
    {77, 77, "Interest-only"},
    {78, 78, "Targeted principal reduction"},
    {79, 79, "Skipped months"},
    {81, 82, "The Investment Screen"},
    {83, 83, "Constant dollars"},
    {84, 87, "The Investment Screen"},
    {88, 88, "Constant dollars"},
    {89, 92, "The Investment Screen"},
    {93, 93, "Constant dollars"},
    {94, 97, "The Investment Screen"},
    {98, 98, "Constant dollars"},
    {99, 100, "The Investment Screen"},
    {101, 101, "Interest rate"},
    {102, 102, "Inflation rate"},
    {103, 103, "Constant dollars date"},
    {105, 107, "The Arbitrary Loan Screen"},
    {108, 110, "Eight computational methods"},
    {111, 117, "The Arbitrary Loan Screen"},
}};

}  // namespace

std::string_view ContextTopic(ColumnId column, bool pvlVariableRates) {
  for (const TopicRange& r : kTopics) {
    if (column < r.first || column > r.last) continue;
    // With variable rates on, column 1 gives "Extra Rates", while column 5 keeps its own life
    // expectancy topic.
    if (r.topic == kPresentValueScreen && pvlVariableRates) return "Extra Rates";
    return r.topic;
  }
  // Columns in a gap, such as 18 and 19, end here, and so does 118, past the last range.
  return "The Amortization Screen";
}

}  // namespace kvx
