#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "front/FrontProgram.h"
#include "shell/TopLevelsQt.h"
#include "shell/WindowHintsQt.h"
#include "shell/WindowPlansQt.h"

using tz::front::PlanRestack;

namespace {

// What a window manager does with the requests: each window goes just above
// its sibling.
std::vector<std::uint32_t> applied(const std::vector<std::uint32_t>& tops, std::vector<std::uint32_t> stack,
                                   const std::vector<tz::front::RestackRequest>& requests) {
    for (const auto& q : requests) {
        EXPECT_LT(q.window, tops.size());
        if (q.window >= tops.size()) break;
        const std::uint32_t w = tops[q.window];
        if (w == q.sibling) continue;
        stack.erase(std::remove(stack.begin(), stack.end(), w), stack.end());
        const auto at = std::find(stack.begin(), stack.end(), q.sibling);
        EXPECT_NE(at, stack.end()) << "sibling " << q.sibling;
        stack.insert(at == stack.end() ? at : at + 1, w);
    }
    return stack;
}

TEST(WindowHints, RestackPlanPutsTheWindowsOnTopInTheirOrder) {
    // Frames 1, 2, 3 are the program's, back to front; 9 and 8 another program's.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> tops, stack;
    };
    const Case cases[] = {
        // The first window is not shown on top, the second stands right above
        // the highest other window (which overran the plan's stack before).
        {"the first window out, the second in place", {1, 2}, {9, 2}},
        {"in reverse order", {1, 2}, {9, 2, 1}},
        {"none on top", {1, 2, 3}, {9}},
        {"the middle one out of place", {1, 2, 3}, {9, 1, 3, 2}},
        {"no other window", {1, 2, 3}, {3, 1, 2}},
        {"another window between them", {1, 2, 3}, {8, 3}},
    };
    for (const Case& c : cases) {
        const auto requests = PlanRestack(c.tops, c.stack);
        const auto after = applied(c.tops, c.stack, requests);
        ASSERT_GE(after.size(), c.tops.size()) << c.what;
        EXPECT_TRUE(std::equal(c.tops.begin(), c.tops.end(), after.end() - static_cast<long>(c.tops.size())))
            << c.what;
    }
}

// What a window manager that raises an owned window's owner along with it does
// (xfwm4): the owner goes just below the window above the sibling, its owned
// windows after it in their order, and the window raised last of them; a
// request for the window it raised last is dropped.
std::vector<std::uint32_t> appliedWithOwners(const std::vector<std::uint32_t>& tops, std::vector<std::uint32_t> stack,
                                             const std::map<std::uint32_t, std::uint32_t>& ownerOf,
                                             const std::vector<tz::front::RestackRequest>& requests,
                                             std::uint32_t lastRaised = 0) {
    const auto raiseOne = [&](std::uint32_t c, std::uint32_t over) {
        const std::vector<std::uint32_t> before = stack;
        stack.erase(std::remove(stack.begin(), stack.end(), c), stack.end());
        const bool found = over != 0 && std::find(stack.begin(), stack.end(), over) != stack.end();
        const auto place = [&](std::uint32_t w) {
            stack.erase(std::remove(stack.begin(), stack.end(), w), stack.end());
            stack.insert(found ? std::find(stack.begin(), stack.end(), over) : stack.end(), w);
        };
        place(c);
        for (const std::uint32_t w : before) {
            const auto o = ownerOf.find(w);
            if (w != c && o != ownerOf.end() && o->second == c && w != over) place(w);
        }
    };
    for (const auto& q : requests) {
        const std::uint32_t w = tops[q.window];
        if (w == lastRaised) continue;
        const auto at = std::find(stack.begin(), stack.end(), q.sibling);
        const std::uint32_t over = at != stack.end() && at + 1 != stack.end() ? *(at + 1) : 0;
        const auto o = ownerOf.find(w);
        const std::uint32_t owner = o != ownerOf.end() ? o->second : w;
        raiseOne(owner, over);
        if (owner != w) raiseOne(w, over);
        lastRaised = w;
    }
    return stack;
}

