// The window-system platform the program asks the toolkit for.
#include <gtest/gtest.h>

#include "app/PlatformChoice.h"

using tz::ChooseWindowPlatform;

TEST(PlatformChoice, XWaylandUnderAWaylandSessionAndTheUsersChoiceElsewhere) {
    struct Case {
        const char *platform, *display, *wayland, *want;  // want: "" for the toolkit's own choice
    };
    const Case cases[] = {
        {"", ":0", "", "xcb"},                // X11 session
        {"", ":0", "wayland-1", "xcb"},       // Wayland session with XWayland
        {"wayland", ":0", "wayland-1", "xcb"},  // the session names Wayland for every program
        {"wayland;xcb", ":0", "wayland-1", "xcb"},
        {"offscreen", ":0", "wayland-1", ""},  // a platform the user named for this run
        {"wayland", "", "wayland-1", ""},     // no XWayland: nothing else to run on
        {"", "", "wayland-1", ""},
        {"offscreen", ":0", "", ""},          // a platform the user named on X11
        {"", "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.platform) + "|" + k.display + "|" + k.wayland);
        const auto got = ChooseWindowPlatform(k.platform, k.display, k.wayland);
        EXPECT_EQ(got.value_or(""), k.want);
    }
}
