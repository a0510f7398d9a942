// Every member over one chart that holds every kind: which lines move, by how
// much, what the spanned option segments become, and which CASE heads take
// their next option column along.
#include <algorithm>
#include <stdexcept>

#include "layout/ShiftFixture.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

// The true side of the IF "12" holds one of each kind; everything else lies
// outside the selection ([121, 122) or prefix "121" below "122").
class EveryKindChart : public ShiftTest {
protected:
    void SetUp() override {
        ShiftTest::SetUp();
        b->element("12", K::If, 10000, 800);

        // Process box: out line 10, marked on to 11; 12 lies beyond its chain.
        b->element("1211", K::Process, 12000, 1500).process([](ProcessRecord& r) { r.OutLine = 10; });
        line(10, "1211", "**11");
        line(11, "**10", "**12");
        line(12, "**11", "");

        // Closed IF with both sides: true path 4 lines (24 beyond), false path
        // stops where its link has no number, join line 2 lines.
        b->element("1212", K::If, 12000, 2200).condition([](ConditionRecord& r) {
            r.TrueLine = 20;
            r.FalseLine = 25;
            r.JoinLine = 28;
        });
        line(20, "1212", "**21");
        line(21, "**20", "**22");
        line(22, "**21", "**23");
        line(23, "**22", "**24");
        line(24, "**23", "");
        line(25, "1212", "**26");
        line(26, "**25", "**");
        line(28, "1212", "**29");
        line(29, "**28", "**");
        b->element("121211", K::Process, 13000, 2900);
        b->element("121221", K::Process, 11000, 2900);

        // Closed WHILE with a six-line false path.
        b->element("1213", K::While, 12000, 3600).condition([](ConditionRecord& r) {
            r.TrueLine = 30;
            r.JoinLine = 31;
            r.FalseLine = 35;
        });
        line(30, "1213", "**12");
        line(31, "1213", "**32");
        line(32, "**31", "**33");
        line(33, "**32", "**34");
        line(34, "**33", "**12");
        line(35, "1213", "**36");
        line(36, "**35", "**37");
        line(37, "**36", "**38");
        line(38, "**37", "**39");
        line(39, "**38", "**40");
        line(40, "**39", "**12");
        b->element("12131", K::Process, 12000, 4300);

        // Closed WHILE whose false path stops after three lines: the line after
        // it (49) is the first one it owns above its false line.
        b->element("1214", K::While, 12000, 5000).condition([](ConditionRecord& r) {
            r.TrueLine = 41;
            r.JoinLine = 42;
            r.FalseLine = 46;
        });
        line(41, "1214", "");
        line(42, "1214", "**43");
        line(43, "**42", "**44");
        line(44, "**43", "**45");
        line(45, "**44", "");
        line(46, "1214", "**47");
        line(47, "**46", "**48");
        line(48, "**47", "**");
        line(49, "1214", "");
        b->element("12141", K::Process, 12000, 5700);

        // Closed REPEAT: body line, exit line going on to 52, close chain of 4.
        b->element("1215", K::Repeat, 12000, 6400)
            .repeat([](RepeatRecord& r) {
                r.BodyLine = 50;
                r.ExitLine = 51;
                r.CloseLine = 53;
            })
            .closeY(7800);
        line(50, "1215", "");
        line(51, "1215", "**52");
        line(52, "**51", "1216");
        line(53, "1215", "**54");
        line(54, "**53", "**55");
        line(55, "**54", "**56");
        line(56, "**55", "**");
        b->element("12151", K::Process, 12000, 7100);

        // Closed FOR: false path of three, and no line after it is looked for.
        b->element("1216", K::For, 12000, 8500).condition([](ConditionRecord& r) {
            r.TrueLine = 60;
            r.JoinLine = 61;
            r.FalseLine = 65;
        });
        line(60, "1216", "");
        line(61, "1216", "**62");
        line(62, "**61", "**63");
        line(63, "**62", "**64");
        line(64, "**63", "");
        line(65, "1216", "**66");
        line(66, "**65", "**67");
        line(67, "**66", "**");
        line(68, "1216", "");
        b->element("12161", K::Process, 12000, 9200);

        // CASE head directly on the side, two options; a CASE nested in the
        // first option.
        b->element("1217", K::Case, 12000, 9900).caseHead([](CaseRecord& r) {
            r.OutLine = 70;
            r.ExitLine = 71;
            r.BranchCount = 2;
            r.NextBranchX = 14000;
        });
        b->line(70, "1217", "", 12000, 10400, 12000, 10500);  // the stub
        line(71, "1217", "**72");
        line(72, "**71", "");
        b->element("12171", K::Option, 11000, 10700).option([](CaseOptionRecord& r) {
            r.InLine = 73;
            r.OutLine = 75;
            r.CloseLine = 76;
        });
        b->line(73, "**74", "12171", 11000, 10500, 11000, 10700);
        b->line(74, "1217", "", 12000, 10500, 11000, 10500);  // stub to the column
        line(75, "12171", "");
        line(76, "12171", "");
        line(77, "12171", "");
        b->element("121711", K::Case, 11000, 11400).caseHead([](CaseRecord& r) { r.NextBranchX = 11000; });
        b->element("12172", K::Option, 13000, 10700).option([](CaseOptionRecord& r) { r.InLine = 78; });
        b->line(78, "**79", "12172", 13000, 10500, 13000, 10700);
        b->line(79, "1217", "", 12000, 10500, 13000, 10500);
        b->element("121721", K::Process, 13000, 11400);

        // Open IF and open WHILE (no join line yet).
        b->element("1218", K::If, 12000, 12100).condition([](ConditionRecord& r) {
            r.TrueLine = 80;
            r.FalseLine = 81;
        });
        line(80, "1218", "**");
        line(81, "1218", "");
        b->element("1219", K::While, 12000, 12800).condition([](ConditionRecord& r) {
            r.TrueLine = 85;
            r.FalseLine = 86;
        });
        line(85, "1219", "");
        line(86, "1219", "");

        // Outside: the else side and the end symbol.
        b->element("1221", K::Process, 8000, 1500).process([](ProcessRecord& r) { r.OutLine = 90; });
        line(90, "1221", "");
        b->element("13", K::End, 10000, 14000);

        setInputs("121", "122", "121", "12");
        c.g.StructureToInsert = 1;
        c.mesa.BranchSide = "before";
    }
};

