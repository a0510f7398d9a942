#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "shell/WindowManagerHints.h"

using tz::MotifHints;
using tz::OwnerChange;
using Atoms = std::vector<std::uint32_t>;

// Minimising is allowed whatever way the toolkit named the functions, the
// minimise button goes from whatever decorations it named, and hints that name
// no functions (every one allowed) are left as they are.
TEST(WindowManagerHints, MinimisingIsAllowedWithoutTheButton) {
    // flags: 1 functions named, 2 decorations named; functions: 1 "all but",
    // 2 resize, 4 move, 8 minimise; decorations: 1 "all but", 2 border,
    // 4 resize handles, 8 title, 0x20 minimise, 0x40 maximise.
    struct Case {
        const char* what;
        MotifHints given;
        std::optional<MotifHints> written;
    };
    const std::vector<Case> cases = {
        {"no functions named", {0, 0, 0, 0, 0}, std::nullopt},
        {"decorations alone", {2, 0, 0x0a, 0, 0}, std::nullopt},
        {"all functions but minimising", {1, 1 | 8, 0, 0, 0}, MotifHints{3, 1, 0x0e, 0, 0}},
        {"functions listed without minimising", {1, 2 | 4, 0, 0, 0}, MotifHints{3, 2 | 4 | 8, 0x0e, 0, 0}},
        {"all decorations but maximise", {3, 2, 1 | 0x40, 0, 0}, MotifHints{3, 2 | 8, 0x1e, 0, 0}},
        {"decorations listed with minimise", {3, 2, 2 | 0x20, 0, 1}, MotifHints{3, 2 | 8, 2, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(tz::MinimisableWithoutButton(c.given), c.written) << c.what;
}

// The utility type goes and the normal one comes, once; the skip states come
// once; whatever else the toolkit wrote stays in its order.
TEST(WindowManagerHints, TypesAndStatesKeepWhatTheToolkitWrote) {
    const std::uint32_t utility = 5, normal = 6, other = 7;
    EXPECT_EQ(tz::OrdinaryWindowTypes({utility}, utility, normal), (Atoms{normal}));
    EXPECT_EQ(tz::OrdinaryWindowTypes({other, utility}, utility, normal), (Atoms{other, normal}));
    EXPECT_EQ(tz::OrdinaryWindowTypes({normal, utility, other}, utility, normal), (Atoms{normal, other}));
    EXPECT_EQ(tz::WithStates({1}, {2, 0, 1}), (Atoms{1, 2}));
    EXPECT_EQ(tz::WithStates({}, {3, 4}), (Atoms{3, 4}));
}

// Each window names the one before it, the back one none of them; a window
// that names its owner already, and a back one that names another program's
// window, are left alone.
TEST(WindowManagerHints, OwnersChainTheWindowsBackToFront) {
    struct Case {
        const char* what;
        std::map<std::uint32_t, std::uint32_t> owners;  // as the windows name them now
        std::vector<OwnerChange> changes;
    };
    const std::vector<Case> cases = {
        {"none named", {}, {{2, 1}, {3, 2}}},
        {"chained already", {{2, 1}, {3, 2}}, {}},
        {"the back one stood higher before", {{1, 3}, {2, 1}, {3, 2}}, {{1, 0}}},
        {"another order before", {{1, 2}, {2, 3}}, {{1, 0}, {2, 1}, {3, 2}}},
        {"the back one names another window", {{1, 9}}, {{2, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        const auto ownerOf = [&c](std::uint32_t w) {
            const auto it = c.owners.find(w);
            return it == c.owners.end() ? 0u : it->second;
        };
        EXPECT_EQ(tz::PlanOwnerChain({1, 2, 3}, ownerOf), c.changes) << c.what;
    }
}
