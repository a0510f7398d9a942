// Connector chains and the damaged or awkward charts a shift must survive:
// lines reachable twice, exit lines going on to an IF's meeting line,
// repeated keys, records or controls that are missing.
#include <stdexcept>

#include "layout/ShiftFixture.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

TEST(LinkNumber, ReadsTheNumberFromTheThirdCharacter) {
    struct Row { const char* text; double number; } rows[] = {
        {"**12", 12}, {"**12   ", 12}, {"** 1 2", 12}, {"**", 0}, {"", 0}, {"  ", 0},
        {"**ab", 0}, {"**7x3", 7}, {"1211", 11}, {"**-3", -3}, {"**2.5", 2.5}, {"**+4", 4},
    };
    for (const auto& row : rows) EXPECT_EQ(shift::LinkNumber(row.text), row.number) << row.text;
}

// Each pass notes its own lines: a line noted by a pass that has ended is
// new to the next, and one made while another lives (it keeps a table of
// its own) notes apart from it. Indexes that are not whole ones too.
TEST(LinesDone, EachPassNotesItsOwnLines) {
    {
        shift::LinesDone first;
        EXPECT_TRUE(first.insert(7));
        EXPECT_FALSE(first.insert(7));
        EXPECT_TRUE(first.insert(2.5));
        EXPECT_FALSE(first.insert(2.5));
        {
            shift::LinesDone inner;
            EXPECT_TRUE(inner.insert(7));
            EXPECT_TRUE(inner.insert(9));
            EXPECT_FALSE(inner.insert(9));
        }
        EXPECT_TRUE(first.insert(9));
        EXPECT_FALSE(first.insert(7));
    }
    shift::LinesDone next;
    EXPECT_TRUE(next.insert(7));
    EXPECT_TRUE(next.insert(9));
    EXPECT_TRUE(next.insert(2.5));
    EXPECT_TRUE(next.insert(70000));
    EXPECT_FALSE(next.insert(70000));
}

TEST(GrandparentKey, DropsTwoCharacters) {
    EXPECT_EQ(shift::GrandparentKey("1211"), "12");
    EXPECT_EQ(shift::GrandparentKey("12"), "");
    EXPECT_EQ(shift::GrandparentKey("1"), "");
    EXPECT_EQ(shift::GrandparentKey(""), "");
}

class Chains : public ShiftTest {};

TEST_F(Chains, LinkRulesDecideHowFarAChainGoes) {
    // Box out line: marked, so a link that is a key (not "**") stops it.
    b->element("2", K::Process, 10000, 800).process([](ProcessRecord& r) { r.OutLine = 10; });
    line(10, "2", "2111");
    line(11, "**10", "");
    // IF true path: step 2 always, 3 numbered. "**" stops the numbered step;
    // under always it names line 0, which moves nothing.
    b->element("3", K::If, 10000, 1500).condition([](ConditionRecord& r) {
        r.TrueLine = 20;
        r.FalseLine = 25;
    });
    line(20, "3", "**21");
    line(21, "**20", "**");
    line(25, "3", "**");
    // A line index of 0 or less names no line even when a record carries it.
    b->line(0, "3", "", 1, 1, 2, 2);
    b->line(-1, "3", "", 1, 1, 2, 2);
    // CASE option close line: the line with the next index follows always.
    b->element("4", K::Case, 10000, 2200);
    b->element("41", K::Option, 10000, 2900).option([](CaseOptionRecord& r) {
        r.InLine = 0;
        r.CloseLine = 30;
    });
    line(30, "41", "**99");
    line(31, "41", "");
    line(32, "41", "");

    setInputs("2", "5", "", "");
    const Snapshot before = snapshot(c);
    ShiftSideRangeRight700(c);
    const Snapshot after = snapshot(c);
    EXPECT_EQ(changedLines(before, after), (std::set<int>{10, 20, 21, 25, 30, 31}));
}

// ---- each line moves at most once in a pass ------------------------------

