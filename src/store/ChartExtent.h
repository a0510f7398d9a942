#pragma once
// How far a chart that the program makes can spread, in twips.
//
// The canvas surface is 245,700 twips wide at Left -145,000, with the start
// symbol at X 150,350, Y 100; but the insertion widens IF sides (1,400 twips a
// step) and CASE options (700) past the surface's edges, and the canvas grows
// downwards as far as the chart goes, so the canvas does not bound a chart. The
// record numbers do: they are 16 bits, so a chart holds at most 32,767
// elements, and each element takes at most three 700-twip columns across (an
// IF with both its sides) and three rows down (its own, a closing row, and the
// room an insertion makes). No position the program makes therefore lies
// farther than 32,767 x 3 x 700 = 68,810,700 twips from the start symbol.
// Charts stay far inside that: those the tests build take less than one column
// and one and a quarter rows for each element.
#include <algorithm>

namespace tz {

inline constexpr long kMostElements = 32767;
inline constexpr long kColumnTwips = 700;
inline constexpr long kColumnsPerElement = 3;

// The largest magnitude of any X or Y in a project file: the farthest the
// program can reach from the start symbol, rounded up to a round figure with
// room to spare. A coordinate beyond it (or not a number) is not the program's.
inline constexpr double kFarthestTwips = 1e8;
static_assert(kMostElements * kColumnsPerElement * kColumnTwips + 150350 < kFarthestTwips);

inline bool WithinChartExtent(double v) { return v >= -kFarthestTwips && v <= kFarthestTwips; }

// The most 700-twip passes a layout step can need on a chart of `elements`
// elements: its columns are never more than three for each element. A count
// that coordinates make larger comes from a damaged file and stops there.
inline long MostColumnPasses(long wanted, long elements) {
    return std::min(wanted, kColumnsPerElement * std::max(elements, 1L) + 1);
}

}  // namespace tz
