/*
 * Runs KeyboardClaim through scripted cases of asks, window activations, user input and drops,
 * checking after each step whether an activation is answered by asking for it again. Steps within
 * a case apply in order to one claim, so each expected answer depends on the events before it. The
 * cases require that only the window named in the last ask is answered, at most three times per
 * ask, and that an ask with no window gives no answers. User input or a drop ends the answers
 * until the next ask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/KeyboardClaim.h"

using namespace tz;

namespace {

enum Win { NONE, CANVAS, TOOL, MAIN };
// Only the elements' addresses are used, as the window identities the claim compares; at() turns
// NONE into nullptr, the window of an ask made without a press.
int windows[4];
KeyboardClaim::Window at(Win w) { return w == NONE ? nullptr : &windows[w]; }

enum class Ev {
    Asked,      // the editor asks for the activation after a press in the window
    Activated,  // the window system activates the window
    Input,      // the user's press or key
    Dropped,    // the editor closes or is minimised
};

struct Step {
    Ev ev;
    Win w;
    bool asksAgain;  // what an activation answers (false for the other events)
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

}  // namespace

TEST(KeyboardClaim, AsksAgainOnlyForThePressedWindowUntilTheUsersNextInput) {
    const std::vector<Case> cases = {
        {"the window manager's late focus of the pressed canvas is answered",
         {{Ev::Asked, CANVAS, false}, {Ev::Activated, CANVAS, true}, {Ev::Activated, CANVAS, true}}},
        {"another window's activation is the user's and left alone",
         {{Ev::Asked, CANVAS, false}, {Ev::Activated, MAIN, false}, {Ev::Activated, TOOL, false}}},
        {"after the user's next press or key nothing is asked again",
         {{Ev::Asked, CANVAS, false}, {Ev::Input, NONE, false}, {Ev::Activated, CANVAS, false}}},
        {"a claim not made after a press asks nothing again",
         {{Ev::Asked, NONE, false}, {Ev::Activated, CANVAS, false}}},
        {"a closed or minimised editor asks nothing again",
         {{Ev::Asked, CANVAS, false}, {Ev::Dropped, NONE, false}, {Ev::Activated, CANVAS, false}}},
        {"one press asks again a few times at most: the program never fights the window manager",
         {{Ev::Asked, CANVAS, false},
          {Ev::Activated, CANVAS, true},
          {Ev::Activated, CANVAS, true},
          {Ev::Activated, CANVAS, true},
          {Ev::Activated, CANVAS, false}}},
        {"a new press asks afresh",
         {{Ev::Asked, CANVAS, false},
          {Ev::Activated, CANVAS, true},
          {Ev::Activated, CANVAS, true},
          {Ev::Activated, CANVAS, true},
          {Ev::Input, NONE, false},
          {Ev::Asked, CANVAS, false},
          {Ev::Activated, CANVAS, true}}},
    };
    for (const Case& c : cases) {
        // A fresh claim for each case, so no pressed window or answer count carries over from the
        // case before.
        KeyboardClaim claim;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Stays false for every event but an activation, so those steps must expect false.
            bool got = false;
            switch (s.ev) {
            case Ev::Asked: claim.asked(at(s.w)); break;
            case Ev::Activated: got = claim.activated(at(s.w)); break;
            case Ev::Input: claim.userInput(); break;
            case Ev::Dropped: claim.drop(); break;
            }
            // EXPECT keeps the case running after a wrong answer; the message gives the case name
            // and its step counted from 1.
            EXPECT_EQ(got, s.asksAgain) << c.name << ", step " << i + 1;
        }
    }
}
