#pragma once
// When the window manager has handled the requests the program made so far:
// the X11 adapter moves a window of the program's own, never mapped (so never
// managed), with a request that the window manager reads after those and
// passes on as asked, as it does for every window it does not manage; the
// window's move comes back once it has. Each question moves it to another
// place, so that only the answer to the last one is taken; what waited for an
// earlier question runs with it. Nothing here knows the window system.
#include <functional>
#include <vector>

namespace tz {

class WindowManagerEcho {
public:
    // The marker window's place along the screen's x axis before the first
    // question (off the screen).
    static constexpr int kMarkerX = -100;

    // `done` waits for the answer to a new question; it replaces what waited
    // for the same `context`. Answers the place to move the marker window to.
    int ask(const void* context, std::function<void()> done);
    // The marker window was seen moved to `x`: what is to run now, in the
    // order asked (nothing when it answers an earlier question).
    std::vector<std::function<void()>> moved(int x);
    bool waiting() const { return !waiting_.empty(); }

private:
    static constexpr int kPlaces = 1000;
    struct Waiting {
        const void* context;
        std::function<void()> done;
    };
    int asked_ = 0;
    int awaitedX_ = kMarkerX;
    std::vector<Waiting> waiting_;
};

}  // namespace tz
