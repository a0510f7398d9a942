// The next-option-column rules, the side lookup's effect on the side members,
// and the two selections.
#include <stdexcept>

#include "layout/ShiftFixture.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

const std::string kPadded = std::string("12") + std::string(53, ' ');

// ---- next option column -----------------------------------------------------

// The IF "12" with a CASE head "1211" directly on its true side; each row
// selects that head alone.
class ColumnRule : public ShiftTest {
protected:
    void build(int16_t branchCount) {
        b->element("12", K::If, 10000, 800);
        b->element("1211", K::Case, 12000, 1500).caseHead([&](CaseRecord& r) {
            r.BranchCount = branchCount;
            r.NextBranchX = 14000;
        });
    }
    bool columnMoves(const Member& m, const std::string& parent, const std::string& trigger, int structure) {
        setInputs("1211", "12111", "1211", parent, trigger);
        c.g.StructureToInsert = structure;
        const float before = snapshot(c).nextBranchX.at("1211");
        m.run(c);
        const Snapshot after = snapshot(c);
        EXPECT_EQ(after.elementX.at("1211"), 12000 + m.step);  // the head itself always moves
        const float now = after.nextBranchX.at("1211");
        if (now != before) EXPECT_EQ(now, before + m.step);
        return now != before;
    }
};

struct ColumnRow {
    const char* member;
    const char* parent;   // "PADDED": "12" and blanks to 55 characters
    const char* trigger;
    int16_t branchCount;
    int structure;
    bool moves;
};

const ColumnRow kColumnRows[] = {
    // range shifts: at TriggerKey, or grandparent "12" not below ParentKey
    {"ShiftRangeRight700", "12", "", 2, 1, true},
    {"ShiftRangeRight700", "13", "", 2, 1, false},
    {"ShiftRangeRight700", "13", "1211  ", 2, 1, true},
    {"ShiftRangeRight700", "PADDED", "", 2, 1, false},
    {"ShiftRangeRight700", "", "", 2, 1, true},
    {"ShiftRangeLeft700", "11", "", 2, 1, true},
    // guarded: equal grandparent moves only before TriggerKey or without options
    {"ShiftRangeLeft700Guarded", "12", "1211", 2, 1, true},
    {"ShiftRangeLeft700Guarded", "12", "1212", 2, 1, true},
    {"ShiftRangeLeft700Guarded", "12", "121", 2, 1, false},
    {"ShiftRangeLeft700Guarded", "12", "121", 0, 1, true},
    {"ShiftRangeLeft700Guarded", "11", "121", 2, 1, true},
    {"ShiftRangeLeft700Guarded", "13", "", 0, 1, false},
    // side left: ParentKey trimmed; equal only for an empty CASE while a CASE is inserted
    {"ShiftSideRangeLeft700", "12", "", 2, 7, false},
    {"ShiftSideRangeLeft700", "12", "", 0, 7, true},
    {"ShiftSideRangeLeft700", "PADDED", "", 0, 7, true},
    {"ShiftSideRangeLeft700", "12", "", 0, 1, false},
    {"ShiftSideRangeLeft700", "11", "", 2, 1, true},
    {"ShiftSideRangeLeft700", "13", "", 0, 7, false},
    {"ShiftSideRangeLeft700", "12", "1211", 2, 1, false},
    // prefix left: strictly above only
    {"ShiftSidePrefixLeft1400", "12", "1211", 0, 7, false},
    {"ShiftSidePrefixLeft1400", "11", "", 2, 1, true},
    // side right and prefix right: padded ParentKey sorts above, so the
    // head keeps its column without asking for its side
    {"ShiftSideRangeRight700", "PADDED", "", 0, 7, false},
    {"ShiftSideRangeRight700", "11", "", 2, 1, true},
    {"ShiftSideRangeRight700", "13", "1211", 0, 7, false},
    {"ShiftSidePrefixRight1400", "PADDED", "", 2, 1, false},
    {"ShiftSidePrefixRight1400", "11", "", 2, 1, true},
};

TEST_F(ColumnRule, TableOfCases) {
    for (const ColumnRow& row : kColumnRows) {
        SCOPED_TRACE(std::string(row.member) + " P=" + row.parent + " T=" + row.trigger + " BC=" +
                     std::to_string(row.branchCount) + " SI=" + std::to_string(row.structure));
        SetUp();
        build(row.branchCount);
        const std::string parent = std::string(row.parent) == "PADDED" ? kPadded : row.parent;
        EXPECT_EQ(columnMoves(member(row.member), parent, row.trigger, row.structure), row.moves);
    }
}

