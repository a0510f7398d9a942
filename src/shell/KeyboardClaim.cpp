/*
 * Records the last pressed window and counts down how many of its activations are answered by
 * asking again.
 */
#include "shell/KeyboardClaim.h"

namespace tz {

void KeyboardClaim::asked(Window pressed) {
    pressed_ = pressed;
    // With no pressed window, zero asks keep pending() false.
    asksLeft_ = pressed ? kAsksAgain : 0;
}

bool KeyboardClaim::activated(Window w) {
    if (!pending() || w != pressed_) return false;
    --asksLeft_;
    return true;
}

void KeyboardClaim::drop() {
    pressed_ = nullptr;
    asksLeft_ = 0;
}

}  // namespace tz