TEST_F(Chains, LineReachedTwiceMovesOnce) {
    // Inner closed WHILE "21" inside the outer closed WHILE "2": the outer
    // close's last join line (34) belongs to "21", so the outer join chain
    // reaches it and so does the inner WHILE's line after it.
    b->element("2", K::While, 10000, 800).condition([](ConditionRecord& r) {
        r.TrueLine = 30;
        r.JoinLine = 31;
        r.FalseLine = 35;
    });
    b->element("21", K::While, 10000, 1500).condition([](ConditionRecord& r) {
        r.TrueLine = 10;
        r.JoinLine = 11;
        r.FalseLine = 15;
    });
    b->element("211", K::Process, 10000, 2200);
    line(10, "21", "");
    line(11, "21", "**12");
    line(12, "**11", "**13");
    line(13, "**12", "**14");
    line(14, "211", "");
    line(15, "21", "**16");
    line(16, "**15", "**17");
    line(17, "**16", "**");
    line(30, "2", "");
    line(31, "2", "**32");
    line(32, "**31", "**33");
    line(33, "**32", "**34");
    line(34, "21", "");
    line(35, "2", "**36");
    line(36, "**35", "**37");
    line(37, "**36", "**");
    // A closed FOR whose body ends with a closed CASE: the CASE's exit line
    // is the FOR's last join line (44).
    b->element("3", K::For, 10000, 4000).condition([](ConditionRecord& r) {
        r.TrueLine = 40;
        r.JoinLine = 41;
        r.FalseLine = 45;
    });
    b->element("31", K::Case, 10000, 4700).caseHead([](CaseRecord& r) {
        r.OutLine = 50;
        r.ExitLine = 44;
    });
    line(40, "3", "");
    line(41, "3", "**42");
    line(42, "**41", "**43");
    line(43, "**42", "**44");
    line(44, "31", "");
    line(45, "3", "**46");
    line(46, "**45", "**47");
    line(47, "**46", "**");
    line(50, "31", "");

    runEachMember("2", "4", "", [&](const Member& m, const Snapshot& before, const Snapshot& after) {
        const std::set<int> changed = changedLines(before, after);
        EXPECT_TRUE(changed.count(34) && changed.count(44));
        for (int i : changed) {
            const auto [x1, x2] = before.lineRecord.at(i);
            EXPECT_EQ(after.lineRecord.at(i), std::make_pair(x1 + m.step, x2 + m.step)) << "line " << i;
            EXPECT_EQ(after.lineScene.at(i).first, x1 + m.step) << "line " << i;
        }
    });
}

// A link may name a line whose index is no whole number: it moves once, and
// the line of the whole index beside it (and its control) once too.
TEST_F(Chains, LinesOfIndexesBesideAWholeOneMoveApart) {
    b->element("2", K::Process, 10000, 800).process([](ProcessRecord& r) { r.OutLine = 10; });
    b->element("3", K::Process, 10000, 1500).process([](ProcessRecord& r) { r.OutLine = 12; });
    line(10, "2", "**12.5");
    b->line(12.5f, "**10", "", 500, 0, 600, 0);
    line(12, "3", "");
    const double shownBefore = c.scene.LINEAS[12].X1;
    auto x1Of = [&](float index) {
        for (const ConnectorRecord& r : allRecords<ConnectorRecord>(c.store, F_LINEA))
            if (r.LineIndex == index) return r.X1;
        return -1.0f;
    };
    const float before[] = {x1Of(10), x1Of(12.5f), x1Of(12)};
    setInputs("2", "4", "", "");
    ShiftRangeRight700(c);
    EXPECT_EQ(x1Of(10), before[0] + 700);
    EXPECT_EQ(x1Of(12.5f), before[1] + 700);
    EXPECT_EQ(x1Of(12), before[2] + 700);
    EXPECT_EQ(c.scene.LINEAS[12].X1, shownBefore + 700);
}

// ---- an exit line takes the IF's meeting line along ---------------------