TEST(WindowHints, RestackPlanHoldsWhereOwnersAreRaisedAlong) {
    // The canvas window (1) owns the tool window (2) and the editor (4); the
    // strip (3) stands between them. Every order they can stand in, with and
    // without another program's window (9) below, under a window manager that
    // takes each request as asked and under one that raises owners along.
    const std::vector<std::uint32_t> tops = {1, 2, 3, 4};
    const std::vector<bool> owned = {false, true, false, true};
    const std::map<std::uint32_t, std::uint32_t> ownerOf = {{2, 1}, {4, 1}};
    std::vector<std::uint32_t> order = {1, 2, 3, 4};
    std::sort(order.begin(), order.end());
    do {
        for (const bool other : {false, true}) {
            std::vector<std::uint32_t> stack = order;
            if (other) stack.insert(stack.begin(), 9);
            const auto requests = tz::front::PlanRestack(tops, stack, owned);
            std::string seen;
            for (const std::uint32_t w : stack) seen += std::to_string(w);
            const auto plain = applied(tops, stack, requests);
            EXPECT_TRUE(std::equal(tops.begin(), tops.end(), plain.end() - 4)) << seen;
            // Such a window manager keeps owned windows above their owner.
            const auto canvas = std::find(order.begin(), order.end(), 1);
            if (canvas != order.begin() && (std::find(order.begin(), canvas, 2) != canvas ||
                                            std::find(order.begin(), canvas, 4) != canvas))
                continue;
            // Whichever window it raised last, by its own choice.
            for (const std::uint32_t last : {0u, 1u, 2u, 3u, 4u}) {
                const auto withOwners = appliedWithOwners(tops, stack, ownerOf, requests, last);
                EXPECT_TRUE(std::equal(tops.begin(), tops.end(), withOwners.end() - 4))
                    << seen << " raising owners along, " << last << " raised last";
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(WindowHints, WindowsInPlaceAreNotAsked) {
    EXPECT_TRUE(PlanRestack({1, 2, 3}, {9, 1, 2, 3}).empty());
    EXPECT_TRUE(PlanRestack({1, 2}, {1, 2}).empty());
    EXPECT_TRUE(PlanRestack({1}, {}).empty());
}

// A window manager's stack, bottom to top, after it raised each window in
// turn: a window goes on top, and one it owns stays above its owner. One that
// raises an owner with a window it owns (`dragsOwners`) raises the owner first.
// Then the requests that put a window just below another.
std::vector<std::uint32_t> stackAfter(std::vector<std::uint32_t> stack, const std::vector<std::uint32_t>& raised,
                                      const std::vector<int>& owners, bool dragsOwners,
                                      const std::vector<tz::front::RestackRequest>& below = {}) {
    const auto ownerOf = [&](std::uint32_t w) -> std::uint32_t {
        const auto at = std::find(raised.begin(), raised.end(), w);
        if (at == raised.end()) return 0;
        const int o = owners[static_cast<std::size_t>(at - raised.begin())];
        return o < 0 ? 0 : raised[static_cast<std::size_t>(o)];
    };
    const auto place = [&stack](std::uint32_t w) { return std::find(stack.begin(), stack.end(), w); };
    const auto keepOwnedAbove = [&] {
        for (bool moved = true; moved;) {
            moved = false;
            for (std::uint32_t w : std::vector<std::uint32_t>(stack)) {
                const std::uint32_t owner = ownerOf(w);
                if (owner && place(w) < place(owner)) {
                    stack.erase(place(w));
                    stack.insert(place(owner) + 1, w);
                    moved = true;
                }
            }
        }
    };
    const auto toTop = [&](std::uint32_t w) {
        stack.erase(place(w));
        stack.push_back(w);
    };
    for (std::uint32_t w : raised) {
        if (dragsOwners)
            for (std::uint32_t o = ownerOf(w); o; o = ownerOf(o)) toTop(o);
        toTop(w);
        keepOwnedAbove();
    }
    for (const auto& q : below) {
        const std::uint32_t w = raised[q.window];
        stack.erase(place(w));
        stack.insert(place(q.sibling), w);
        keepOwnedAbove();
    }
    return stack;
}

TEST(WindowHints, AWindowRaisedBetweenAnOwnerAndItsOwnedWindowEndsBetweenThem) {
    // 1 the canvas window, 2 the tool window and 4 the instruction editor it
    // owns, 3 the strip, 5 a box the strip owns; 9 another program's window.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> raised;
        std::vector<int> owners;
        std::vector<std::uint32_t> stack;
    };
    const Case cases[] = {
        {"the editor open", {1, 2, 3, 4}, {-1, 0, -1, 0}, {9, 1, 2, 3, 4}},
        {"from the owner's own raise", {1, 2, 3, 4}, {-1, 0, -1, 0}, {3, 1, 2, 4, 9}},
        {"from the reverse order", {1, 2, 3, 4}, {-1, 0, -1, 0}, {4, 3, 2, 1}},
        {"a box of the strip's over the editor", {1, 2, 3, 4, 5}, {-1, 0, -1, 0, 2}, {5, 9, 4, 3, 2, 1}},
        {"only the three", {1, 2, 3}, {-1, 0, -1}, {3, 9, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool drags : {false, true}) {
            SCOPED_TRACE(drags ? "the owner raised with the owned window" : "each raised alone");
            const auto told = stackAfter(c.stack, c.raised, c.owners, drags);
            const auto requests = tz::front::PlanBelowOwned(c.raised, c.owners, told);
            // A window manager that raised them as asked is asked nothing.
            if (!drags) EXPECT_TRUE(requests.empty());
            const auto after = stackAfter(c.stack, c.raised, c.owners, drags, requests);
            std::vector<std::uint32_t> order;
            for (std::uint32_t w : after)
                if (std::find(c.raised.begin(), c.raised.end(), w) != c.raised.end()) order.push_back(w);
            EXPECT_EQ(order, c.raised);
            EXPECT_EQ(after.back(), c.raised.back());
        }
    }
}

TEST(WindowHints, WindowsGoneOrNotToldAreNotAsked) {
    // The strip gone (0), or the editor not among the managed windows.
    EXPECT_TRUE(tz::front::PlanBelowOwned({1, 2, 0, 4}, {-1, 0, -1, 0}, {1, 2, 4}).empty());
    EXPECT_TRUE(tz::front::PlanBelowOwned({1, 2, 3, 4}, {-1, 0, -1, 0}, {3, 1, 2}).empty());
}

TEST(WindowHints, WindowsLeftApartByARefusedRaiseAreAskedTogether) {
    // 1 the canvas window, 2 the tool window, 3 the strip, 4 the instruction
    // editor; 9 and 8 other programs' windows. The stack as a window manager
    // that raised only the clicked window and those it owns leaves it.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> raised;
        std::vector<std::uint32_t> stack;
    };
    const Case cases[] = {
        {"a click on the canvas window over another program's", {1, 2, 3}, {3, 9, 1, 2}},
        {"with the editor open", {1, 2, 3, 4}, {3, 9, 1, 2, 4}},
        {"two others, one between", {1, 2, 3}, {8, 1, 9, 2, 3}},
        {"the strip in front already, another between", {1, 2, 3}, {1, 9, 2, 3}},
        {"the editor left under the strip after a restore", {1, 2, 3, 4}, {9, 1, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto requests = tz::front::PlanTogether(c.raised, c.stack);
        // Each request puts the window just below its sibling, in turn.
        std::vector<std::uint32_t> after = c.stack;
        for (const auto& q : requests) {
            const std::uint32_t w = c.raised[q.window];
            after.erase(std::find(after.begin(), after.end(), w));
            after.insert(std::find(after.begin(), after.end(), q.sibling), w);
        }
        const auto others = static_cast<long>(c.stack.size() - c.raised.size());
        EXPECT_EQ(std::vector<std::uint32_t>(after.begin() + others, after.end()), c.raised);
        // The others keep their order below them.
        std::vector<std::uint32_t> below;
        for (std::uint32_t w : c.stack)
            if (std::find(c.raised.begin(), c.raised.end(), w) == c.raised.end()) below.push_back(w);
        EXPECT_EQ(std::vector<std::uint32_t>(after.begin(), after.begin() + others), below);
    }
    // The front one in front with nothing of another program's between them:
    // nothing is asked, whatever the order behind it (a window manager keeps
    // an owned window over its owner).
    EXPECT_TRUE(tz::front::PlanTogether({1, 2, 3}, {9, 1, 2, 3}).empty());
    EXPECT_TRUE(tz::front::PlanTogether({1, 2, 3, 4}, {9, 2, 1, 3, 4}).empty());
    // A window gone, or not shown.
    EXPECT_TRUE(tz::front::PlanTogether({1, 0, 3}, {1, 3}).empty());
    EXPECT_TRUE(tz::front::PlanTogether({1, 2, 3}, {9, 1}).empty());
}

// A window whose controls need a client area of at least 150 pixels across.
class NarrowestWindow : public QWidget, public tz::front::PlacedWindow {
public:
    int minClientWidth() const override { return 150; }
};

// Under a window manager that tells no work area, what the panels' struts
// leave of each screen: two screens side by side, 1024x768 each.
TEST(WindowHints, PanelsStrutsNarrowTheScreensTheyReach) {
    using tz::front::Strut;
    const QSize root(2048, 768);
    const QRect left(0, 0, 1024, 768), right(1024, 0, 1024, 768);
    Strut bar;  // a bar along the top naming no span (awesome's)
    bar.top = 21;
    Strut topRight;  // a bar over the right screen only
    topRight.top = 30;
    topRight.topFrom = 1024;
    topRight.topTo = 2047;
    Strut dock;  // a dock at the right edge, the whole height
    dock.right = 100;
    dock.rightTo = 767;
    Strut taskbar;  // a taskbar along the bottom of the left screen
    taskbar.bottom = 40;
    taskbar.bottomTo = 1023;
    Strut everything;  // a strut that would leave nothing
    everything.top = 800;
    struct Case {
        const char* what;
        QRect screen;
        std::vector<Strut> struts;
        QRect area;
        double ratio = 1;  // server pixels to one of the toolkit's (2 at scale 2 or 192 dpi)
    } cases[] = {
        {"no panel", left, {}, left},
        {"a bar naming no span", left, {bar}, QRect(0, 21, 1024, 747)},
        {"a bar over the other screen", left, {topRight}, left},
        {"a bar over this screen", right, {topRight}, QRect(1024, 30, 1024, 738)},
        {"a dock at the far edge of the root", right, {dock}, QRect(1024, 0, 924, 768)},
        {"a dock beyond the screen", left, {dock}, left},
        {"the higher of two bars, and a taskbar", left, {bar, topRight, taskbar}, QRect(0, 21, 1024, 707)},
        {"a strut leaving nothing", left, {everything}, left},
        {"at scale 2, a taskbar as the server has it", QRect(0, 0, 512, 384), {taskbar}, QRect(0, 0, 512, 364), 2},
        {"at scale 2, a bar over this screen", QRect(512, 0, 512, 384), {topRight}, QRect(512, 15, 512, 369), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tz::front::AreaLeftByStruts(c.screen, root, c.struts, c.ratio), c.area) << c.what;
}

// What the window server tells in its pixels (frames, client areas) is taken
// in the toolkit's: at scale 2 a strip measured in the server's pixels would
// stand twice as high, and the tool window below it would start far down.
TEST(WindowHints, TheServersPixelsAreTakenInTheToolkitsUnits) {
    using tz::front::LogicalMargins;
    using tz::front::LogicalRect;
    EXPECT_EQ(LogicalMargins(QMargins(4, 30, 4, 4), 1), QMargins(4, 30, 4, 4));
    EXPECT_EQ(LogicalMargins(QMargins(4, 30, 4, 4), 2), QMargins(2, 15, 2, 2));
    EXPECT_EQ(LogicalRect(QRect(8, 60, 2544, 1372), 1), QRect(8, 60, 2544, 1372));
    EXPECT_EQ(LogicalRect(QRect(8, 60, 2544, 1372), 2), QRect(4, 30, 1272, 686));
    // Rectangles that meet on the server meet in the toolkit's units too.
    const QRect strip = LogicalRect(QRect(0, 0, 2560, 75), 1.5), below = LogicalRect(QRect(0, 75, 2560, 300), 1.5);
    EXPECT_EQ(strip.bottom() + 1, below.top());
}

TEST(WindowHints, AnOuterFrameTooNarrowForTheContentsKeepsTheClientAreaWide) {
    // A window manager's thick frame leaves less of the outer frame to the
    // client area than the design needs: the window grows instead of cutting
    // its controls, and keeps the place and height asked for.
    tz::test::ensureApp();
    for (const bool fixedSize : {true, false}) {
        SCOPED_TRACE(fixedSize);
        NarrowestWindow w;
        auto* frame = new tz::front::OuterFrame(&w, fixedSize);
        frame->setOuter(QRect(10, 20, 100, 60));
        EXPECT_EQ(w.width(), 150);
        EXPECT_EQ(w.height(), 60);
        EXPECT_EQ(w.pos(), QPoint(10, 20));
        frame->setOuter(QRect(10, 20, 300, 60));
        EXPECT_EQ(w.width(), 300);
    }
}

}  // namespace
