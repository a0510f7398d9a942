#pragma once
// The stacking of the program's windows, front first (Globals::WindowOrder).
#include <string>

#include "state/Context.h"

namespace tz {

// Moves the window to the front of WindowOrder (raise without activating).
void BringWindowToFront(Context& c, const std::string& name);

}  // namespace tz
