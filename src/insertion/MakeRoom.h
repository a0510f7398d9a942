#pragma once
// Making room after an insertion: widens the enclosing IF sides and CASE option
// columns for the element at TriggerKey.
#include "state/Context.h"

namespace tz {

void MakeRoomForInsertion(Context& c);

}  // namespace tz
