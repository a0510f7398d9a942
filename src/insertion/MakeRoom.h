#pragma once
// Making room after an insertion: widens the enclosing IF sides and CASE option
// columns for the element at TriggerKey.
#include "core/Context.h"

namespace tz {

void MakeRoomForInsertion(Context& c);

// After an insertion: where element images still stand on top of each other,
// moves the later branch (CASE options, an IF's true side) right where the
// two elements' paths part, until all images are apart. Leaves a chart whose
// images are apart as it is, and gives back the selection and the buffers.
void KeepBranchesApart(Context& c);

}  // namespace tz
