// Closing a WHILE or a FOR: the seven lines, the loop's record, the body end by
// the kind of the body's last element, and the loop counts of the extents.
#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

struct LoopCase {
    const char* name;
    int kind;
    void (*close)(Context&);
};

// Named by the row in test output.
void PrintTo(const LoopCase& row, std::ostream* os) { *os << row.name; }

class LoopClose : public ClosingTest, public ::testing::WithParamInterface<LoopCase> {
protected:
    // A loop "2" at (X, 800) after the start symbol, with line 1 into it and
    // line 2 into its body.
    void loopWithLines() {
        b->element("2", GetParam().kind, X, 800);
        b->line(1, "1", "2", X, 600, X, 800);
        b->line(2, "2", "21", X, 1300, X, 1500);
        b->at("2").condition([](ConditionRecord& r) {
            r.InLine = 1;
            r.TrueLine = 2;
        });
    }
};

TEST_P(LoopClose, OneBoxBodyGivesTheSevenLinesAndClosingValue) {
    loopWithLines();
    b->element("21", K::Process, X, 1500).process([](ProcessRecord& r) { r.OutLine = 9; });
    closeAt("2", GetParam().close);

    EXPECT_TRUE(host.shown.empty());
    // L = X - 250 - 50 - 50 x 1, R = X + 250 + 50 + 50 x 1; the body ends at 2000.
    expectLines({
        {3, X, 750, X - 350, 750, "2", "**4"},
        {4, X - 350, 750, X - 350, 2050, "**3", "**5"},
        {5, X - 350, 2050, X, 2050, "**4", "**6"},
        {6, X, 2000, X, 2050, "21", "**"},
        {7, X + 250, 1050, X + 350, 1050, "2", "**8"},
        {8, X + 350, 1050, X + 350, 2100, "**7", "**9"},
        {9, X + 350, 2100, X, 2100, "**8", "**"},
    });
    EXPECT_EQ(connectors().size(), 9u);
    EXPECT_EQ(c.scene.LINEASCount, 9);

    ConditionRecord loop = condition("2");
    EXPECT_EQ(loop.JoinLine, 3);
    EXPECT_EQ(loop.FalseLine, 7);
    EXPECT_EQ(loop.CloseY, 2100);
    EXPECT_EQ(loop.TrueLine, 2);  // other fields keep their values
    EXPECT_EQ(loop.InLine, 1);
    EXPECT_EQ(loop.Condition.trimmed(), "Ask");
    EXPECT_EQ(process("21").OutLine, 0);  // only the loop-back path leaves the body

    expectSelected("2");
    EXPECT_EQ(c.mesa.Found, 1);
    EXPECT_FALSE(toolWindowRaised());
    EXPECT_FLOAT_EQ(c.mesa.LeftExtent, X - 350);
    EXPECT_FLOAT_EQ(c.mesa.RightExtent, X + 350);
}

TEST_P(LoopClose, WideLoopSymbolMovesTheExitPath) {
    b->element("2", GetParam().kind, X, 800).width(700).height(600);
    b->element("21", K::Process, X, 1500);
    closeAt("2", GetParam().close);
    // The exit path leaves at (X + W\2, Y + H\2); the right extent takes the
    // loop's own half width (350) as the widest point.
    expectLines({{5, X + 350, 1100, X + 450, 1100, "2", "**6"}});
}

// The body end by the kind of the body's last element.
TEST_P(LoopClose, BodyEndingInAClosedStructureStartsLineFourAtItsClosingValue) {
    struct Row {
        int kind;
        float closeY;
        double bottomX, bottomY;
    };
    // A REPEAT's body end lies 100 below its tail and 250 left of the column.
    const Row rows[] = {{K::If, 3000, X, 3000},       {K::While, 3000, X, 3000}, {K::Case, 3000, X, 3000},
                        {K::For, 3000, X, 3000},      {K::Repeat, 2200, X - 250, 2800}};
    for (const Row& row : rows) {
        SCOPED_TRACE("last element kind " + std::to_string(row.kind));
        b = std::make_unique<ChartBuilder>(c);
        host.shown.clear();
        b->element("2", GetParam().kind, X, 800);
        b->element("21", row.kind, X, 1500).closeY(row.closeY);
        closeAt("2", GetParam().close);
        ASSERT_TRUE(host.shown.empty());
        const int J = 1;
        ConnectorRecord three = connector(J + 2), four = connector(J + 3), seven = connector(J + 6);
        EXPECT_FLOAT_EQ(three.Y1, row.bottomY + 50);
        EXPECT_FLOAT_EQ(three.X2, row.bottomX);
        EXPECT_FLOAT_EQ(four.Y1, row.bottomY);
        EXPECT_FLOAT_EQ(four.X1, X);
        EXPECT_FLOAT_EQ(seven.Y1, row.bottomY + 100);
        EXPECT_EQ(condition("2").CloseY, row.bottomY + 100);
    }
}

