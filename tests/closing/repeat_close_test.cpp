// Closing a REPEAT: the tail and its caption, the four lines recorded from the
// last back to the first, and the UNTIL condition a conversion takes from its
// source line.
#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

class RepeatClose : public ClosingTest {
protected:
    void repeatWithBox() {
        b->element("2", K::Repeat, X, 800);
        b->element("21", K::Process, X, 1500).height(900);  // the tail ignores the box's height
    }
    void close() { closeAt("2", CloseRepeatStructure); }
};

TEST_F(RepeatClose, OneBoxBodyShowsTheTailAndDrawsTheLoopBackPath) {
    repeatWithBox();
    b->line(1, "1", "2", X, 600, X, 800);
    close();

    EXPECT_TRUE(host.shown.empty());
    const ElementRecord e = element("2");
    const Control& tail = c.scene.repite[e.ControlIndex];
    EXPECT_TRUE(tail.Visible);
    EXPECT_EQ(tail.Top, 2200);
    EXPECT_EQ(tail.Left, X - 250);
    EXPECT_EQ(c.scene.repiteCount, e.ControlIndex);
    const Control& caption = c.scene.TEXTO[e.CaptionIndex];
    EXPECT_TRUE(caption.Visible);
    EXPECT_EQ(caption.Top, 2350);
    EXPECT_EQ(caption.Left, X - 180);
    EXPECT_EQ(caption.Height, 300);
    EXPECT_EQ(caption.Width, 400);
    EXPECT_EQ(caption.Text, "Ask");

    // L = X - 250 - 50 - 50 x 1; the chain runs from line 5 back to line 2.
    expectLines({
        {2, X, 1050, X - 350, 1050, "**3", "**"},
        {3, X - 350, 1050, X - 350, 2450, "**4", "**2"},
        {4, X - 350, 2450, X, 2450, "**5", "**3"},
        {5, X, 2200, X, 2000, "2", "**4"},
    });
    RepeatRecord r = repeat("2");
    EXPECT_EQ(r.UntilY, 2200);
    EXPECT_EQ(r.CloseLine, 5);
    EXPECT_EQ(r.UntilCondition.trimmed(), "Ask");
    EXPECT_EQ(r.ExitLine, 0);
    EXPECT_EQ(process("21").OutLine, 0);
    expectSelected("2");
}

TEST_F(RepeatClose, TailGoesByTheKindOfTheBodysLastElement) {
    struct Row {
        int kind;
        float closeY;
        double tailTop;
    };
    const Row rows[] = {
        {K::If, 3000, 3200},   {K::While, 3000, 3000}, {K::Case, 3000, 3000},
        {K::For, 3000, 3000},  {K::Repeat, 2200, 2900},
        {K::End, 0, 2200},  // the end symbol counts as a box: 700 below its top
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("last element kind " + std::to_string(row.kind));
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", K::Repeat, X, 800);
        b->element("21", row.kind, row.kind == K::End ? X - 400 : X, 1500).closeY(row.closeY);
        close();
        ASSERT_TRUE(host.shown.empty());
        EXPECT_EQ(repeat("2").UntilY, row.tailTop);
        EXPECT_FLOAT_EQ(connector(4).Y1, row.tailTop);
    }
}

TEST_F(RepeatClose, RepeatInsideRepeatRunsFiftyFurtherOut) {
    b->element("2", K::Repeat, X, 800);
    b->element("21", K::Repeat, X, 1500).closeY(2900);
    b->element("211", K::Process, X, 2200);
    close();
    EXPECT_FLOAT_EQ(connector(1).X2, X - 400);
}

// The UNTIL condition during a conversion, by the source language.
TEST_F(RepeatClose, ConversionTakesTheConditionFromTheSourceLine) {
    struct Row {
        int language;
        std::vector<std::string> lines;  // SourceLines; the current one is entry 0
        std::string caption;
        int indexAfter;
    };
    const Row rows[] = {
        {3, {"LOOP UNTIL X > 3"}, " X > 3", 0},
        {3, {"LOOP WHILE X < 3"}, " X < 3", 0},
        {3, {"LOOP"}, ".t.=.t.", 0},
        {1, {"UNTIL I = 10;"}, " I = 10;", 0},
        {4, {"} WHILE (I < 10);"}, "(I < 10)", 0},
        {5, {"} WHILE ((A) AND (B));"}, "((A) AND (B))", 0},
        {4, {"}", "\t  (k > 2)", ""}, "(k > 2)", 1},  // the next line, as pasted
        {4, {"}"}, "", 1},                          // no next line
        {4, {"} WHILE X < 3;"}, "X < 3", 0},        // no parentheses: the text after the keyword
        {5, {"UNTIL )X( // END"}, ")X(", 0},        // reversed
        {2, {"ENDDO"}, "Ask", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines[0]);
        b = std::make_unique<ChartBuilder>(c);
        repeatWithBox();
        c.g.Converting = "SI";
        c.g.TargetLanguage = row.language;
        c.g.SourceLines = row.lines;
        c.g.SourceLineIndex = 0;
        c.g.CurrentSourceLine = row.lines[0];
        close();
        ASSERT_TRUE(host.shown.empty());
        EXPECT_EQ(c.scene.TEXTO[element("2").CaptionIndex].Text, row.caption);
        EXPECT_EQ(repeat("2").UntilCondition.trimmed(), trimBlanks(row.caption));
        EXPECT_EQ(repeat("2").UntilCondition.str().substr(0, row.caption.size()), row.caption);
        EXPECT_EQ(c.g.SourceLineIndex, row.indexAfter);
        EXPECT_EQ(repeat("2").UntilY, 2200);
        EXPECT_EQ(c.g.Converting, "SI");
    }
}

TEST_F(RepeatClose, LongConditionIsCutToSeventyInTheRecordOnly) {
    repeatWithBox();
    const std::string cond = " " + std::string(80, 'A');
    c.g.Converting = "SI";
    c.g.TargetLanguage = 3;
    c.g.SourceLines = {"LOOP UNTIL" + cond};
    c.g.CurrentSourceLine = c.g.SourceLines[0];
    close();
    EXPECT_EQ(c.scene.TEXTO[element("2").CaptionIndex].Text, cond);
    EXPECT_EQ(repeat("2").UntilCondition.str(), cond.substr(0, 70));
}

}  // namespace
}  // namespace tz::test