TEST_F(Chains, ExitLinesOfCaseAndRepeatTakeTheMeetingLineAlong) {
    // A closed IF whose else side ends with a closed CASE and whose true side
    // ends with a closed REPEAT: their exit lines go on to the meeting lines.
    b->element("2", K::If, 10000, 800).condition([](ConditionRecord& r) {
        r.TrueLine = 10;
        r.FalseLine = 11;
    });
    line(10, "2", "");
    line(11, "2", "");
    b->element("211", K::Repeat, 11000, 1500)
        .repeat([](RepeatRecord& r) {
            r.BodyLine = 20;
            r.ExitLine = 62;
            r.CloseLine = 21;
        })
        .closeY(2900);
    line(20, "211", "");
    line(21, "211", "");
    b->element("2111", K::Process, 11000, 2200);
    b->element("221", K::Case, 9000, 1500).caseHead([](CaseRecord& r) {
        r.OutLine = 30;
        r.ExitLine = 60;
    });
    line(30, "221", "");
    line(60, "221", "**61");
    line(61, "**60", "");
    line(62, "211", "**63");
    line(63, "**62", "");

    runEachMember("2", "3", "2", [&](const Member& m, const Snapshot& before, const Snapshot& after) {
        EXPECT_EQ(changedLines(before, after), (std::set<int>{10, 11, 20, 21, 30, 60, 61, 62, 63}));
        EXPECT_EQ(after.lineRecord.at(61).first, before.lineRecord.at(61).first + m.step);
        EXPECT_EQ(after.lineRecord.at(63).first, before.lineRecord.at(63).first + m.step);
    });
}

// ---- a repeated key does not send the pass back -------------------------

TEST_F(Chains, RepeatedCaseKeyEndsThePass) {
    b->element("12", K::If, 10000, 800);
    b->element("1211", K::Case, 12000, 1500);
    b->element("1212", K::Process, 12000, 2200);
    b->element("1211", K::Case, 12000, 2900);  // the same key again
    b->element("1213", K::Process, 12000, 3600);
    for (const char* name : {"ShiftSideRangeRight700", "ShiftSidePrefixRight1400"}) {
        SCOPED_TRACE(name);
        const Member& m = member(name);
        setInputs("1211", "122", "121", "12");
        std::vector<float> before;
        for (long n = 1; n <= 6; ++n) before.push_back(b->readElement(n).X);
        m.run(c);
        for (long n = 3; n <= 6; ++n) EXPECT_EQ(b->readElement(n).X, before[n - 1] + m.step) << "record " << n;
        EXPECT_EQ(b->readElement(2).X, before[1]);
        EXPECT_TRUE(c.store.eof(F_GENER));
    }
}

// ---- nothing is read from, or written for, a record not found -----------

TEST_F(Chains, CaseHeadWithoutItsRecordWritesNoCaseRecord) {
    b->element("2", K::Case, 10000, 800).caseHead([](CaseRecord& r) { r.Key = "9"; });  // record lost
    b->element("3", K::Case, 10000, 1500);  // the last record of "CASOG.DAT"
    const RecordFile& cases = c.store.file(F_CASOG);
    const std::string bytes(reinterpret_cast<const char*>(cases.peek(1)), static_cast<size_t>(cases.length()));
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const float x = b->readElement(2).X;
        setInputs("2", "3", "", "", "2");
        c.g.StructureToInsert = 7;
        m.run(c);
        EXPECT_EQ(b->readElement(2).X, x + m.step);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(cases.peek(1)), static_cast<size_t>(cases.length())), bytes);
    }
}