TEST_F(ColumnRule, ShortCaseKeysHaveAnEmptyGrandparent) {
    // A CASE at the top level ("2") has no grandparent: it counts as "".
    b->element("2", K::Case, 12000, 1500).caseHead([](CaseRecord& r) { r.NextBranchX = 14000; });
    b->element("3", K::Case, 12000, 2500).caseHead([](CaseRecord& r) { r.NextBranchX = 14000; });
    struct Row { const char* member; const char* parent; int structure; bool moves; } rows[] = {
        {"ShiftRangeRight700", "", 1, true},
        {"ShiftRangeRight700", "1", 1, false},
        {"ShiftRangeLeft700Guarded", "", 1, true},  // no options yet
        {"ShiftSideRangeLeft700", "", 7, true},
        {"ShiftSideRangeLeft700", "", 1, false},
        {"ShiftSidePrefixLeft1400", "", 1, false},
        {"ShiftSideRangeRight700", "", 7, true},    // no IF side, but an empty CASE while a CASE is inserted
        {"ShiftSidePrefixRight1400", "", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.member) + " P=" + row.parent);
        const Snapshot before = snapshot(c);
        setInputs("2", "4", "", row.parent);
        c.g.StructureToInsert = row.structure;
        const Member& m = member(row.member);
        m.run(c);
        const Snapshot after = snapshot(c);
        EXPECT_EQ(after.elementX.at("2"), before.elementX.at("2") + m.step);
        EXPECT_EQ(after.elementX.at("3"), before.elementX.at("3") + m.step);
        EXPECT_EQ(movedColumns(before, after).size(), row.moves ? 2u : 0u);
    }
}

// ---- on which IF side the CASE stands -------------------------------------

// CASE heads directly on the true side ("1211"), on the else side ("1221") of
// the IF "12", and in an option of a top-level CASE ("1311", no IF around).
class BranchSideEffect : public ShiftTest {
protected:
    void SetUp() override {
        ShiftTest::SetUp();
        b->element("12", K::If, 10000, 800);
        b->element("1211", K::Case, 12000, 1500);
        b->element("12111", K::Option, 12000, 2200);
        b->element("1221", K::Case, 8000, 1500);
        b->element("13", K::Case, 10000, 4000);
        b->element("131", K::Option, 10000, 4700);
        b->element("1311", K::Case, 10000, 5400);
        b->element("1312", K::Process, 10000, 6100);
    }
};

struct SideRow {
    const char* member;
    const char* head;
    int16_t branchCount;
    int structure;
    bool moves;
};

const SideRow kSideRows[] = {
    {"ShiftSideRangeRight700", "1211", 2, 1, true},   // true side
    {"ShiftSideRangeRight700", "1221", 2, 1, false},  // else side
    {"ShiftSideRangeRight700", "1221", 0, 7, true},
    {"ShiftSideRangeRight700", "1221", 0, 1, false},
    {"ShiftSideRangeRight700", "1311", 2, 7, false},  // no IF side
    {"ShiftSideRangeRight700", "1311", 0, 7, true},
    {"ShiftSidePrefixRight1400", "1211", 2, 1, true},
    {"ShiftSidePrefixRight1400", "1221", 2, 7, false},
    {"ShiftSidePrefixRight1400", "1221", 0, 7, true},
    {"ShiftSidePrefixRight1400", "1311", 2, 1, false},
    // the left side shift does not ask: equal grandparent moves only when empty while a CASE is inserted
    {"ShiftSideRangeLeft700", "1211", 2, 1, false},
    {"ShiftSideRangeLeft700", "1221", 0, 7, true},
};

TEST_F(BranchSideEffect, TableOfCases) {
    for (const SideRow& row : kSideRows) {
        const std::string head = row.head;
        SCOPED_TRACE(std::string(row.member) + " " + head + " BC=" + std::to_string(row.branchCount) +
                     " SI=" + std::to_string(row.structure));
        SetUp();
        b->at(head).caseHead([&](CaseRecord& r) {
            r.BranchCount = row.branchCount;
            r.NextBranchX = 20000;
        });
        const std::string grandparent = head.substr(0, head.size() - 2);
        // Everything from the head on, so the element after it shows the pass goes on once.
        setInputs(head, "2", head.substr(0, head.size() - 1), grandparent);
        c.g.StructureToInsert = row.structure;
        c.mesa.BranchSide = "kept";
        c.mesa.SidePrefixKey = head.substr(0, head.size() - 1);
        const Snapshot before = snapshot(c);
        const Member& m = member(row.member);
        m.run(c);
        const Snapshot after = snapshot(c);
        EXPECT_EQ(after.nextBranchX.at(head) != before.nextBranchX.at(head), row.moves);
        EXPECT_EQ(c.mesa.BranchSide, "kept");
        for (const std::string& k : movedElements(before, after))
            EXPECT_EQ(after.elementX.at(k), before.elementX.at(k) + m.step) << k;
        EXPECT_TRUE(movedElements(before, after).count(head));
    }
}

