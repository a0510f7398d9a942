#pragma once
// The pseudocode encoder: lists the chart in the tool window's code panel.
#include "core/Context.h"

namespace tz {

void EncodePseudocode(Context& c);

}  // namespace tz
