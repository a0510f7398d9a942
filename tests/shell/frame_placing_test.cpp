#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/FramePlacing.h"

using tz::FrameExtents;
using tz::FramePlacing;
using tz::ScreenPoint;

namespace {

// One event the placer is told, and what it answers: for a check, whether the
// window's standing place is read; for a place found, whether the window is
// asked to its place again.
struct Step {
    enum Kind { Mapped, Check, StandsAt } kind;
    ScreenPoint at;
    FrameExtents frame;
    bool answer;
};
Step mapped() { return {Step::Mapped, {}, {}, false}; }
Step check(ScreenPoint target, bool reads, FrameExtents frame = {}) { return {Step::Check, target, frame, reads}; }
Step stands(ScreenPoint outer, bool asks) { return {Step::StandsAt, outer, {}, asks}; }

void run(FramePlacing& p, const std::vector<Step>& steps, const std::string& what) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.kind) {
            case Step::Mapped: p.mapped(); break;
            case Step::Check: EXPECT_EQ(p.check(s.at, s.frame), s.answer) << what << ", step " << i; break;
            case Step::StandsAt: EXPECT_EQ(p.standsAt(s.at), s.answer) << what << ", step " << i; break;
        }
    }
}

// The window found `n` times standing at `at` after a check, asked away each time.
std::vector<Step> askedThere(ScreenPoint target, ScreenPoint at, int n) {
    std::vector<Step> steps;
    for (int i = 0; i < n; ++i) {
        steps.push_back(check(target, true));
        steps.push_back(stands(at, true));
    }
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Events in, requests out: a window is asked to its place while it stands
// elsewhere, a few times at each place a window manager keeps it at, again
// after each map until it has stood in place once, and left where the user
// put it after that. A window the user cannot move is asked back whenever it
// is found away from its place, a few times at each place.
TEST(FramePlacing, AsksTheWindowToItsPlaceUntilFoundThereOrKeptElsewhere) {
    const ScreenPoint t{100, 50}, t2{300, 50}, p{0, 0}, q{10, 20};
    const FrameExtents thin{1, 1, 20, 1}, thick{4, 4, 30, 4};
    const int most = FramePlacing::kAsksAtOnePlace;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool userMoves = true;
    };
    const std::vector<Step> inPlace = {check(t, true), stands(t, false)};
    const std::vector<Case> cases = {
        {"found in place at once: never asked, and not read again",
         {check(t, true), stands(t, false), check(t, false), mapped(), check(t, false)}},
        {"asked from elsewhere, then found in place", {check(t, true), stands(p, true), check(t, true), stands(t, false)}},
        {"a manager that keeps it elsewhere is asked a few times at most",
         askedThere(t, p, most) + std::vector<Step>{check(t, true), stands(p, false), check(t, false)}},
        {"each new place the window is found at is asked anew",
         askedThere(t, p, most) + std::vector<Step>{check(t, true), stands(q, true), check(t, true), stands(p, true)}},
        {"given up, a map asks it again while it never stood in place",
         askedThere(t, p, most) + std::vector<Step>{check(t, true), stands(p, false), mapped(), check(t, true),
                                                     stands(p, true)}},
        {"once in place, a map leaves it where the user moves it",
         {check(t, true), stands(t, false), mapped(), check(t, false)}},
        {"a new place asks again after it stood in place",
         {check(t, true), stands(t, false), check(t2, true), stands(t, true), check(t2, true), stands(t2, false)}},
        {"a frame told later asks again after it stood in place",
         {check(t, true, thin), stands(t, false), check(t, false, thin), check(t, true, thick), stands(p, true)}},
        {"one the user cannot move, moved away after it stood in place, is asked back",
         inPlace + std::vector<Step>{check(t, true), stands(t, false), check(t, true), stands(p, true), check(t, true),
                                     stands(t, false)} +
             askedThere(t, p, most - 1) + inPlace + askedThere(t, p, 1),
         false},
        {"one the user cannot move, placed anew as it is mapped, is asked back",
         inPlace + std::vector<Step>{mapped(), check(t, true), stands(p, true)}, false},
        {"one the user cannot move, kept elsewhere, is asked a few times at most",
         inPlace + askedThere(t, p, most) + std::vector<Step>{check(t, true), stands(p, false), check(t, false)},
         false},
    };
    for (const Case& c : cases) {
        FramePlacing placing(c.userMoves);
        run(placing, c.steps, c.what);
    }
}

// The request names the frame's corner, or under the static gravity the
// client area's, moved by as much as the frame is to move.
TEST(FramePlacing, RequestNamesTheCornerTheGravityPlaces) {
    FramePlacing placing;
    ASSERT_TRUE(placing.check({100, 50}, {2, 2, 24, 2}));
    ASSERT_TRUE(placing.standsAt({10, 10}));
    EXPECT_EQ(placing.request({12, 34}, {10, 10}, false), (ScreenPoint{100, 50}));
    EXPECT_EQ(placing.request({12, 34}, {10, 10}, true), (ScreenPoint{102, 74}));
}