TEST_F(BranchSideEffect, ElementAfterTheHeadIsMovedOnce) {
    setInputs("1311", "132", "", "13");
    c.g.StructureToInsert = 1;
    const Snapshot before = snapshot(c);
    ShiftSideRangeRight700(c);
    const Snapshot after = snapshot(c);
    EXPECT_EQ(movedElements(before, after), (std::set<std::string>{"1311", "1312"}));
    EXPECT_EQ(after.elementX.at("1312"), before.elementX.at("1312") + 700);
    // The side lookup leaves its traces in the scratch variables.
    EXPECT_EQ(trimBlanks(c.mesa.SearchKey), "1311");
    EXPECT_EQ(trimBlanks(c.mesa.AltKindRecordKey), "1311");
}

TEST_F(BranchSideEffect, SideLookupSetsTheSidePrefix) {
    setInputs("1211", "1212", "", "12");
    c.mesa.SidePrefixKey = "x";
    ShiftSideRangeRight700(c);
    EXPECT_EQ(c.mesa.SidePrefixKey, "121");
}

// ---- selections -------------------------------------------------------------

class Selection : public ShiftTest {
protected:
    void SetUp() override {
        ShiftTest::SetUp();
        for (const char* k : {"12", "121", "1211", "1212", "12111", "121:", "129", "12:", "122", "1221", "122:",
                              "1223", "12231", "13", "131"})
            b->element(k, K::Process, 10000, 1000);
    }
    std::set<std::string> selected(const Member& m) {
        const Snapshot before = snapshot(c);
        m.run(c);
        return movedElements(before, snapshot(c));
    }
};

TEST_F(Selection, RangeIsHalfOpenByCharacterCodes) {
    struct Row { const char* start; const char* end; std::set<std::string> keys; } rows[] = {
        {"12", "13", {"12", "121", "1211", "1212", "12111", "121:", "129", "12:", "122", "1221", "122:", "1223", "12231"}},
        {"12   ", "  13", {"12", "121", "1211", "1212", "12111", "121:", "129", "12:", "122", "1221", "122:", "1223", "12231"}},
        {"1221", "1223", {"1221"}},  // ':' sorts after '3': "122:" is not below "1223"
        {"13", "12", {}},
        {"", "1211", {"1", "12", "121"}},  // a proper prefix sorts first
        {"12", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("[") + row.start + ", " + row.end + ")");
        SetUp();
        setInputs(row.start, row.end, "", "");
        std::set<std::string> expected = row.keys;
        expected.erase("1");  // the start symbol never moves
        EXPECT_EQ(selected(member("ShiftRangeRight700")), expected);
    }
}

TEST_F(Selection, PrefixSelectsKeysBeginningWithTheStemBelowTheEnd) {
    struct Row { const char* prefix; const char* end; std::set<std::string> keys; } rows[] = {
        {"121", "122", {"121", "1211", "1212", "12111", "121:"}},
        {"122", "1223", {"122", "1221"}},
        {"122", "123", {"122", "1221", "122:", "1223", "12231"}},
        {"121 ", "122", {}},  // a trailing blank matches no trimmed key
        {"", "122", {"12", "121", "1211", "1212", "12111", "121:"}},
        {"12", "  13  ", {"12", "121", "1211", "1212", "12111", "121:", "129", "12:", "122", "1221", "122:", "1223", "12231"}},
    };
    for (const char* name : {"ShiftSidePrefixLeft1400", "ShiftSidePrefixRight1400"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(name) + " prefix '" + row.prefix + "' end '" + row.end + "'");
            SetUp();
            setInputs("9", row.end, row.prefix, "");  // ShiftStartKey plays no part
            EXPECT_EQ(selected(member(name)), row.keys);
        }
    }
}

TEST_F(Selection, EndSymbolInTheSelectionStays) {
    b->element("1213", K::End, 10000, 9000);
    setInputs("121", "122", "121", "");
    const Snapshot before = snapshot(c);
    const long terminals = c.store.recordCount(F_INIFI);
    ShiftRangeRight700(c);
    const Snapshot after = snapshot(c);
    EXPECT_EQ(after.elementX.at("1213"), before.elementX.at("1213"));
    EXPECT_EQ(after.imageLeft.at("1213"), before.imageLeft.at("1213"));
    EXPECT_EQ(c.store.recordCount(F_INIFI), terminals);
    EXPECT_TRUE(movedElements(before, after).count("1211"));
}

}  // namespace
}  // namespace tz::test
