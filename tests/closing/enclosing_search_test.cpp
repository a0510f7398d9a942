// The walks up the key path that find the structure a converter's closing line
// belongs to.
#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

// Each test builds its chart, selects a start element and runs a search up the key path. It then
// checks what the search found and selected, and what it closed.
class EnclosingSearch : public ClosingTest {
protected:
    // IF "3" with a WHILE "312" on its true side, holding the box "3121".
    void chart() {
        // Keys name the path: "311" is element 1 on side 1 of "3", and "3121" is element 1 inside
        // "312".
        b->element("2", K::Process, X, 800);
        b->element("3", K::If, X, 1500);
        b->element("311", K::Process, X + 700, 2200);
        b->element("312", K::While, X + 700, 2900);
        b->element("3121", K::Process, X + 700, 3600);
    }
    // SearchKey takes the padded key from the selected record, the same form the search compares
    // against.
    void searchFrom(const std::string& key, int kind) {
        b->select(key);
        c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
        c.g.StructureToInsert = kind;
        FindEnclosingStructure(c);
    }
};

TEST_F(EnclosingSearch, SideLevelWithoutElementIsSkipped) {
    chart();
    searchFrom("311", K::If);
    // From "311" the walk passes the side level "31", which has no element of its own, and stops
    // at the IF "3".
    EXPECT_EQ(c.mesa.Found, 1);
    expectSelected("3");
    EXPECT_EQ(c.store.IfBuffer.Key.trimmed(), "3");
    EXPECT_EQ(c.mesa.KindTag, "if");
    // KindRecordKey holds the padded key text, hence KeyText rather than "3".
    EXPECT_EQ(c.mesa.KindRecordKey, KeyText("3").str());
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(EnclosingSearch, OtherKindsArePassedAndNotClosed) {
    chart();
    searchFrom("3121", K::If);
    EXPECT_EQ(c.mesa.Found, 1);
    expectSelected("3");
    // The WHILE "312" is passed on the way up to "3". It keeps CloseY 0, and no connector is
    // drawn.
    EXPECT_EQ(condition("312").CloseY, 0);
    EXPECT_EQ(c.scene.LINEASCount, 0);
}

TEST_F(EnclosingSearch, TopLevelElementIsTakenAsItIs) {
    chart();
    searchFrom("3", K::For);
    EXPECT_EQ(c.mesa.Found, 1);
    expectSelected("3");
    EXPECT_EQ(c.mesa.SearchKey, KeyText("3").str());
}

TEST_F(EnclosingSearch, BlankSearchKeyStopsBeforeItStarts) {
    chart();
    b->select("3121");
    c.mesa.SearchKey = "   ";
    c.g.StructureToInsert = K::If;
    FindEnclosingStructure(c);
    EXPECT_EQ(c.mesa.Found, 1);
    expectSelected("3121");
}

// With no FOR on the path, Found is 0 and SearchKey is emptied. The selection ends on the start
// symbol "1".
TEST_F(EnclosingSearch, NoStructureOfTheKindLeavesTheStartSymbol) {
    chart();
    searchFrom("3121", K::For);
    EXPECT_EQ(c.mesa.Found, 0);
    EXPECT_EQ(c.mesa.SearchKey, "");
    EXPECT_EQ(selectedKey(), "1");
}

TEST_F(EnclosingSearch, WhileFoundIsClosedPassingAClosedRepeat) {
    b->element("2", K::While, X, 800);
    // Giving the REPEAT a CloseY marks it closed, so it does not stop the WHILE's close.
    b->element("21", K::Repeat, X, 1500).closeY(2900);
    b->element("211", K::Process, X, 2200);
    searchFrom("211", K::While);
    EXPECT_EQ(c.mesa.Found, 1);
    expectSelected("2");
    EXPECT_EQ(condition("2").CloseY, 3600);  // the REPEAT: UntilY + Height + 100, then + 100
    EXPECT_EQ(c.scene.LINEASCount, 7);
}

TEST_F(EnclosingSearch, RepeatFoundIsClosed) {
    b->element("2", K::Repeat, X, 800);
    b->element("21", K::Process, X, 1500);
    searchFrom("21", K::Repeat);
    EXPECT_EQ(c.mesa.Found, 1);
    // UntilY 2200 is 700 below the body element at 1500.
    EXPECT_EQ(repeat("2").UntilY, 2200);
    EXPECT_EQ(c.mesa.KindTag, "re");
}

// The loop end of Visual Basic source: a REPEAT is taken only on a LOOP line.
TEST_F(EnclosingSearch, LoopSearchPassesARepeatUnlessTheLineSaysLoop) {
    auto build = [&] {
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", K::While, X, 800);
        b->element("21", K::Repeat, X, 1500);
        b->element("211", K::Process, X, 2200);
        b->select("211");
        c.mesa.SearchKey = "211";
        c.g.Converting = "SI";
        c.g.ConversionFailed = "NO";
        c.g.TargetLanguage = 3;
        c.g.SourceLineIndex = 0;
    };

    build();
    c.g.CurrentSourceLine = "WEND";
    c.g.SourceLines = {"WEND"};
    FindEnclosingLoop(c);
    // The WHILE is found, and its close refuses: the REPEAT inside is open.
    EXPECT_EQ(c.mesa.Found, 1);
    EXPECT_EQ(c.mesa.KindTag, "wh");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Internal Structure is open");
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(repeat("21").UntilY, 0);
    expectSelected("2");

    build();
    // On a LOOP line the REPEAT "21" is taken. Its condition is the text after "LOOP UNTIL", and
    // UntilY 2900 is 700 below "211" at 2200. The WHILE stays open.
    c.g.CurrentSourceLine = "LOOP UNTIL X > 1";
    c.g.SourceLines = {"LOOP UNTIL X > 1"};
    FindEnclosingLoop(c);
    EXPECT_EQ(c.mesa.Found, 1);
    EXPECT_EQ(repeat("21").UntilY, 2900);
    EXPECT_EQ(repeat("21").UntilCondition.trimmed(), "X > 1");
    EXPECT_EQ(condition("2").CloseY, 0);
    EXPECT_EQ(c.g.ConversionFailed, "NO");
    expectSelected("21");

    // Outside a conversion any REPEAT is taken.
    build();
    c.g.Converting = "NO";
    c.g.CurrentSourceLine = "WEND";
    FindEnclosingLoop(c);
    EXPECT_EQ(repeat("21").UntilY, 2900);
    // Without a conversion, the condition is not read from the source line; the close stores
    // "Ask".
    EXPECT_EQ(repeat("21").UntilCondition.trimmed(), "Ask");
}

}  // namespace
}  // namespace tz::test
