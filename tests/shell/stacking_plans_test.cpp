#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "shell/StackingPlans.h"

using tz::RestackRequest;
using Ids = std::vector<std::uint32_t>;

// The stack the program's windows are restacked over: walked down from the
// top of the screen, the program's windows and hidden ones are passed, the
// first other shown window ends it; a window the server cannot tell of ends
// it too, left out. Only the windows passed are asked of.
TEST(StackingPlans, WindowsOnTopStopAtTheHighestOtherShownWindow) {
    // 1, 2, 3: the program's frames; 5, 6: other programs' shown; 7 hidden; 8 gone;
    // 4: the program's own window shown unframed.
    const std::map<std::uint32_t, std::optional<bool>> server = {
        {4, true}, {5, true}, {6, true}, {7, false}, {8, std::nullopt}};
    struct Case {
        const char* what;
        Ids children, tops, onTop, asked;
        Ids unframed = {};
    };
    const std::vector<Case> cases = {
        {"hidden windows between", {6, 5, 1, 7, 2}, {1, 2}, {5, 1, 2}, {7, 5}},
        {"another window on top", {1, 2, 5}, {1, 2}, {5}, {5}},
        {"no other window", {2, 1}, {1, 2}, {2, 1}, {}},
        {"a window the server cannot tell of", {5, 8, 3}, {3}, {3}, {8}},
        {"only hidden windows below", {7, 1, 3}, {1, 3}, {1, 3}, {7}},
        {"the program's unframed window passed over", {5, 1, 4, 2}, {1, 2}, {5, 1, 2}, {5}, {4}},
    };
    for (const Case& c : cases) {
        Ids asked;
        const Ids onTop = tz::WindowsOnTop(
            c.children, c.tops,
            [&](std::uint32_t w) {
                asked.push_back(w);
                return server.at(w);
            },
            c.unframed);
        EXPECT_EQ(onTop, c.onTop) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

// After the raises: windows split by another program's window are brought
// together, asked by their own ids; otherwise a window the manager left
// between an owner and the window it owns goes back below the owned one;
// with a window not framed, they are not brought together.
TEST(StackingPlans, AfterTheRaisesTogetherFirstThenBelowTheOwned) {
    // Windows 11, 12, 13 in frames 1, 2, 3; 13 belongs to 11; 9 is another program's frame.
    const Ids ids = {11, 12, 13};
    const std::vector<int> owners = {-1, -1, 0};
    const Ids ownerOverMiddle = {12, 11, 13};  // the manager's stacking list: 11 raised with 13, over 12
    struct Case {
        const char* what;
        Ids ids;
        std::optional<Ids> frames;
        Ids shownFrames, stack;
        std::vector<RestackRequest> expected;
    };
    const std::vector<Case> cases = {
        {"another window between them", ids, Ids{1, 2, 3}, {1, 9, 2, 3}, ownerOverMiddle, {{1, 13}, {0, 12}}},
        {"the front one not on top", ids, Ids{1, 2, 3}, {1, 3, 2}, {11, 13, 12}, {{2, 12}, {1, 13}, {0, 12}}},
        {"together, the owner over the middle one", ids, Ids{1, 2, 3}, {2, 1, 3}, ownerOverMiddle, {{1, 13}}},
        {"a window shown unframed", ids, std::nullopt, {1, 9, 2, 3}, ownerOverMiddle, {{1, 13}}},
        {"in order", ids, Ids{1, 2, 3}, {9, 1, 2, 3}, {11, 12, 13}, {}},
        {"a window gone", {11, 0, 13}, Ids{1, 0, 3}, {1, 9, 3}, {11, 13}, {{0, 13}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tz::PlanAfterRaises(c.ids, owners, c.frames, c.shownFrames, c.stack), c.expected) << c.what;
}

// The windows restacked are those shown in a frame; one hidden or shown
// unframed is left out (the latter told); nothing at all when the server
// cannot tell of one, or two share a frame.
TEST(StackingPlans, OnlyWindowsShownInAFrameAreRestacked) {
    using tz::FramedWindow;
    // Windows 11, 12, 13; frames 1, 2, 3 shown, 4 hidden; 14 stands unframed, shown.
    const std::map<std::uint32_t, std::optional<std::uint32_t>> frames = {
        {11, 1}, {12, 2}, {13, 3}, {15, 4}, {14, 14}, {16, std::nullopt}, {17, 1}};
    const std::map<std::uint32_t, std::optional<bool>> shown = {{1, true}, {2, true}, {3, true}, {4, false},
                                                                {14, true}};
    struct Case {
        const char* what;
        Ids clients;
        std::optional<std::vector<FramedWindow>> framed;
        Ids unframed;
    };
    const std::vector<Case> cases = {
        {"all framed", {11, 12, 13}, std::vector<FramedWindow>{{11, 1, false}, {12, 2, true}, {13, 3, false}}, {}},
        {"one hidden", {11, 15, 13}, std::vector<FramedWindow>{{11, 1, false}, {13, 3, false}}, {}},
        {"one unframed", {14, 12}, std::vector<FramedWindow>{{12, 2, true}}, {14}},
        {"one the server cannot tell of", {11, 16}, std::nullopt, {}},
        {"two in one frame", {11, 17}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Ids unframed;
        const auto framed = tz::FramedShown(
            c.clients, {false, true, false}, [&](std::uint32_t w) { return frames.at(w); },
            [&](std::uint32_t f) { return shown.at(f); }, unframed);
        EXPECT_EQ(framed, c.framed) << c.what;
        EXPECT_EQ(unframed, c.unframed) << c.what;
    }
}
