#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ProgramWindows.h"

using namespace tz;
using Kind = ProgramWindows::Kind;

namespace {

// The windows by letter: M main, T tool, C canvas, E instruction editor (the
// canvas window's), D project dialog (the tool window's), P help page (the
// main window's), S source text (the main window's), B message box (the tool
// window's), X tutorial (its own), F a box of the tutorial's.
int windows[26];
ProgramWindows::Window at(char w) { return &windows[w - 'A']; }
char letterOf(ProgramWindows::Window w) {
    return static_cast<char>('A' + (static_cast<const int*>(w) - windows));
}

struct Ev {
    char what;  // '+' shown, '-' hidden, 'x' destroyed
    char w;
    Kind kind = Kind::Owned;
    char owner = 0;
};

// The three windows, shown as the start-up shows them.
const std::vector<Ev> kStart = {{'+', 'M', Kind::Main}, {'+', 'C', Kind::Canvas}, {'+', 'T', Kind::Tool, 'C'}};

std::string nameOf(char w) { return w == 'M' ? "MENUPRI" : w == 'T' ? "UTILES" : w == 'C' ? "MESA" : std::string(1, w); }

void play(ProgramWindows& all, const std::vector<Ev>& events) {
    for (const Ev& e : events) {
        if (e.what == '+') all.shown(at(e.w), e.kind, e.owner ? at(e.owner) : nullptr, nameOf(e.w));
        else if (e.what == '-') all.hidden(at(e.w));
        else all.forget(at(e.w));
    }
}

std::string letters(const std::vector<ProgramWindows::Window>& ws) {
    std::string s;
    for (ProgramWindows::Window w : ws) s += letterOf(w);
    return s;
}

}  // namespace

// Events in, then the stacking order (back to front) for the model's order
// (front first), and which windows belong to the program.
TEST(ProgramWindows, EveryWindowStandsInItsPlaceAndBelongsThroughItsOwners) {
    struct Case {
        const char* what;
        std::vector<Ev> events;
        std::vector<std::string> model;
        bool strip;
        char box;  // the modal box shown, 0 for none
        std::string order;
        std::string belonging;  // the shown windows other than the three that belong
    };
    const std::vector<std::string> toolFirst = {"UTILES", "MENUPRI", "MESA"};
    const std::vector<Case> cases = {
        {"the three in the model's order", {}, toolFirst, false, 0, "CMT", ""},
        {"the strip stays in front of the canvas window clicked last", {}, {"MESA", "UTILES", "MENUPRI"}, true, 0,
         "CTM", ""},
        {"the tool window stays in front of the canvas window", {}, {"MESA", "UTILES", "MENUPRI"}, false, 0, "MCT",
         ""},
        {"owned windows in front of the three, in the order shown",
         {{'+', 'P', Kind::Owned, 'M'}, {'+', 'E', Kind::Owned, 'C'}, {'+', 'S', Kind::Owned, 'M'}},
         toolFirst, false, 0, "CMTPES", "PES"},
        {"a help page hidden, the editor destroyed",
         {{'+', 'P', Kind::Owned, 'M'}, {'+', 'E', Kind::Owned, 'C'}, {'-', 'P'}, {'x', 'E'}},
         toolFirst, false, 0, "CMT", ""},
        {"the project dialog named in the model's order stands with the owned windows",
         {{'+', 'D', Kind::Owned, 'T'}, {'+', 'P', Kind::Owned, 'M'}}, {"D", "UTILES", "MENUPRI", "MESA"}, false, 0,
         "CMTDP", "DP"},
        {"the tutorial in front of the program's windows, the box in front of all",
         {{'+', 'X', Kind::Own}, {'+', 'B', Kind::Box, 'T'}, {'+', 'P', Kind::Owned, 'M'}}, toolFirst, false, 'B',
         "CMTPXB", "BP"},
        {"a window whose owner is hidden stands nowhere",
         {{'+', 'E', Kind::Owned, 'C'}, {'-', 'C'}, {'-', 'T'}}, toolFirst, false, 0, "M", "E"},
        {"a box of the tutorial's is not the program's own",
         {{'+', 'X', Kind::Own}, {'+', 'F', Kind::Box, 'X'}}, toolFirst, false, 'F', "CMTXF", ""},
        {"a dialog shown again as a modal box",
         {{'+', 'D', Kind::Owned, 'T'}, {'-', 'D'}, {'+', 'D', Kind::Box, 'T'}}, toolFirst, false, 'D', "CMTD", "D"},
        {"owners in a loop belong to nothing",
         {{'+', 'E', Kind::Owned, 'P'}, {'+', 'P', Kind::Owned, 'E'}}, toolFirst, false, 0, "CMTEP", ""},
    };
    for (const Case& c : cases) {
        ProgramWindows all;
        play(all, kStart);
        play(all, c.events);
        EXPECT_EQ(letters(all.stackingOrder(c.model, c.strip, c.box ? at(c.box) : nullptr, "MENUPRI", "UTILES",
                                            "MESA")),
                  c.order)
            << c.what;
        EXPECT_EQ(letters(all.shownBelonging()), c.belonging) << c.what;
        for (char w : {'M', 'T', 'C'}) EXPECT_TRUE(all.belongsToProgram(at(w))) << c.what;
        EXPECT_FALSE(all.belongsToProgram(at('Z'))) << c.what;
    }
}
