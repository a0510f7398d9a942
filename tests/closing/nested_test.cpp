// Nested structures close from the inside out: a WHILE on the true side of an
// IF inside a FOR.
#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

TEST_F(ClosingTest, WhileInIfInForClosesInsideOut) {
    b->element("2", K::For, X, 800);
    b->element("21", K::If, X, 1500);
    b->element("2111", K::While, X + 700, 2200);
    b->element("21111", K::Process, X + 700, 2900);

    // The outer ones first: refused, nothing drawn.
    closeAt("2", CloseForStructure);
    closeAt("21", CloseIfStructure);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].text, "Internal structure is open");
    EXPECT_EQ(host.shown[0].title, "ERROR");
    EXPECT_EQ(host.shown[1].text, "The internal structure is open");
    EXPECT_EQ(c.scene.LINEASCount, 0);

    // The WHILE: lines 1 to 7, closing value 3500.
    closeAt("2111", CloseWhileStructure);
    EXPECT_EQ(condition("2111").CloseY, 3500);
    EXPECT_EQ(condition("2111").FalseLine, 5);

    // The IF, one-sided: the detour 8 to 10, then 11 up to the WHILE's closing
    // point, which the WHILE's exit path now leads to.
    closeAt("21", CloseIfStructure);
    EXPECT_EQ(host.shown.size(), 2u);
    expectLines({
        {8, X, 1750, X - 500, 1750, "21", "**9"},
        {9, X - 500, 1750, X - 500, 3600, "**8", "**10"},
        {10, X - 500, 3600, X + 700, 3600, "**9", "**"},
        {11, X + 700, 3600, X + 700, 3500, "**10", "**"},
    });
    EXPECT_EQ(connector(7).NextLink.trimmed(), "**11");
    EXPECT_EQ(condition("21").CloseY, 3600);
    EXPECT_EQ(condition("21").FalseLine, 8);

    // The FOR: the IF widens the left path (X - 700), the WHILE the right one.
    closeAt("2", CloseForStructure);
    EXPECT_EQ(host.shown.size(), 2u);
    expectLines({
        {12, X, 750, X - 800, 750, "2", "**13"},
        {13, X - 800, 750, X - 800, 3650, "**12", "**14"},
        {14, X - 800, 3650, X, 3650, "**13", "**15"},
        {15, X, 3600, X, 3650, "21", "**"},
        {16, X + 250, 1050, X + 1050, 1050, "2", "**17"},
        {17, X + 1050, 1050, X + 1050, 3700, "**16", "**18"},
        {18, X + 1050, 3700, X, 3700, "**17", "**"},
    });
    ConditionRecord loop = condition("2");
    EXPECT_EQ(loop.JoinLine, 12);
    EXPECT_EQ(loop.FalseLine, 16);
    EXPECT_EQ(loop.CloseY, 3700);
    EXPECT_EQ(condition("21").JoinLine, 0);
    // The inner WHILE's record was not touched by the FOR's close.
    EXPECT_EQ(condition("2111").CloseY, 3500);
    EXPECT_EQ(condition("2111").JoinLine, 1);
    expectSelected("2");
}

}  // namespace
}  // namespace tz::test
