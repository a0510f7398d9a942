// Charts built by presses on the canvas, closed with the right button, and an
// element attached after the closed structure.
#include <gtest/gtest.h>

#include "closing/Closing.h"
#include "closing/ClosingFixture.h"
#include "store/Project.h"
#include "support/Presses.h"

namespace tz::test {
namespace {

// Fixture whose charts come from canvas presses and right-button closes, so each test follows the
// same steps a user takes; element and kindRecord only read the store, which keeps the selection
// that later presses depend on intact.
class PressBuilt : public ClosingTest {
protected:
    // Values handed to pressCanvas as the structure to place; the missing numbers are kinds these
    // tests never press.
    enum Palette { Box = 1, While = 2, Repeat = 3, If = 4, Case = 7, For = 9 };

    // The chart is built by presses from the empty diagram, not by the builder.
    PressBuilt() : ClosingTest(Folder::EmptyDiagram) {}
    // Replaces the base SetUp with an empty one, so the base step does not run and the chart
    // starts from the empty diagram alone.
    void SetUp() override {}
    void click(const std::string& key) { clickElement(c, key); }
    // A press places the structure relative to the current selection, as the tests show: a box
    // pressed after a WHILE goes into its body, and a box pressed after a closed WHILE goes below
    // its closing point.
    void press(int structure, double x = X) { pressCanvas(c, structure, x); }
    // Runs the given close on the element with this key through the right-button path.
    void rightPress(const std::string& key, void (*close)(Context&)) { test::rightPress(c, key, close); }
    // Reads records without touching the selection.
    ElementRecord element(const std::string& key) { return elementWithKey(c.store, key); }
    // Reads the kind-specific record (condition, repeat, case, option or process) that belongs to
    // the element with this key.
    template <class R>
    R kindRecord(const std::string& key) {
        return kindRecordOf<R>(c.store, element(key));
    }
};

// The close leaves the WHILE selected, so the box pressed afterwards attaches after the loop with
// no click in between.
TEST_F(PressBuilt, WhileClosedThenABoxAfterIt) {
    press(While);  // "2" below the start symbol, line 1
    press(Box);    // "21", its body, line 2
    rightPress("2", CloseWhileStructure);
    ASSERT_TRUE(host.shown.empty());
    expectLines({
        {3, X, 750, X - 350, 750, "2", "**4"},
        {4, X - 350, 750, X - 350, 2050, "**3", "**5"},
        {5, X - 350, 2050, X, 2050, "**4", "**6"},
        {6, X, 2000, X, 2050, "21", "**"},
        {7, X + 250, 1050, X + 350, 1050, "2", "**8"},
        {8, X + 350, 1050, X + 350, 2100, "**7", "**9"},
        {9, X + 350, 2100, X, 2100, "**8", "**"},
    });
    // TrueLine keeps the body line; the close adds JoinLine 3, which starts the left loop-back,
    // FalseLine 7, the exit path, and CloseY 2100, which is the body end at 2000 plus 100.
    ConditionRecord w = kindRecord<ConditionRecord>("2");
    EXPECT_EQ(w.TrueLine, 2);
    EXPECT_EQ(w.JoinLine, 3);
    EXPECT_EQ(w.FalseLine, 7);
    EXPECT_EQ(w.CloseY, 2100);
    // The body box's own outgoing line is cleared, since the loop-back path is now the body's only
    // way out.
    EXPECT_EQ(kindRecord<ProcessRecord>("21").OutLine, 0);
    EXPECT_EQ(selectedKey(), "2");

    // The selection is the closed WHILE: the next box goes after it, from its closing point.
    press(Box);
    ASSERT_TRUE(host.shown.empty());
    ElementRecord next = element("3");
    EXPECT_EQ(next.X, X);
    EXPECT_EQ(next.Y, 2200);
    expectLines({{10, X, 2100, X, 2200, "2", "3"}});
    EXPECT_EQ(connector(9).NextLink.trimmed(), "**10");
}

TEST_F(PressBuilt, ForClosedThenABoxAfterIt) {
    press(For);
    press(Box);
    rightPress("2", CloseForStructure);
    ASSERT_TRUE(host.shown.empty());
    ConditionRecord f = kindRecord<ConditionRecord>("2");
    EXPECT_EQ(f.JoinLine, 3);
    EXPECT_EQ(f.FalseLine, 7);
    EXPECT_EQ(f.CloseY, 2100);
    expectLines({{6, X, 2000, X, 2050, "21", "**"}, {9, X + 350, 2100, X, 2100, "**8", "**"}});

    click("2");
    press(Box);
    ElementRecord next = element("3");
    EXPECT_EQ(next.Y, 2200);
    // The start link names "**9", the end of the FOR's exit path, where after the WHILE it named
    // "2".
    expectLines({{10, X, 2100, X, 2200, "**9", "3"}});
    EXPECT_EQ(connector(9).NextLink.trimmed(), "**10");
}

TEST_F(PressBuilt, RepeatClosedThenABoxBelowItsTail) {
    press(Repeat);
    press(Box);
    rightPress("2", CloseRepeatStructure);
    ASSERT_TRUE(host.shown.empty());
    expectLines({
        {3, X, 1050, X - 350, 1050, "**4", "**"},
        {4, X - 350, 1050, X - 350, 2450, "**5", "**3"},
        {5, X - 350, 2450, X, 2450, "**6", "**4"},
        {6, X, 2200, X, 2000, "2", "**5"},
    });
    RepeatRecord r = kindRecord<RepeatRecord>("2");
    EXPECT_EQ(r.UntilY, 2200);
    EXPECT_EQ(r.CloseLine, 6);
    EXPECT_EQ(r.UntilCondition.trimmed(), "Ask");
    // The until symbol's control becomes visible once the close is done.
    EXPECT_TRUE(c.scene.repite[element("2").ControlIndex].Visible);

    click("2");
    press(Box);
    ElementRecord next = element("3");
    // The box after a REPEAT hangs from 2750, below the until symbol, and that line becomes the
    // REPEAT's ExitLine.
    EXPECT_EQ(next.Y, 3100);
    expectLines({{7, X, 2750, X, 3100, "2", "3"}});
    EXPECT_EQ(kindRecord<RepeatRecord>("2").ExitLine, 7);
}

// Clicking "2" before each box makes each press open a side of the IF; the side follows from the
// press's x, while the boxes snap to X ± 700 whatever the press position.
TEST_F(PressBuilt, IfWithABoxOnEachSideClosedThenABoxBelowTheJoin) {
    press(If);
    click("2");
    press(Box, X + 1000);  // the true side, right of the symbol
    click("2");
    press(Box, X - 1000);  // the else side
    ASSERT_TRUE(host.shown.empty());
    ASSERT_EQ(element("211").X, X + 700);
    ASSERT_EQ(element("221").X, X - 700);
    // The presses draw an unfixed number of lines, so the close's first line number is taken from
    // the count just before it.
    const int L1 = c.scene.LINEASCount + 1;
    rightPress("2", CloseIfStructure);
    ASSERT_TRUE(host.shown.empty());
    // Each side drops from its box bottom at 2000 to the join at 2100; only the else side
    // continues, across to the true side's column.
    expectLines({
        {L1, X + 700, 2000, X + 700, 2100, "211", "**"},
        {L1 + 1, X - 700, 2000, X - 700, 2100, "221", "**" + std::to_string(L1 + 2)},
        {L1 + 2, X - 700, 2100, X + 700, 2100, "**" + std::to_string(L1 + 1), "**"},
    });
    EXPECT_EQ(kindRecord<ConditionRecord>("2").CloseY, 2100);
    // Each side's last box now leads out through its own closing line.
    EXPECT_EQ(kindRecord<ProcessRecord>("211").OutLine, L1);
    EXPECT_EQ(kindRecord<ProcessRecord>("221").OutLine, L1 + 1);

    click("2");
    press(Box);
    ElementRecord next = element("3");
    EXPECT_EQ(next.X, X);
    // The box goes 200 below the join at 2100, and its line is recorded as the IF's JoinLine.
    EXPECT_EQ(next.Y, 2300);
    expectLines({{L1 + 3, X, 2100, X, 2300, "2", "**"}});
    EXPECT_EQ(kindRecord<ConditionRecord>("2").JoinLine, L1 + 3);
}

TEST_F(PressBuilt, CaseWithTwoOptionsClosedThenABoxBelowIt) {
    press(Case);
    click("2");
    press(Box);  // option 1 with its box
    click("2");
    press(Box);  // option 2, one column to the right
    ASSERT_TRUE(host.shown.empty());
    ASSERT_EQ(kindRecord<CaseRecord>("2").BranchCount, 2);
    // Adding 300 to an option's left edge gives the column on which its closing line drops.
    const double o1 = element("21").X, o2 = element("22").X;  // left edges
    const double bottom = element("211").Y + 500;
    const int V = c.scene.LINEASCount + 1;
    rightPress("2", CloseCaseStructure);
    ASSERT_TRUE(host.shown.empty());
    EXPECT_EQ(selectedKey(), "2");
    // The CASE closes 200 below the bottom of the option bodies.
    const double closeY = bottom + 200;
    expectLines({
        {V, o1 + 300, bottom, o1 + 300, closeY, "**", "**" + std::to_string(V + 1)},
        {V + 1, o1 + 300, closeY, X, closeY, "**" + std::to_string(V), "**"},
        {V + 2, o2 + 300, bottom, o2 + 300, closeY, "**", "**" + std::to_string(V + 3)},
        {V + 3, o2 + 300, closeY, X, closeY, "**" + std::to_string(V + 2), "**"},
    });
    EXPECT_EQ(kindRecord<CaseRecord>("2").CloseY, closeY);
    EXPECT_EQ(kindRecord<CaseOptionRecord>("21").CloseLine, V);
    EXPECT_EQ(kindRecord<CaseOptionRecord>("22").CloseLine, V + 2);
    EXPECT_EQ(kindRecord<CaseOptionRecord>("22").CloseY, closeY);

    // No click is needed here, since the close left "2" selected, as checked above.
    press(Box);
    ElementRecord next = element("3");
    EXPECT_EQ(next.X, X);
    // The box hangs 100 below the CASE's closing value, and that line becomes its ExitLine.
    EXPECT_EQ(next.Y, closeY + 100);
    expectLines({{V + 4, X, closeY, X, closeY + 100, "2", "3"}});
    EXPECT_EQ(kindRecord<CaseRecord>("2").ExitLine, V + 4);
}

}  // namespace
}  // namespace tz::test
