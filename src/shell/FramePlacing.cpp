#include "shell/FramePlacing.h"

namespace tz {

void FramePlacing::mapped() {
    if (found_ && userMoves_) return;
    armed_ = true;
    found_ = false;
    askedAt_.reset();
    asksHere_ = 0;
}

bool FramePlacing::check(ScreenPoint target, FrameExtents frame) {
    const Key key{target, frame};
    if (key_ != key) {
        // A new place or frame: the window is to be found there.
        key_ = key;
        armed_ = true;
        found_ = false;
        askedAt_.reset();
        asksHere_ = 0;
    } else if (found_ && !userMoves_) {
        // Read again: only the window manager moves it away from its place.
        armed_ = true;
    }
    return armed_;
}

bool FramePlacing::standsAt(ScreenPoint outer) {
    if (!armed_ || !key_) return false;
    if (outer == key_->target) {
        armed_ = false;
        found_ = true;
        askedAt_.reset();
        asksHere_ = 0;
        return false;
    }
    found_ = false;
    if (askedAt_ != outer) {
        asksHere_ = 0;
    } else if (asksHere_ >= kAsksAtOnePlace) {
        // Asked already, again and again, with the window standing here: the
        // window manager keeps it here.
        armed_ = false;
        return false;
    }
    // The events that show the window still here may answer the requests
    // made before this one (the toolkit's own), which the window manager read
    // first: the window is asked again on its next events, a few times.
    ++asksHere_;
    askedAt_ = outer;
    return true;
}

ScreenPoint FramePlacing::request(ScreenPoint client, ScreenPoint outer, bool staticGravity) const {
    const ScreenPoint target = key_ ? key_->target : outer;
    if (!staticGravity) return target;
    return ScreenPoint{client.x + target.x - outer.x, client.y + target.y - outer.y};
}

}  // namespace tz
