/*
 * Tests the functions that turn window-server readings into decisions. They cover where a window's
 * frame is learnt, frame extents from geometry, panel struts, hidden and iconic states, user
 * presses, the stacking check's frame lookups, a window's standing place, the window manager's
 * offers and where the focus lies. Each server question is passed in as a lambda that notes its
 * call, so the tests check both the result and which questions were asked, in what order, and
 * where the asking stops.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/WindowReadings.h"

using namespace tz;

namespace {

// A told frame wins whether or not the server is X11. On X11 without a window manager there is no
// frame. With a window manager, the frame is not known yet while frames are still to come;
// otherwise it is read from the frame window. Off X11, an untold frame comes from the toolkit.
TEST(WindowReadings, TheFrameIsTakenFromWhereItIsKnown) {
    struct Row {
        bool x11, told, windowManager, framesToCome;
        FrameSource source;
    };
    const Row rows[] = {
        {true, true, true, true, FrameSource::Told},
        {true, false, false, false, FrameSource::NoFrame},
        {true, false, true, true, FrameSource::NotKnownYet},
        {true, false, true, false, FrameSource::FrameWindow},
        {false, false, false, false, FrameSource::Toolkit},
        {false, true, false, false, FrameSource::Told},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FrameSourceOf(r.x11, r.told, r.windowManager, r.framesToCome), r.source)
            << r.x11 << r.told << r.windowManager << r.framesToCome;
}

// Extents are left, right, top, bottom. In the first row left = 5 + 0 = 5, top = 25, right = 210 -
// 5 - 200 = 5 and bottom = 130 - 25 - 100 = 5. A border of 2 adds 2 to each side. A client 200
// wide cannot fit in 150, and FrameBetween with equal rectangles, or with a client left of the
// outer corner (0 < 10), gives no frame.
TEST(WindowReadings, AFrameIsKnownOnlyWhereItSurroundsTheClientArea) {
    struct Row {
        std::string what;
        std::optional<FrameExtents> got, want;
    };
    const Row rows[] = {
        {"a frame window with a title bar", FrameInFrameWindow({0, 0, 210, 130}, 0, {5, 25, 200, 100}),
         FrameExtents{5, 5, 25, 5}},
        {"its own border is part of it", FrameInFrameWindow({0, 0, 210, 130}, 2, {5, 25, 200, 100}),
         FrameExtents{7, 7, 27, 7}},
        {"a client area larger than the frame window", FrameInFrameWindow({0, 0, 150, 130}, 0, {5, 25, 200, 100}),
         std::nullopt},
        {"the toolkit's frame", FrameBetween({10, 20, 210, 130}, {15, 45, 200, 100}), FrameExtents{5, 5, 25, 5}},
        {"the toolkit takes no frame", FrameBetween({10, 20, 200, 100}, {10, 20, 200, 100}), std::nullopt},
        {"the toolkit's frame lags behind the place", FrameBetween({10, 20, 210, 130}, {0, 45, 200, 100}),
         std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// The 12-value partial strut is used when complete. When it is missing or cut to 4 values, the
// 4-value whole strut stands in with the rest zero. A whole strut of 3 values with no partial
// gives none, and so does a panel that is not shown.
TEST(WindowReadings, APanelsStrutIsReadFromItsWholeProperties) {
    const std::vector<std::uint32_t> partial = {0, 0, 24, 0, 0, 0, 0, 0, 0, 1279, 0, 0};
    const std::vector<std::uint32_t> whole = {0, 0, 30, 0};
    EXPECT_EQ(StrutRead(true, partial, whole), (Strut{0, 0, 24, 0, 0, 0, 0, 0, 0, 1279, 0, 0}));
    EXPECT_EQ(StrutRead(true, {}, whole), (Strut{0, 0, 30, 0}));
    EXPECT_EQ(StrutRead(true, {0, 0, 24, 0}, whole), (Strut{0, 0, 30, 0})) << "a partial strut cut short";
    EXPECT_EQ(StrutRead(true, {}, {0, 0, 30}), std::nullopt);
    EXPECT_EQ(StrutRead(false, partial, whole), std::nullopt) << "a panel not shown";
    // The first id shares the base's bits outside the mask, the second does not.
    EXPECT_TRUE(OwnWindowId(0x04a00012, 0x04a00000, 0x001fffff));
    EXPECT_FALSE(OwnWindowId(0x02800003, 0x04a00000, 0x001fffff));
}

// HiddenStateRead notes whether the hidden atom is among the states and passes the mapped flag
// through. A window counts as iconified whenever it is hidden, and as iconified while mapped only
// when both hold. The window manager's state value 3 is the iconic state, 1 normal and 0
// withdrawn; an empty value tells nothing.
TEST(WindowReadings, TheWindowManagersStatesTellAnIconifiedWindow) {
    constexpr std::uint32_t kHidden = 301, kOther = 302;
    const HiddenState hiddenMapped = HiddenStateRead({kOther, kHidden}, kHidden, true);
    const HiddenState shownUnmapped = HiddenStateRead({kOther}, kHidden, false);
    EXPECT_TRUE(hiddenMapped.hidden && hiddenMapped.mapped);
    EXPECT_FALSE(shownUnmapped.hidden || shownUnmapped.mapped);
    struct Row {
        std::optional<HiddenState> s;
        bool iconified, whileMapped;
    };
    const Row rows[] = {
        {std::nullopt, true, false},  // no hidden state named: the toolkit's minimised state stands
        {HiddenState{true, true}, true, true},
        {HiddenState{true, false}, true, false},
        {HiddenState{false, false}, false, false},  // a virtual desktop left
        {HiddenState{false, true}, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IconifiedByHiddenState(r.s), r.iconified);
        EXPECT_EQ(IconifiedWhileMapped(r.s), r.whileMapped);
    }
    EXPECT_EQ(IconicByWindowManagerState({3, 0}), true);
    EXPECT_EQ(IconicByWindowManagerState({1, 0}), false);
    EXPECT_EQ(IconicByWindowManagerState({0}), false) << "withdrawn";
    EXPECT_EQ(IconicByWindowManagerState({}), std::nullopt);
}

// Core events 2 and 4 (key and button press) count, while releases and motion do not. Kind 35 is a
// generic event: it counts only when its extension is the input extension's opcode and its type is
// a key press, a button press or a touch begin. An opcode of 0 means no input extension, so even a
// matching extension of 0 is refused.
TEST(WindowReadings, TheUsersPressesAreTheCoreAndInputExtensionsPresses) {
    constexpr std::uint8_t kInput = 131;
    struct Row {
        std::uint8_t kind, extension;
        std::uint16_t type;
        std::uint8_t opcode;
        bool press;
    };
    const Row rows[] = {
        {2, 0, 0, kInput, true},        // a key
        {4, 0, 0, kInput, true},        // a pointer button
        {3, 0, 0, kInput, false},       // a key's release
        {6, 0, 0, kInput, false},       // the pointer's motion
        {35, kInput, 2, kInput, true},  // the input extension's key
        {35, kInput, 4, kInput, true},  // its button
        {35, kInput, 18, kInput, true},  // a touch begins
        {35, kInput, 5, kInput, false},  // a button's release
        {35, kInput, 6, kInput, false},  // motion
        {35, 140, 4, kInput, false},     // another extension's event
        {35, 0, 4, 0, false},            // no input extension
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsUserPress(r.kind, r.extension, r.type, r.opcode), r.press)
            << int(r.kind) << " " << int(r.extension) << " " << r.type;
}

// A window server of a few windows, which notes what it was asked.
struct Server {
    std::map<std::uint32_t, std::optional<std::uint32_t>> frameOf;  // the root's child holding each window
    // The window manager's list of the windows it manages.
    std::vector<std::uint32_t> managed;
    // Empty when the root's children cannot be read.
    std::optional<std::vector<std::uint32_t>> rootChildren;
    std::set<std::uint32_t> viewable;
    // Mutable so the lookup handed out by the const frames() can still note its calls.
    mutable std::vector<std::string> asked;
    FrameOf frames() const {
        return [this](std::uint32_t w) {
            asked.push_back("frame of " + std::to_string(w));
            const auto it = frameOf.find(w);
            // An unknown window and one whose frame cannot be told both answer nullopt.
            return it == frameOf.end() ? std::nullopt : it->second;
        };
    }
};

// For "all framed" the count is 3 frame lookups of the ids, 1 managed list, 6 frame lookups of the
// managed windows, 1 root's-children read, and 5 viewable questions for the managed frames 5, 1,
// 6, 2, 3 found among the root's children; 9 is not managed and is not asked. The shown frames
// keep the root's order, without 6. An id of 0 is skipped and left as 0. A window that is its own
// frame, or one the server cannot tell of, ends the reading at once.
TEST(WindowReadings, TheStackingCheckReadsTheFramesOfTheRaisedAndTheManagedFramesShown) {
    using Ids = std::vector<std::uint32_t>;
    // The program's windows 11, 12, 13 in frames 1, 2, 3; another program's
    // 21 in frame 5, 22 in frame 6 (not viewable); 14 shown unframed; 16 not
    // known to the server; 23 managed but gone. 9: a frame of the window
    // manager's own, viewable and not managed.
    Server s;
    s.frameOf = {{11, 1}, {12, 2}, {13, 3}, {21, 5}, {22, 6}, {14, 14}, {16, std::nullopt}, {23, std::nullopt}};
    s.managed = {21, 11, 12, 13, 22, 23};
    s.rootChildren = Ids{5, 1, 9, 6, 2, 3};
    s.viewable = {1, 2, 3, 5, 9};
    struct Case {
        std::string what;
        Ids ids;
        bool rootTold;
        std::optional<Ids> frames;
        Ids shownFrames;
        std::size_t asked;  // how many lookups were made (the viewable: of the managed frames alone)
    };
    const Case cases[] = {
        {"all framed", {11, 12, 13}, true, Ids{1, 2, 3}, {5, 1, 2, 3}, 3 + 1 + 6 + 1 + 5},
        {"a window gone", {11, 0, 13}, true, Ids{1, 0, 3}, {5, 1, 2, 3}, 2 + 1 + 6 + 1 + 5},
        {"one shown unframed: nothing more is asked", {11, 14, 13}, true, std::nullopt, {}, 2},
        {"one not known to the server", {16, 12}, true, std::nullopt, {}, 1},
        {"the root's children not told", {11, 12}, false, std::nullopt, {}, 2 + 1 + 6 + 1},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so its notes start empty and removing the root's
        // children touches only that case.
        Server server = s;
        if (!c.rootTold) server.rootChildren.reset();
        Ids shownFrames;
        const std::optional<Ids> frames = RaisedFramesRead(
            c.ids, server.frames(),
            [&] {
                server.asked.push_back("managed");
                return server.managed;
            },
            [&] {
                server.asked.push_back("root's children");
                return server.rootChildren;
            },
            [&](std::uint32_t w) {
                server.asked.push_back("viewable " + std::to_string(w));
                return server.viewable.count(w) > 0;
            },
            shownFrames);
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(shownFrames, c.shownFrames) << c.what;
        EXPECT_EQ(server.asked.size(), c.asked) << c.what;
    }
}

// Questions go in the order mapped, client, told, frame of 7, corner of that frame. A told frame
// places the outer corner at the client minus left and top: (105 - 4, 130 - 28) = (101, 102). A
// frame that is the window itself, or one that cannot be told, leaves the outer corner at the
// client, and the corner is not asked.
TEST(WindowReadings, AWindowStandsWhereItsToldFrameOrItsFrameWindowSays) {
    // Window 7, its client area at (105, 130): framed by frame window 70 at
    // (100, 100), or unframed, or held by a frame the server cannot tell.
    struct Case {
        std::string what;
        bool mapped;
        std::optional<ScreenPoint> client;
        std::optional<FrameExtents> told;
        std::optional<std::uint32_t> frame;
        std::optional<ScreenPoint> corner;
        std::optional<StandingPlace> place;
        std::vector<std::string> asked;
    };
    const ScreenPoint client{105, 130}, corner{100, 100};
    const Case cases[] = {
        {"the told frame", true, client, FrameExtents{4, 4, 28, 4}, 70, corner,
         StandingPlace{client, {101, 102}}, {"mapped", "client", "told"}},
        {"the frame window", true, client, std::nullopt, 70, corner, StandingPlace{client, corner},
         {"mapped", "client", "told", "frame", "corner"}},
        {"the frame window's place not told", true, client, std::nullopt, 70, std::nullopt, std::nullopt,
         {"mapped", "client", "told", "frame", "corner"}},
        {"no frame", true, client, std::nullopt, 7, corner, StandingPlace{client, client},
         {"mapped", "client", "told", "frame"}},
        {"the frame window not told", true, client, std::nullopt, std::nullopt, corner, StandingPlace{client, client},
         {"mapped", "client", "told", "frame"}},
        {"the client area's place not told", true, std::nullopt, FrameExtents{4, 4, 28, 4}, 70, corner, std::nullopt,
         {"mapped", "client"}},
        {"not mapped", false, client, FrameExtents{4, 4, 28, 4}, 70, corner, std::nullopt, {"mapped"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        PlaceLookups ask;
        ask.mapped = [&] {
            asked.push_back("mapped");
            return c.mapped;
        };
        ask.client = [&] {
            asked.push_back("client");
            return c.client;
        };
        ask.told = [&] {
            asked.push_back("told");
            return c.told;
        };
        ask.frameOf = [&](std::uint32_t w) {
            asked.push_back("frame");
            return w == 7 ? c.frame : std::nullopt;
        };
        ask.cornerOf = [&](std::uint32_t f) {
            asked.push_back("corner");
            return f == 70 ? c.corner : std::nullopt;
        };
        EXPECT_EQ(StandingPlaceRead(7, ask), c.place) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

// Exactly four values are needed. A value that is negative when taken as a signed 32-bit number is
// refused, while all zeros is an empty but valid frame.
TEST(WindowReadings, AToldFrameAndTheStaticGravityAreReadFromWholeValues) {
    EXPECT_EQ(ToldFrameRead({4, 5, 28, 6}), (FrameExtents{4, 5, 28, 6}));
    EXPECT_EQ(ToldFrameRead({0, 0, 0, 0}), FrameExtents{});
    EXPECT_EQ(ToldFrameRead({4, 5, 28}), std::nullopt) << "cut short";
    EXPECT_EQ(ToldFrameRead({}), std::nullopt) << "none told";
    EXPECT_EQ(ToldFrameRead({4, 5, 0xffffffe4, 6}), std::nullopt) << "a width no frame has";
    // The size hints must hold 18 words: bit 9 of word 0 names a gravity, and word 17 holds it; 10
    // is the static gravity.
    std::vector<std::uint32_t> hints(18, 0);
    hints[0] = 1u << 9;
    hints[17] = 10;
    EXPECT_TRUE(StaticGravityRead(hints));
    hints[17] = 1;
    EXPECT_FALSE(StaticGravityRead(hints)) << "the north-west gravity";
    hints[17] = 10;
    hints[0] = 1u << 8;
    EXPECT_FALSE(StaticGravityRead(hints)) << "no gravity named";
    hints[0] = 1u << 9;
    hints.pop_back();
    EXPECT_FALSE(StaticGravityRead(hints)) << "cut short";
}

// The window manager counts as running when some root, not necessarily the first, has substructure
// redirect selected. The check window is asked of only when the root names exactly one non-zero
// window. It is standard only if it is running and that window names itself too, and only then are
// its name, its offers and a complete four-value work area taken. 301 gives frame extents and 302
// restacking, and 999 is ignored.
TEST(WindowReadings, TheWindowManagersOffersAreReadFromTheRoot) {
    // The hints' atoms, in the record's order: frame extents, restack, stacking list, hidden, above.
    const std::vector<std::uint32_t> hintAtoms = {301, 302, 303, 304, 305};
    constexpr std::uint32_t kRedirect = 1u << 20, kOther = 1u << 22;
    constexpr std::uint32_t kOwn = 0x600001;
    struct Case {
        std::string what;
        RootsTold roots;
        CheckWindowTold own;
        bool running, standard, ownAsked;
        std::string name;
        bool frameExtents, restack, workArea;
    };
    const Case cases[] = {
        {"no window manager", {{kOther}, {}, {}, {}}, {}, false, false, false, "", false, false, false},
        {"one that follows no standard", {{kOther | kRedirect}, {}, {301}, {0, 0, 800, 600}}, {}, true, false,
         false, "", false, false, false},
        {"a standard one", {{kRedirect}, {kOwn}, {303, 301, 999}, {0, 24, 800, 576}}, {{kOwn}, "Wm"}, true, true,
         true, "Wm", true, false, true},
        {"on the second screen's root", {{0, kRedirect}, {kOwn}, {302}, {}}, {{kOwn}, "i3"}, true, true, true, "i3",
         false, true, false},
        {"a work area cut short", {{kRedirect}, {kOwn}, {}, {0, 24, 800}}, {{kOwn}, "x"}, true, true, true, "x",
         false, false, false},
        {"one that ended: its window gone", {{0}, {kOwn}, {301}, {}}, {{}, ""}, false, false, true, "", false, false,
         false},
        {"its window names another", {{kRedirect}, {kOwn}, {301}, {}}, {{kOwn + 1}, "y"}, true, false, true, "",
         false, false, false},
        {"the root names none", {{kRedirect}, {0}, {301}, {}}, {{0}, "z"}, true, false, false, "", false, false,
         false},
        {"the root names two", {{kRedirect}, {kOwn, kOwn}, {301}, {}}, {{kOwn}, "z"}, true, false, false, "", false,
         false, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const WindowManagerOffers o = OffersRead(c.roots, hintAtoms, [&](std::uint32_t w) {
            asked = true;
            EXPECT_EQ(w, kOwn) << c.what;
            return c.own;
        });
        EXPECT_EQ(o.running, c.running) << c.what;
        EXPECT_EQ(o.standard, c.standard) << c.what;
        EXPECT_EQ(asked, c.ownAsked) << c.what;
        EXPECT_EQ(o.name, c.name) << c.what;
        EXPECT_EQ(o.frameExtents, c.frameExtents) << c.what;
        EXPECT_EQ(o.restack, c.restack) << c.what;
        EXPECT_EQ(o.workArea, c.workArea) << c.what;
    }
}

TEST(WindowReadings, AWindowOverOthersForAMomentOrUndrawnIsNotShown) {
    struct Row {
        std::string what;
        bool viewable, overrideRedirect, inputOutput, shown;
    };
    const Row rows[] = {
        {"a frame on the screen", true, false, true, true},
        {"a frame unmapped", false, false, true, false},
        {"a menu or a tip", true, true, true, false},
        {"an input-only window (the echo's marker)", true, false, false, false},
    };
    // Shown means viewable, not override-redirect and able to draw, all at once.
    for (const Row& r : rows) EXPECT_EQ(ShownToTheUser(r.viewable, r.overrideRedirect, r.inputOutput), r.shown) << r.what;
}

// The focus is within 7 when it is 7 or its chain of parents reaches 7 before the root, 0. The
// frame 70 above 7 does not count. The map has no entry for 0, so a focus of 0 must be answered
// without asking of it, and a parent the server cannot tell gives no answer.
TEST(WindowReadings, TheFocusIsInAWindowOrOneInsideIt) {
    // Window 7 framed by 70 (a child of the root), holding 71, which holds 72;
    // 80 another top window; 90 a window the server cannot tell of.
    const std::map<std::uint32_t, std::optional<std::uint32_t>> parents = {
        {7, 70}, {70, 0}, {71, 7}, {72, 71}, {80, 0}, {90, std::nullopt}};
    const FrameOf parentOf = [&](std::uint32_t w) { return parents.at(w); };
    struct Row {
        std::uint32_t focus;
        std::optional<bool> within;
    };
    const Row rows[] = {{7, true}, {72, true}, {70, false}, {80, false}, {0, false}, {90, std::nullopt}};
    for (const Row& r : rows) EXPECT_EQ(FocusWithin(7, r.focus, parentOf), r.within) << r.focus;
}

}  // namespace
