// The connection of a new element, by anchor: its lines, their records and the
// anchor's line field.
#include <functional>

#include "insertion/InsertionFixture.h"

using namespace tz;
using tz::test::ChartBuilder;
using tz::test::InsertionFixture;
using K = tz::test::ChartBuilder;

namespace {

// A Segment is one expected line: its LINEAS index, its end points, and its owner and next links.
struct Segment {
    int index;
    float x1, y1, x2, y2;
    std::string owner, next;
};

// A Row holds the chart to build, the anchor to select and the press X. Rows with an IF at 150350
// press at 151000 for its true side. Segments lists the expected new lines in order.
struct Row {
    const char* name;
    std::function<void(ChartBuilder&)> chart;
    const char* anchor;
    double px;
    std::vector<Segment> segments;
    // The anchor's kind record field that holds the first new line (nullptr: none).
    std::function<float(const InsertionFixture&)> field;
};

// This reads the anchor box's process record through its element's RecordNumber and returns its
// OutLine.
float processOut(const InsertionFixture& f, const char* key) {
    return f.record<ProcessRecord>(F_TRABAJ, f.element(key).RecordNumber).OutLine;
}
ConditionRecord cond(const InsertionFixture& f, FileNo file, const char* key) {
    return f.record<ConditionRecord>(file, f.element(key).RecordNumber);
}

// Every chart carries a line 30 already, in record 1 of "LINEA.DAT", so the new
// lines take 31 and 32 while their records are 2 and 3.
void withLines(ChartBuilder& b) { b.line(30, "x", "x", 0, 0, 0, 0); }

const Row kRows[] = {
    {"start symbol", [](ChartBuilder& b) { withLines(b); }, "1", 0,
     {{31, 150350, 600, 150350, 800, "1", "2"}},
     [](const InsertionFixture& f) { return f.record<TerminalRecord>(F_INIFI, 1).OutLine; }},
    {"box 13", [](ChartBuilder& b) { b.element("13", K::Process, 150350, 2200); withLines(b); }, "13", 0,
     {{31, 150350, 2700, 150350, 2900, "13", "14"}},
     [](const InsertionFixture& f) { return processOut(f, "13"); }},
    {"open IF, true side", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800); withLines(b); }, "2", 151000,
     {{31, 150600, 1050, 151050, 1050, "2", "**32"}, {32, 151050, 1050, 151050, 1500, "**31", "**"}},
     [](const InsertionFixture& f) { return cond(f, F_IF, "2").TrueLine; }},
    {"open IF, else side", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800); withLines(b); }, "2", 0,
     {{31, 150350, 1050, 149650, 1050, "2", "**32"}, {32, 149650, 1050, 149650, 1500, "**31", "**"}},
     [](const InsertionFixture& f) { return cond(f, F_IF, "2").FalseLine; }},
    {"closed IF", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800).closeY(3000); withLines(b); }, "2", 0,
     {{31, 150350, 3000, 150350, 3200, "2", "**"}},
     [](const InsertionFixture& f) { return cond(f, F_IF, "2").JoinLine; }},
    {"open WHILE", [](ChartBuilder& b) { b.element("2", K::While, 150350, 800); withLines(b); }, "2", 0,
     {{31, 150350, 1300, 150350, 1500, "2", "21"}},
     [](const InsertionFixture& f) { return cond(f, F_WHILE, "2").TrueLine; }},
    {"open FOR", [](ChartBuilder& b) { b.element("2", K::For, 150350, 800); withLines(b); }, "2", 0,
     {{31, 150350, 1300, 150350, 1500, "2", "21"}},
     [](const InsertionFixture& f) { return cond(f, F_FOR, "2").TrueLine; }},
    {"open REPEAT", [](ChartBuilder& b) { b.element("2", K::Repeat, 150350, 800); withLines(b); }, "2", 0,
     {{31, 150350, 1300, 150350, 1500, "2", "21"}},
     [](const InsertionFixture& f) { return f.record<RepeatRecord>(F_REPIT, 2).BodyLine; }},
    {"closed REPEAT", [](ChartBuilder& b) { b.element("2", K::Repeat, 150350, 800).closeY(4000); withLines(b); },
     "2", 0, {{31, 150350, 4550, 150350, 4900, "2", "3"}},
     [](const InsertionFixture& f) { return f.record<RepeatRecord>(F_REPIT, 2).ExitLine; }},
    {"closed CASE", [](ChartBuilder& b) { b.element("2", K::Case, 150350, 800).closeY(4000); withLines(b); }, "2", 0,
     {{31, 150350, 4000, 150350, 4100, "2", "3"}},
     [](const InsertionFixture& f) { return f.record<CaseRecord>(F_CASOG, 2).ExitLine; }},
};