// Lines every member moves by its step (52 and 72 are the lines that the
// REPEAT's and the CASE head's exit lines go on to).
const std::set<int> kCommonLines = {10, 11, 20, 21, 22, 23, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
                                    38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 60,
                                    61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73, 75, 76, 77, 78, 80, 81, 85};

struct MemberRow {
    const char* member;
    std::set<int> alsoMoved;  // lines moved by the step besides the common ones
    bool spans;               // option segments 74 and 79 re-stretched to the CASE's stub
    bool headColumnMoves;     // "1217", directly on the side
};

const MemberRow kRows[] = {
    {"ShiftRangeRight700", {49}, true, true},
    {"ShiftRangeLeft700", {49}, true, true},
    {"ShiftRangeLeft700Guarded", {49}, true, false},
    {"ShiftSideRangeRight700", {40, 74, 79}, false, true},
    {"ShiftSideRangeLeft700", {49, 74, 79}, false, false},
    {"ShiftSidePrefixLeft1400", {49, 74, 79}, false, false},
    {"ShiftSidePrefixRight1400", {49, 74, 79}, false, true},
};

TEST_F(EveryKindChart, EachMemberMovesExactlyItsLinesAndColumns) {
    const Snapshot before = snapshot(c);
    const std::set<std::string> side = {"1211", "1212", "121211", "121221", "1213", "12131", "1214", "12141",
                                        "1215", "12151", "1216", "12161", "1217", "12171", "121711", "12172",
                                        "121721", "1218", "1219"};
    for (const MemberRow& row : kRows) {
        SCOPED_TRACE(row.member);
        SetUp();  // the same chart, afresh
        const Member& m = member(row.member);
        const shift::MovedCount counted = shift::Moved();
        m.run(c);
        const Snapshot after = snapshot(c);
        const float step = m.step;

        // Elements: every one on the side by the step, image and caption too.
        EXPECT_EQ(movedElements(before, after), side);
        for (const std::string& k : side) {
            SCOPED_TRACE(k);
            EXPECT_EQ(after.elementX.at(k), before.elementX.at(k) + step);
            EXPECT_EQ(after.imageLeft.at(k), before.imageLeft.at(k) + step);
            EXPECT_EQ(after.captionLeft.at(k), before.captionLeft.at(k) + step);
        }
        EXPECT_EQ(after.tailLeft.at("1215"), before.tailLeft.at("1215") + step);
        EXPECT_EQ(after.imageLeft.at("13"), before.imageLeft.at("13"));

        // Lines: exactly these, both ends, in the file and on the canvas.
        std::set<int> shifted = kCommonLines;
        shifted.insert(row.alsoMoved.begin(), row.alsoMoved.end());
        std::set<int> expectedChanged = shifted;
        if (row.spans) expectedChanged.insert({74, 79});
        EXPECT_EQ(changedLines(before, after), expectedChanged);
        for (int i : shifted) {
            SCOPED_TRACE(i);
            const auto [x1, x2] = before.lineRecord.at(i);
            EXPECT_EQ(after.lineRecord.at(i), std::make_pair(x1 + step, x2 + step));
            EXPECT_EQ(after.lineScene.at(i), std::make_pair(double(x1 + step), double(x2 + step)));
        }
        if (row.spans) {
            // From the option's new entry X to the CASE's moved stub.
            EXPECT_EQ(after.lineRecord.at(74), std::make_pair(11000 + step, 12000 + step));
            EXPECT_EQ(after.lineRecord.at(79), std::make_pair(13000 + step, 12000 + step));
            EXPECT_EQ(after.lineScene.at(79), std::make_pair(double(13000 + step), double(12000 + step)));
        }

        // Next option columns: the nested CASE always, the one on the side by rule.
        std::set<std::string> columns = {"121711"};
        if (row.headColumnMoves) columns.insert("1217");
        EXPECT_EQ(movedColumns(before, after), columns);
        for (const std::string& k : columns) EXPECT_EQ(after.nextBranchX.at(k), before.nextBranchX.at(k) + step);

        // The engine's count of its work: one pass, these elements and lines.
        EXPECT_EQ(shift::Moved().passes - counted.passes, 1);
        EXPECT_EQ(shift::Moved().elements - counted.elements, static_cast<long>(side.size()));
        EXPECT_EQ(shift::Moved().lines - counted.lines, static_cast<long>(expectedChanged.size()));

        // The side asked about is put back; the inputs are untouched.
        EXPECT_EQ(c.mesa.BranchSide, "before");
        EXPECT_EQ(c.mesa.ShiftStartKey, "121");
        EXPECT_EQ(c.mesa.ParentKey, "12");
        EXPECT_TRUE(c.store.eof(F_GENER));
    }
}

