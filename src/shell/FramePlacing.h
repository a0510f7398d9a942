#pragma once
// Where a window's outer frame is kept: the decisions of the frame placer
// (KeepFramePlaced), apart from the window system. The X11 adapter tells it
// each check of the window's place and where the window stands, and makes the
// request it answers; nothing here knows the window system.
#include <optional>

#include "shell/WindowManagerOffers.h"

namespace tz {

// A point on the screen, in the window server's pixels.
struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class FramePlacing {
public:
    // `userMoves`: whether the user can move the window (it has a frame to
    // drag). One the user cannot move stands where the program places it: the
    // window manager that moves it away, or places it anew as it maps it, even
    // after it stood in place, has it asked back (a few times at each place).
    explicit FramePlacing(bool userMoves = true) : userMoves_(userMoves) {}
    // The window manager has mapped the window: it places a window as it maps
    // it, and may drop a request it read before (mutter keeps a window where it
    // stood as it framed it). While the window has not stood at its place yet,
    // it is asked there again should it stand elsewhere.
    void mapped();
    // A check of the window's place, shown: the place asked for the frame's
    // top-left corner and the frame the window manager tells (none: no
    // widths). True when where the window stands is to be read and told
    // (standsAt); false when it is left alone now.
    bool check(ScreenPoint target, FrameExtents frame);
    // Where the window's outer frame stands, read after a check that asked
    // for it (read while the window manager has the window mapped: a request
    // read before it framed the window may be lost). True when the window is
    // to be asked to its place again (request).
    bool standsAt(ScreenPoint outer);
    // The place to ask for, the window standing with its client area at
    // `client` and its frame at `outer`: a window manager takes the place of
    // the client area under the static gravity, of the frame's corner under
    // the others.
    ScreenPoint request(ScreenPoint client, ScreenPoint outer, bool staticGravity) const;

    // How many times a window standing at one place is asked away from it,
    // at most: the events that show it there may answer earlier requests.
    static constexpr int kAsksAtOnePlace = 6;

private:
    struct Key {
        ScreenPoint target;
        FrameExtents frame;
        bool operator==(const Key&) const = default;
    };
    bool userMoves_;
    bool armed_ = true;
    bool found_ = false;  // the window has stood at the place asked since it or the frame last changed
    std::optional<Key> key_;
    std::optional<ScreenPoint> askedAt_;  // where the frame stood when it was last asked to the place
    int asksHere_ = 0;                    // how many times it was asked, standing there
};

}  // namespace tz