void checkSegments(const InsertionFixture& f, const std::vector<Segment>& expected, long firstRecord = 2) {
    const int first = expected.front().index;
    EXPECT_EQ(f.c.scene.LINEASCount, expected.back().index);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Segment& s = expected[i];
        SCOPED_TRACE(s.index);
        // Line indices and "LINEA.DAT" record numbers advance independently.
        auto r = f.record<ConnectorRecord>(F_LINEA, firstRecord + (s.index - first));
        EXPECT_EQ(r.LineIndex, s.index);
        EXPECT_EQ(r.X1, s.x1);
        EXPECT_EQ(r.Y1, s.y1);
        EXPECT_EQ(r.X2, s.x2);
        EXPECT_EQ(r.Y2, s.y2);
        EXPECT_EQ(r.OwnerKey.trimmed(), s.owner);
        EXPECT_EQ(r.NextLink.trimmed(), s.next);
        EXPECT_EQ(r.Spare, 0);
        // The scene's line control must be visible and match the stored record exactly.
        const Control& l = f.c.scene.LINEAS[s.index];
        EXPECT_TRUE(l.Visible);
        EXPECT_EQ(l.X1, s.x1);
        EXPECT_EQ(l.Y1, s.y1);
        EXPECT_EQ(l.X2, s.x2);
        EXPECT_EQ(l.Y2, s.y2);
    }
}

// Each row gets a fresh fixture, presses Box (code 1) at the row's X, and must show no message.
TEST(Connect, LinesAndLineFieldsByAnchor) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        r.chart(b);
        b.select(r.anchor);
        f.press(1, r.px, 0);
        ASSERT_TRUE(f.host.shown.empty());
        checkSegments(f, r.segments);
        // The anchor's kind record must point at the first new line.
        EXPECT_EQ(r.field(f), r.segments.front().index);
        // The new element enters by the last new line.
        EXPECT_EQ(f.record<ProcessRecord>(F_TRABAJ, f.lastElement().RecordNumber).InLine, r.segments.back().index);
    }
}

// After a closed loop the new line continues the loop's exit path; the loop's
// own record is not written.
TEST(Connect, AfterAClosedLoopTheExitPathIsLinked) {
    for (int kind : {K::While, K::For}) {
        SCOPED_TRACE(kind);
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        b.element("2", kind, 150350, 800).closeY(2500).condition([](ConditionRecord& r) {
            r.JoinLine = 16;
            r.FalseLine = 20;
        });
        b.line(22, "**21", "**", 150350, 2400, 150350, 2500);
        b.line(30, "x", "x", 0, 0, 0, 0);
        b.select("2");
        const FileNo file = kind == K::While ? F_WHILE : F_FOR;
        const ConditionRecord loopBefore = cond(f, file, "2");
        f.press(1);
        checkSegments(f, {{31, 150350, 2500, 150350, 2600, kind == K::While ? "2" : "**22", "3"}}, 3);
        EXPECT_EQ(f.connector(22).NextLink.trimmed(), "**31");
        EXPECT_EQ(f.connector(22).OwnerKey.trimmed(), "**21");
        EXPECT_EQ(cond(f, file, "2"), loopBefore);
    }
}

// With a CASE option selected, ConnectNewElement must leave the buffer on the option, draw no line
// and leave "LINEA.DAT" byte for byte unchanged.
TEST(Connect, NothingForACaseOption) {
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("2", K::Case, 150350, 800);
    b.element("21", K::Option, 150100, 1450);
    b.select("21");
    const std::string lines = f.file("LINEA.DAT");
    ConnectNewElement(f.c);
    EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "21");
    EXPECT_EQ(f.c.scene.LINEASCount, 0);
    EXPECT_EQ(f.file("LINEA.DAT"), lines);
}

// The anchor REPEAT's record is read at its record number, whatever RepeatBuffer holds.
TEST(Connect, RepeatAnchorIsReadAtItsOwnRecord) {
    // The buffer is first loaded with REPEAT record 2, which belongs to "2". The call must still
    // write "3"'s own record and leave record 2's ExitLine and UntilY untouched.
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("2", K::Repeat, 150350, 800).closeY(2000);
    b.element("3", K::Repeat, 150350, 2900);
    b.select("3");
    f.c.store.get(F_REPIT, 2);  // another REPEAT in the buffer
    f.c.mesa.NewElementX = 150350;
    f.c.mesa.NewElementY = 3600;
    ConnectNewElement(f.c);
    // The new element is "31", the first in the body of REPEAT "3".
    EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "31");
    EXPECT_EQ(f.record<RepeatRecord>(F_REPIT, 3).BodyLine, 1);
    EXPECT_EQ(f.record<RepeatRecord>(F_REPIT, 2).ExitLine, 0);
    EXPECT_EQ(f.record<RepeatRecord>(F_REPIT, 2).UntilY, 2000);
    // The chart had no lines, so the new line is 1. It starts 500 below REPEAT "3" (2900 + 500 =
    // 3400).
    EXPECT_EQ(f.connector(1).Y1, 3400);
}

}  // namespace