TEST_F(EveryKindChart, RangeShiftLeavesTheLastCaseReadInTheCaseBuffer) {
    // The last CASE record read is the parent of the last option spanned.
    ShiftRangeRight700(c);
    EXPECT_EQ(c.store.CaseBuffer.Key.trimmed(), "1217");
}

TEST_F(EveryKindChart, RecordsAreRewrittenInPlaceAndNothingIsAppended) {
    std::map<FileNo, std::string> bytesBefore;
    for (FileNo f : kWorkFileOrder) {
        const RecordFile& rf = c.store.file(f);
        bytesBefore[f] = std::string(reinterpret_cast<const char*>(rf.peek(1)),
                                     static_cast<size_t>(rf.length()));
    }
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        SetUp();
        m.run(c);
        for (FileNo f : kWorkFileOrder) EXPECT_EQ(c.store.length(f), static_cast<long>(bytesBefore[f].size()));
        // Every record keeps its place and every byte but the X fields.
        for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
            ElementRecord was, now;
            was.fromBytes(reinterpret_cast<const uint8_t*>(bytesBefore[F_GENER].data()) + (n - 1) * ElementRecord::Length);
            now.fromBytes(c.store.peek(F_GENER, n));
            now.X = was.X;
            EXPECT_EQ(now, was) << "element record " << n;
        }
        for (long n = 1; n <= c.store.recordCount(F_LINEA); ++n) {
            ConnectorRecord was, now;
            was.fromBytes(reinterpret_cast<const uint8_t*>(bytesBefore[F_LINEA].data()) + (n - 1) * ConnectorRecord::Length);
            now.fromBytes(c.store.peek(F_LINEA, n));
            now.X1 = was.X1;
            now.X2 = was.X2;
            EXPECT_EQ(now, was) << "connector record " << n;
        }
        for (long n = 1; n <= c.store.recordCount(F_CASOG); ++n) {
            CaseRecord was, now;
            was.fromBytes(reinterpret_cast<const uint8_t*>(bytesBefore[F_CASOG].data()) + (n - 1) * CaseRecord::Length);
            now.fromBytes(c.store.peek(F_CASOG, n));
            now.NextBranchX = was.NextBranchX;
            EXPECT_EQ(now, was) << "case record " << n;
        }
        for (FileNo f : {F_TRABAJ, F_IF, F_WHILE, F_REPIT, F_INIFI, F_CASOE, F_FOR, F_TRABAUX}) {
            const RecordFile& rf = c.store.file(f);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(rf.peek(1)), static_cast<size_t>(rf.length())),
                      bytesBefore[f])
                << workFileName(f);
        }
    }
}

TEST_F(EveryKindChart, RightThenLeftPutsEverythingBack) {
    const Snapshot before = snapshot(c);
    ShiftRangeRight700(c);
    ShiftRangeLeft700(c);
    const Snapshot after = snapshot(c);
    EXPECT_EQ(after.elementX, before.elementX);
    EXPECT_EQ(after.imageLeft, before.imageLeft);
    EXPECT_EQ(after.nextBranchX, before.nextBranchX);
    // The spanned segments run between the same two X values, written from
    // the option's end.
    EXPECT_EQ(after.lineRecord.at(74), std::make_pair(11000.0f, 12000.0f));
    for (auto [i, ends] : before.lineRecord)
        if (i != 74 && i != 79) EXPECT_EQ(after.lineRecord.at(i), ends) << i;
}

}  // namespace
}  // namespace tz::test
