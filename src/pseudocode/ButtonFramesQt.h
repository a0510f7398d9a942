#pragma once
// The animation frames of the code panel's Show and Hide buttons.
#include <string>

namespace tz::front {

// Draws the eight frames and writes them as GIF files into `folder` (with a
// trailing slash) under the names the animation reads. False when a file
// cannot be written.
bool WriteButtonFrames(const std::string& folder);

}  // namespace tz::front
