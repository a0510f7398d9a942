// Closing an IF: the join of two sides, the detour of a one-sided IF, and the
// outgoing line of each side's last element by its kind.
#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

class IfClose : public ClosingTest {
protected:
    // IF "2" at (X, 800); its sides start 700 below it, 700 to either side.
    void ifAt() {
        b->element("2", K::If, X, 800);
        b->line(1, "1", "2", X, 600, X, 800);
    }
    void close() { closeAt("2", CloseIfStructure); }
};

TEST_F(IfClose, TwoSidesOfEqualHeightJoinFromTheElseSide) {
    ifAt();
    b->element("211", K::Process, X + 700, 1500);
    b->element("221", K::Process, X - 700, 1500);
    close();

    EXPECT_TRUE(host.shown.empty());
    expectLines({
        {2, X + 700, 2000, X + 700, 2100, "211", "**"},
        {3, X - 700, 2000, X - 700, 2100, "221", "**4"},
        {4, X - 700, 2100, X + 700, 2100, "**3", "**"},
    });
    EXPECT_EQ(connectors().size(), 4u);
    EXPECT_EQ(condition("2").CloseY, 2100);
    EXPECT_EQ(condition("2").JoinLine, 0);  // the IF's own lines are not changed
    EXPECT_EQ(condition("2").FalseLine, 0);
    EXPECT_EQ(process("211").OutLine, 2);
    EXPECT_EQ(process("221").OutLine, 3);
    expectSelected("2");
}

TEST_F(IfClose, LowerTrueSideJoinsFromTheTrueSide) {
    ifAt();
    b->element("211", K::Process, X + 700, 1500);
    b->element("212", K::Process, X + 700, 2200);
    b->element("221", K::Process, X - 700, 1500);
    close();
    expectLines({
        {2, X + 700, 2700, X + 700, 2800, "212", "**"},
        {3, X - 700, 2000, X - 700, 2800, "221", "**4"},
        {4, X + 700, 2800, X - 700, 2800, "**3", "**"},
    });
    EXPECT_EQ(condition("2").CloseY, 2800);
    EXPECT_EQ(process("211").OutLine, 0);
    EXPECT_EQ(process("212").OutLine, 2);
}

TEST_F(IfClose, OneSidedIfGetsTheDetourOnTheLeft) {
    ifAt();
    b->element("211", K::Process, X + 700, 1500);
    close();
    expectLines({
        {2, X, 1050, X - 500, 1050, "2", "**3"},
        {3, X - 500, 1050, X - 500, 2100, "**2", "**4"},
        {4, X - 500, 2100, X + 700, 2100, "**3", "**"},
        {5, X + 700, 2100, X + 700, 2000, "**4", "**"},
    });
    ConditionRecord r = condition("2");
    EXPECT_EQ(r.FalseLine, 2);
    EXPECT_EQ(r.CloseY, 2100);
    EXPECT_EQ(process("211").OutLine, 5);
    expectSelected("2");
}

// The side end and the field that receives the new line, by the kind of the
// side's last element, on each side.
TEST_F(IfClose, SideEndsAndOutgoingLinesByKind) {
    struct Row {
        int kind;
        bool elseSide;
        double endX;  // relative to the element's X
    };
    const Row rows[] = {
        {K::If, false, 0},   {K::If, true, 250},  {K::For, false, 0},  {K::For, true, 250},
        {K::While, false, 0}, {K::While, true, 0}, {K::Case, false, 250}, {K::Case, true, 250},
        {K::Repeat, false, 0}, {K::Repeat, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + (row.elseSide ? " else" : " true"));
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", K::If, X, 800);
        const float sx = row.elseSide ? X - 700 : X + 700;
        b->element("211", row.elseSide ? K::Process : row.kind, X + 700, 1500).closeY(row.elseSide ? 0 : 2800);
        b->element("221", row.elseSide ? row.kind : K::Process, X - 700, 1500).closeY(row.elseSide ? 2800 : 0);
        const std::string key = row.elseSide ? "221" : "211";
        // Lines 40 to 42: for a closed loop, its exit path, the last at FalseLine + 2.
        if (row.kind == K::While || row.kind == K::For)
            b->at(key).condition([](ConditionRecord& r) { r.FalseLine = 40; });
        b->line(40, key, "**41", sx + 250, 1750, sx + 350, 1750);
        b->line(41, "**40", "**42", sx + 350, 1750, sx + 350, 2800);
        b->line(42, "**41", "**", sx + 350, 2800, sx, 2800);
        if (row.kind == K::Case) b->at(key).caseHead([](CaseRecord& r) { r.OutLine = 30; });
        closeAt("2", CloseIfStructure);
        ASSERT_TRUE(host.shown.empty());

        // REPEAT: the middle of its tail's bottom edge (the tail is 500 x 500 at Top = UntilY).
        const double endY = row.kind == K::Repeat ? 3300 : 2800;
        const int n = row.elseSide ? 44 : 43;  // the line that leaves this side
        ConnectorRecord leaving = connector(n);
        EXPECT_FLOAT_EQ(leaving.X1, sx + row.endX);
        EXPECT_FLOAT_EQ(leaving.Y1, endY);
        switch (row.kind) {
            case K::If: EXPECT_EQ(condition(key).JoinLine, n); break;
            case K::Repeat: EXPECT_EQ(repeat(key).ExitLine, n); break;
            case K::Case:
                EXPECT_EQ(caseHead(key).ExitLine, n);
                EXPECT_EQ(caseHead(key).OutLine, 30);
                break;
            default:
                EXPECT_EQ(connector(42).NextLink.trimmed(), "**" + std::to_string(n));
                EXPECT_EQ(connectors().size(), 6u);  // rewritten in place, not appended
                break;
        }
        EXPECT_EQ(condition("2").CloseY, endY + 100);
    }
}

TEST_F(IfClose, NestedIfLastOnTheTrueSideKeepsTheOuterRecordApart) {
    ifAt();
    b->element("211", K::If, X + 700, 1500).closeY(2600).condition([](ConditionRecord& r) { r.FalseLine = 8; });
    b->element("21111", K::Process, X + 1400, 2200);
    close();
    EXPECT_EQ(condition("211").JoinLine, 5);
    EXPECT_EQ(condition("211").FalseLine, 8);
    EXPECT_EQ(condition("211").CloseY, 2600);
    EXPECT_EQ(condition("2").FalseLine, 2);
    EXPECT_EQ(condition("2").JoinLine, 0);
    EXPECT_EQ(condition("2").CloseY, 2700);
}

}  // namespace
}  // namespace tz::test
