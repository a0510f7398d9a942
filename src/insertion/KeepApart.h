#pragma once
// Mending a chart after an insertion or a close: branches whose element images
// stand on top of each other are pushed apart.
#include "state/Context.h"

namespace tz {

// Where element images still stand on top of each other, moves the later
// branch (CASE options, an IF's true side) right where the two elements' paths
// part, until all images are apart; puts options back over their elements and
// draws the segments from CASE stubs to their options again. Leaves a chart
// whose images are apart as it is, and gives back the selection, the record
// buffers and the lookup variables.
void KeepBranchesApart(Context& c);

namespace keepapart {
// While a conversion runs, the check before the mending looks only at what
// the records written since its last look name (see ChartWatch). Test seams:
// whether it does (it does, unless a test says otherwise); whether each such
// answer is checked against a look at the whole chart; how many answers came
// so, and how many of them differed from the whole chart's; how many answers
// while it follows came from a look at the whole chart instead (the first
// look, and any look the records written could not tell).
void FollowChanges(bool on);
void CompareWithWholeChart(bool on);
long AnswersFollowed();
long AnswersDiffering();
long AnswersFromWholeChart();
}  // namespace keepapart

}  // namespace tz
