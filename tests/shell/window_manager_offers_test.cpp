#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/WindowManagerOffers.h"

using tz::WindowManagerOffers;

// The hints each window manager the program meets names among those the
// record is made of (as they name them on a plain X server), and what the
// record then tells. The tiling one is told by what it offers, not by name.
TEST(WindowManagerOffers, WhatAWindowManagerOffersDecidesNotItsName) {
    const std::string stacking = "_NET_CLIENT_LIST_STACKING", frames = "_NET_FRAME_EXTENTS",
                      restack = "_NET_RESTACK_WINDOW", above = "_NET_WM_STATE_ABOVE", hidden = "_NET_WM_STATE_HIDDEN";
    struct Case {
        std::string name;
        std::vector<std::string> supported;
        bool workArea;
        bool byFocus, byActivation, ownList;
    };
    const std::vector<Case> cases = {
        {"i3", {stacking, hidden}, false, true, true, false},
        {"awesome", {stacking, frames, above, hidden}, false, false, true, false},
        {"Xfwm4", {stacking, frames, above, hidden}, true, false, true, false},
        {"Openbox", {stacking, frames, restack, above, hidden}, true, false, false, false},
        {"Fluxbox", {stacking, frames, restack, above, hidden}, true, false, false, true},
        {"KWin", {stacking, frames, restack, above, hidden}, true, false, false, false},
        // Another window manager that names itself i3 but offers a restack request.
        {"i3", {stacking, restack, hidden}, false, false, false, false},
    };
    for (const Case& c : cases) {
        const WindowManagerOffers o = WindowManagerOffers::from(true, &c.name, c.supported, c.workArea);
        EXPECT_TRUE(o.standard) << c.name;
        EXPECT_EQ(o.stacksByFocusAlone(), c.byFocus) << c.name;
        EXPECT_EQ(o.raisesByActivation(), c.byActivation) << c.name;
        EXPECT_EQ(o.keepsOwnStackingList(), c.ownList) << c.name;
        EXPECT_EQ(o.frameExtents, std::find(c.supported.begin(), c.supported.end(), frames) != c.supported.end())
            << c.name;
        EXPECT_EQ(o.workArea, c.workArea) << c.name;
        EXPECT_EQ(o.workAreaByStruts(), !c.workArea) << c.name;
    }
    // Without a standard window manager (twm, or none) nothing is offered,
    // whatever a root left behind names.
    for (const bool running : {true, false}) {
        const WindowManagerOffers o = WindowManagerOffers::from(running, nullptr, {stacking, frames}, true);
        EXPECT_EQ(o.running, running);
        EXPECT_FALSE(o.standard || o.frameExtents || o.workArea || o.stacksByFocusAlone() || o.raisesByActivation() ||
                     o.workAreaByStruts());
    }
}

// A window's frame is read once and kept, also when none is told, until the
// window manager tells a change of that window's frame; the others stay.
TEST(WindowManagerOffers, AWindowsFrameIsKeptTillItsChangeIsTold) {
    tz::ToldFrames frames;
    const tz::FrameExtents titled{1, 1, 24, 1}, thicker{4, 4, 30, 4};
    EXPECT_EQ(frames.known(7), nullptr);
    frames.read(7, titled);
    frames.read(8, std::nullopt);
    ASSERT_NE(frames.known(7), nullptr);
    EXPECT_EQ(*frames.known(7), titled);
    ASSERT_NE(frames.known(8), nullptr);
    EXPECT_FALSE(frames.known(8)->has_value());
    frames.changed(8);
    EXPECT_EQ(frames.known(8), nullptr);
    ASSERT_NE(frames.known(7), nullptr);
    frames.read(8, thicker);
    EXPECT_EQ(*frames.known(8), thicker);
    EXPECT_EQ(*frames.known(7), titled);
}
