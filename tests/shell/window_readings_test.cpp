#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/WindowReadings.h"

using namespace tz;

namespace {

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

TEST(WindowReadings, APanelsStrutIsReadFromItsWholeProperties) {
    const std::vector<std::uint32_t> partial = {0, 0, 24, 0, 0, 0, 0, 0, 0, 1279, 0, 0};
    const std::vector<std::uint32_t> whole = {0, 0, 30, 0};
    EXPECT_EQ(StrutRead(true, partial, whole), (Strut{0, 0, 24, 0, 0, 0, 0, 0, 0, 1279, 0, 0}));
    EXPECT_EQ(StrutRead(true, {}, whole), (Strut{0, 0, 30, 0}));
    EXPECT_EQ(StrutRead(true, {0, 0, 24, 0}, whole), (Strut{0, 0, 30, 0})) << "a partial strut cut short";
    EXPECT_EQ(StrutRead(true, {}, {0, 0, 30}), std::nullopt);
    EXPECT_EQ(StrutRead(false, partial, whole), std::nullopt) << "a panel not shown";
    EXPECT_TRUE(OwnWindowId(0x04a00012, 0x04a00000, 0x001fffff));
    EXPECT_FALSE(OwnWindowId(0x02800003, 0x04a00000, 0x001fffff));
}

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

}  // namespace