TEST_F(Chains, StepsWithoutARecordEndTheirChain) {
    // IF: its true path names line 99, which has a control but no record.
    b->element("2", K::If, 10000, 800).condition([](ConditionRecord& r) { r.TrueLine = 10; });
    line(10, "2", "**99");
    c.scene.Load(c.scene.LINEAS, 99);
    c.scene.LINEAS[99].X1 = c.scene.LINEAS[99].X2 = 5000;
    // Closed WHILE whose false path breaks at its second line: no line after
    // it is looked for, so 23 stays.
    b->element("3", K::While, 10000, 1500).condition([](ConditionRecord& r) {
        r.JoinLine = 20;
        r.FalseLine = 21;
    });
    line(20, "3", "");
    line(21, "3", "**98");
    line(23, "3", "");
    // Options whose entry lines have no record: no segment spanned or moved.
    b->element("4", K::Case, 10000, 2200).caseHead([](CaseRecord& r) { r.OutLine = 30; });
    line(30, "4", "");
    b->element("41", K::Option, 9000, 2900).option([](CaseOptionRecord& r) { r.InLine = 97; });
    b->element("42", K::Option, 11000, 2900).option([](CaseOptionRecord& r) { r.InLine = 96; });
    line(31, "4", "");  // the segments the entry lines would name
    line(32, "4", "");
    // A process box whose kind record is lost still moves.
    b->element("5", K::Process, 10000, 3600).process([](ProcessRecord& r) {
        r.Key = "x";
        r.OutLine = 40;
    });
    line(40, "5", "");

    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        setInputs("2", "6", "", "");
        const long lines = c.store.recordCount(F_LINEA);
        const Snapshot before = snapshot(c);
        m.run(c);
        const Snapshot after = snapshot(c);
        EXPECT_EQ(changedLines(before, after), (std::set<int>{10, 20, 21, 30}));
        EXPECT_EQ(c.scene.LINEAS[99].X1, 5000);
        EXPECT_EQ(c.store.recordCount(F_LINEA), lines);
        EXPECT_EQ(movedElements(before, after), (std::set<std::string>{"2", "3", "4", "41", "42", "5"}));
    }
}

// ---- a control that is not loaded is passed over -----------------------

TEST_F(Chains, MissingControlsAreSkippedAndRecordsStillMove) {
    auto box = b->element("2", K::Process, 10000, 800).process([](ProcessRecord& r) { r.OutLine = 10; });
    line(10, "2", "**11");
    line(11, "**10", "");
    b->element("3", K::Process, 10000, 1500);
    const ElementRecord e = box.elementRecord();
    c.scene.trabajo.Unload(e.ControlIndex);
    c.scene.LINEAS.Unload(10);
    runEachMember("2", "4", "", [&](const Member& m, const Snapshot& before, const Snapshot& after) {
        EXPECT_EQ(movedElements(before, after), (std::set<std::string>{"2", "3"}));
        EXPECT_EQ(after.captionLeft.at("2"), before.captionLeft.at("2") + m.step);
        EXPECT_EQ(after.imageLeft.at("3"), before.imageLeft.at("3") + m.step);
        EXPECT_EQ(changedLines(before, after), (std::set<int>{10, 11}));
        EXPECT_FALSE(c.scene.trabajo.IsLoaded(e.ControlIndex));
    });
}

// ---- open structures ----------------------------------------------------------

TEST_F(Chains, OpenRepeatMovesItsHeadAndBodyLineOnly) {
    b->element("2", K::Repeat, 10000, 800).repeat([](RepeatRecord& r) {
        r.BodyLine = 10;
        r.ExitLine = 11;
        r.CloseLine = 12;
    });
    line(10, "2", "");
    line(11, "2", "");
    line(12, "2", "");
    b->element("3", K::Repeat, 10000, 3000)
        .repeat([](RepeatRecord& r) { r.CloseLine = 20; })  // closed, but no body line
        .closeY(4000);
    line(20, "3", "");
    setInputs("2", "4", "", "");
    const Snapshot before = snapshot(c);
    ShiftRangeRight700(c);
    const Snapshot after = snapshot(c);
    EXPECT_EQ(changedLines(before, after), (std::set<int>{10}));
    EXPECT_EQ(after.imageLeft.at("2"), before.imageLeft.at("2") + 700);
    EXPECT_EQ(after.imageLeft.at("3"), before.imageLeft.at("3") + 700);
    for (const char* k : {"2", "3"}) {
        EXPECT_EQ(after.tailLeft.at(k), before.tailLeft.at(k)) << k;
        EXPECT_EQ(after.captionLeft.at(k), before.captionLeft.at(k)) << k;
    }
}

}  // namespace
}  // namespace tz::test