TEST_P(LoopClose, EndSymbolLastInTheBodyEndsItAtItsOwnBottom) {
    b->element("2", GetParam().kind, X, 800);
    b->element("21", K::End, X - 400, 1500);  // 800 x 450, X is its left edge
    closeAt("2", GetParam().close);
    ASSERT_TRUE(host.shown.empty());
    ConnectorRecord three = connector(3), four = connector(4);
    EXPECT_FLOAT_EQ(four.Y1, 1950);
    EXPECT_FLOAT_EQ(three.X2, X);  // the symbol's centre
    EXPECT_EQ(condition("2").CloseY, 2050);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopClose,
                         ::testing::Values(LoopCase{"While", ChartBuilder::While, CloseWhileStructure},
                                           LoopCase{"For", ChartBuilder::For, CloseForStructure}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the close does to the outgoing line of the body's last element.
TEST_F(ClosingTest, LoopCloseClearsTheOutgoingLineOfTheBodysLastElement) {
    struct Row {
        int loop;
        int last;
        float expected;  // the field after the close, set to 7 before
    };
    const Row rows[] = {
        {K::While, K::If, 0},    {K::For, K::If, 0},     {K::While, K::Case, 0},
        {K::For, K::Case, 0},  // the FOR clears it too: line 4 already belongs to the FOR's own chain
        {K::While, K::Repeat, 0}, {K::For, K::Repeat, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("loop " + std::to_string(row.loop) + " last " + std::to_string(row.last));
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", row.loop, X, 800);
        auto last = b->element("21", row.last, X, 1500).closeY(2500);
        if (row.last == K::If) last.condition([](ConditionRecord& r) { r.JoinLine = 7; });
        if (row.last == K::Case) last.caseHead([](CaseRecord& r) { r.ExitLine = 7; r.OutLine = 5; });
        if (row.last == K::Repeat) last.repeat([](RepeatRecord& r) { r.ExitLine = 7; });
        closeAt("2", row.loop == K::While ? CloseWhileStructure : CloseForStructure);
        float got = row.last == K::If ? condition("21").JoinLine
                    : row.last == K::Case ? caseHead("21").ExitLine
                                          : repeat("21").ExitLine;
        EXPECT_EQ(got, row.expected);
        if (row.last == K::Case) EXPECT_EQ(caseHead("21").OutLine, 5);
        expectSelected("2");
    }
}

// A FOR counts only FORs for its extents, a WHILE counts WHILEs and REPEATs.
TEST_F(ClosingTest, LoopCountsDecideHowFarOutTheLoopPathsRun) {
    struct Row {
        int outer, inner;
        double left, right;
    };
    const Row rows[] = {
        {K::For, K::While, X - 350, X + 350},    // counts 1: the same X as the inner WHILE's path
        {K::While, K::While, X - 400, X + 400},  // counts 2: 50 further out
        {K::While, K::Repeat, X - 400, X + 400},
        {K::For, K::For, X - 400, X + 400},
    };
    for (const Row& row : rows) {
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", row.outer, X, 800);
        b->element("21", row.inner, X, 1500).closeY(2800);
        b->element("211", K::Process, X, 2200);
        closeAt("2", row.outer == K::While ? CloseWhileStructure : CloseForStructure);
        EXPECT_FLOAT_EQ(connector(2).X1, row.left);
        EXPECT_FLOAT_EQ(connector(6).X1, row.right);
    }
}

}  // namespace
}  // namespace tz::test
