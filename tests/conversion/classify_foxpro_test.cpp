// The FoxPro line classifier: the token and request of each kind of line, the
// branch click at an IF, the searches and closes of end, ELSE and NEXT lines,
// and its message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"
#include "conversion/LanguageFixture.h"
#include "insertion/CaseOption.h"

namespace tz::test {
namespace {

using V = std::vector<std::string>;

// Fixture for language 2. classify hands ClassifyFoxProLine a line in the state the driver would
// leave. closeY and caseCloseY read back the stored record of a chart element. The tests treat a
// CloseY above 0 as closed and 0 as still open.
class FoxPro : public LanguageLineTest<2> {
protected:
    // The line as the driver hands it over, at source index `index`.
    void classify(const std::string& raw, int index = 0) {
        // Rows that differ only in case and outer spaces ("  if x > 1  " and "IF X > 1") expect
        // the same token and condition, so the classifier must see the normalised form.
        c.g.CurrentSourceLine = conv::NormaliseLine(raw);
        // LineClass is preset to the first two characters. Lines the classifier takes as
        // statements still end up as "Trabaj", so it overwrites this value.
        c.mesa.LineClass = conv::Left(c.g.CurrentSourceLine, 2);
        // The index is zero-based: the rows in StopsAndBoxes pass 4 and expect "Error on line: 5".
        c.g.SourceLineIndex = index;
        ClassifyFoxProLine(c);
    }

    // Picks the store file from the element's kind, so it works for WHILE, IF and FOR heads alike.
    float closeY(const std::string& key) {
        ElementRecord e = b->at(key).elementRecord();
        ConditionRecord r;
        r.fromBytes(c.store.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber));
        return r.CloseY;
    }
    // The CASE head is read from F_CASOG rather than through kindFile. The CASE charts here always
    // put their head at key "2".
    float caseCloseY() {
        CaseRecord r;
        r.fromBytes(c.store.peek(F_CASOG, b->at("2").elementRecord().RecordNumber));
        return r.CloseY;
    }
};

// Lines whose meaning does not depend on the chart, read at the start symbol,
// after a line that asked for a WHILE: every path sets its own request.
TEST_F(FoxPro, TokensAndRequestsByFixedPositions) {
    // Each row gives the line, its expected token, StructureToInsert, NewElementNeeded and
    // condition; a null condition means the old text must survive. The condition is cut at fixed
    // positions, not by words: "DO WHIL X > 1" keeps "HIL X > 1". A keyword glued to its operand
    // ("IF(X > 1)", "IFX = 1", "SCAN FOR") falls back to a plain statement.
    const TokenRow rows[] = {
        {"IF X > 1", "IF", 4, "SI", " X > 1"},
        {"  if x > 1  ", "IF", 4, "SI", " X > 1"},
        {"IF(X > 1)", "Trabaj", 1, "SI", nullptr},
        {"IFX = 1", "Trabaj", 1, "SI", nullptr},
        {"DO WHILE X > 1", "WH", 2, "SI", " X > 1"},
        {"DO WHIL X > 1", "WH", 2, "SI", "HIL X > 1"},
        {"DO FORM X", "Trabaj", 1, "SI", nullptr},
        {"SCAN", "WH", 2, "SI", ""},
        {"SCAN FOR X > 1", "Trabaj", 1, "SI", nullptr},
        {"FOR I = 1 TO 10", "FO", 9, "SI", " I = 1 TO 10"},
        {"FORMAT", "Trabaj", 1, "SI", nullptr},
        {"FOR", "Trabaj", 1, "SI", nullptr},
        {"DO CASE", "SE", 7, "SI", ""},
        {"DO", "Trabaj", 1, "SI", nullptr},
        {"CASE X = 1", "CA", 7, "NO", nullptr},
        {"CASEX", "Trabaj", 1, "SI", nullptr},
        {"OTHERWISE", "CA", 7, "NO", nullptr},
        {"OTHE X", "CA", 7, "NO", nullptr},
        {"OTHE", "Trabaj", 1, "SI", nullptr},
        {"ELSE X", "Trabaj", 1, "SI", nullptr},
        {"ELSEIF", "Trabaj", 1, "SI", nullptr},
        {"NEXTX", "Trabaj", 1, "SI", nullptr},
        {"ENDPROC", "Trabaj", 1, "SI", nullptr},
        {"X = 1", "Trabaj", 1, "SI", nullptr},
        {"I", "Trabaj", 1, "SI", nullptr},
    };
    // Every row starts as if a WHILE had just been asked for: structure 2, a new element wanted,
    // box closed, condition "old". Any expected value that differs must therefore be written by
    // the line itself.
    for (const TokenRow& r : rows) {
        SCOPED_TRACE(r.line);
        c.g.StructureToInsert = 2;
        c.mesa.NewElementNeeded = "SI";
        c.mesa.ProcessBoxOpen = "N";
        c.mesa.ConditionText = "old";
        classify(r.line);
        EXPECT_EQ(c.mesa.LineClass, r.token);
        EXPECT_EQ(c.g.StructureToInsert, r.structure);
        EXPECT_EQ(c.mesa.NewElementNeeded, r.newElement);
        // Only statement lines open a process box. Headers and labels leave it closed.
        EXPECT_EQ(c.mesa.ProcessBoxOpen, std::string(r.token) == "Trabaj" ? "S" : "N");
        EXPECT_EQ(c.mesa.ConditionText, r.condition ? r.condition : "old");
        EXPECT_FALSE(stopped());
        // With the start symbol current, no row moves the selection, not even the CASE and
        // OTHERWISE labels.
        EXPECT_EQ(current(), "1");
    }
    // Malformed headers are taken silently as statements; no row raises a message box.
    EXPECT_TRUE(host.shown.empty());
}

// Only the first statement after a header asks for a new element. The second gets
// StructureToInsert 1 and NewElementNeeded "NO", so it is appended to the box the first one
// opened.
TEST_F(FoxPro, SecondInstructionAppendsToTheOpenBox) {
    classify("DO WHILE X > 1");
    classify("A = 1");
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "S");
    classify("B = 2");
    EXPECT_EQ(c.g.StructureToInsert, 1);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    classify("IF B > 1");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
}

// At a selected IF, every kind of line sets BranchClickX to X + 1000, the true side. With
// ElsePending "S" it goes to X - 200 instead, and the flag is cleared so only one element lands on
// the else side.
TEST_F(FoxPro, AnyLineReadAtAnIfAimsTheNextElementAtASide) {
    b->element("2", K::If, X, 800);
    b->select("2");
    for (const char* line : {"X = 1", "CASE 1", "IF Y > 2"}) {
        SCOPED_TRACE(line);
        c.mesa.BranchClickX = 0;
        classify(line);
        EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X + 1000);
        // Re-selected because a label or IF line can leave another element current.
        b->select("2");
    }
    c.mesa.ElsePending = "S";
    classify("X = 1");
    EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X - 200);
    EXPECT_EQ(c.mesa.ElsePending, "N");
}

// Only the first five characters pick the structure, so "ENDSC", "ENDIFX" and "ENDFO" close like
// the full words. "NEXT" with or without a variable closes a FOR.
TEST_F(FoxPro, EndLinesCloseTheirStructureByTheFirstFiveCharacters) {
    struct Row {
        const char* line;
        int kind;
        int structure;
    };
    const Row rows[] = {
        {"ENDDO", K::While, 2},   {"ENDSCAN", K::While, 4}, {"ENDSC", K::While, 4},
        {"ENDIF", K::If, 4},      {"ENDIFX", K::If, 4},     {"ENDFOR", K::For, 9},
        {"ENDFOR I", K::For, 9},  {"ENDFO", K::For, 9},     {"NEXT", K::For, 9},
        {"NEXT I", K::For, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // A new fixture for each row, so one row's closed structure can't leak into the next.
        SetUp();
        host.shown.clear();
        structureWithBox(r.kind);
        // The box inside an IF lies on its true side (211); in loops it is the first child (21).
        b->select(r.kind == K::If ? "211" : "21");
        c.mesa.NewElementNeeded = "SI";
        c.mesa.ProcessBoxOpen = "S";
        classify(r.line);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_FALSE(stopped());
        // The end line closes the structure, makes it current, sets the row's StructureToInsert
        // and shuts the open box.
        EXPECT_GT(closeY("2"), 0);
        EXPECT_EQ(current(), "2");
        EXPECT_EQ(c.g.StructureToInsert, r.structure);
        EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
        EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
    }
}

// The first CASE label walks up from the first option's box (211) to the open head "2" and asks
// for structure 7 without a new element.
TEST_F(FoxPro, CaseLinesMakeTheOpenCaseHeadCurrentAndEndCaseClosesIt) {
    caseWithTwoOptions();
    b->select("211");
    classify("CASE X = 2");
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(c.g.StructureToInsert, 7);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    // A second label right after the first keeps the open head current.
    classify("OTHERWISE");
    EXPECT_EQ(current(), "2");

    // ENDCASE is read from inside the second option's box and must close the head without a
    // message.
    b->select("221");
    classify("ENDCASE");
    EXPECT_TRUE(host.shown.empty());
    EXPECT_GT(caseCloseY(), 0);
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(c.g.StructureToInsert, 7);

    // The head is closed now: a label line walks up from it and finds nothing.
    classify("CASE 3");
    EXPECT_EQ(current(), "2");
}

// The option a statement opens is named after the label line above it.
TEST_F(FoxPro, OptionCaptionsFromTheLabelLine) {
    // A CASE label's caption is its text after "CASE". OTHERWISE and the four-letter "OTHE X" both
    // give "OTHERWISE".
    const std::pair<const char*, const char*> rows[] = {
        {"CASE X = 1", " X = 1"}, {"OTHERWISE", "OTHERWISE"}, {"OTHE X", "OTHERWISE"}};
    for (const auto& [label, caption] : rows) {
        SCOPED_TRACE(label);
        // The statement sits at index 2 with its label just above it, so the caption comes from
        // the label line, not from the statement.
        c.g.SourceLines = {"DO CASE", conv::NormaliseLine(label), "A = 1"};
        c.g.SourceLineIndex = 2;
        EXPECT_EQ(CaseOptionCaption(c, 1), caption);
    }
}

// ELSE read inside the true side makes the IF current and marks ElsePending without closing it
// (closeY stays 0). The next statement is then aimed at the else side and asks for a new element.
TEST_F(FoxPro, ElseMakesTheEnclosingIfCurrentForItsElseSide) {
    structureWithBox(K::If);
    b->select("211");
    classify("ELSE");
    EXPECT_EQ(c.mesa.LineClass, "EL");
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(c.mesa.ElsePending, "S");
    EXPECT_EQ(c.g.StructureToInsert, 3);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    EXPECT_EQ(closeY("2"), 0);
    classify("B = 2");
    EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X - 200);
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
}

// A closing line right after its own structure's line targets that structure,
// so that its own check speaks, also at the top level.
TEST_F(FoxPro, LineRightAfterItsStructureTargetsIt) {
    // Each block rebuilds the fixture and puts a bare structure at "2" with the closing line right
    // after it. WHILE and FOR end lines run their emptiness checks, ELSE takes its IF quietly, and
    // ENDCASE checks the branch count.
    b->element("2", K::While, X, 800);
    b->select("2");
    classify("ENDDO", 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "WHILE Structure is empty");
    EXPECT_TRUE(stopped());

    SetUp();
    host.shown.clear();
    b->element("2", K::If, X, 800);
    b->select("2");
    classify("ELSE");
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(c.mesa.ElsePending, "S");

    SetUp();
    host.shown.clear();
    b->element("2", K::For, X, 800);
    b->select("2");
    classify("NEXT");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "The internal structure is empty");

    SetUp();
    host.shown.clear();
    // A CASE record that counts one branch, so ENDCASE must refuse it.
    b->element("2", K::Case, X, 800).caseHead([](CaseRecord& r) { r.BranchCount = 1; });
    b->element("21", K::Option, X, 1450);
    b->element("211", K::Process, X, 2200);
    b->select("2");
    classify("ENDCASE");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "The structure should have 2 or more branches");
}

// Each row names its case, picks a chart layout, and gives the line, the box text, title and icon,
// whether the run stops and which key is current afterwards.
TEST_F(FoxPro, StopsAndBoxes) {
    const BoxRow rows[] = {
        {"end line at the start", 0, "ENDDO", "Error on line: 5 ........[ENDDO]", "Trying to close unopened structure",
         MsgIcon::Exclamation, true, "1"},
        {"ENDFOR I at the start", 0, "ENDFOR I", "Error on line: 5 ........[ENDFOR I]",
         "Trying to close unopened structure", MsgIcon::Exclamation, true, "1"},
        {"ELSE at the start", 0, "ELSE", "Error on line: 5 ........[ELSE]",
         "Trying to open an ELSE in enclosed structure or structure not open", MsgIcon::None, true, "1"},
        {"NEXT at the start", 0, "NEXT", "Error on line: 5 ........[NEXT]", "Trying to close unopened FOR structure",
         MsgIcon::None, true, "1"},
        {"ELSE without an IF", 1, "ELSE", "Error on line: 5 ........[ELSE]",
         "Trying to open an ELSE in enclosed structure or structure not open", MsgIcon::None, true, "21"},
        {"NEXT without a FOR", 1, "NEXT I", "Error on line: 5 ........[NEXT I]",
         "Trying to close unopened FOR structure", MsgIcon::None, true, "21"},
        {"ENDDO without a WHILE", 2, "ENDDO", "Error on line: 5 ........[ENDDO]",
         "Attempting to close structure while", MsgIcon::Exclamation, true, "1"},
        {"ENDIF without an IF", 1, "ENDIF", "Error on line: 5 ........[ENDIF]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"ENDCASE without a CASE", 1, "ENDCASE", "Error on line: 5 ........[ENDCASE]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"ENDSCAN without a WHILE", 2, "ENDSCAN", "Error on line: 5 ........[ENDSCAN]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"ENDFOR without a FOR", 1, "ENDFOR", "Error on line: 5 ........[ENDFOR]", "This line closes no structure open here", MsgIcon::None, true, "1"},
    };
    for (const BoxRow& r : rows) {
        SCOPED_TRACE(r.name);
        // Chart and message log are rebuilt for each row by fresh() and boxRowChart(r.chart).
        fresh();
        boxRowChart(r.chart);
        // Index 4, so every box text reads "line: 5".
        classify(r.line, 4);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, r.text);
        EXPECT_EQ(host.shown[0].title, r.title);
        EXPECT_EQ(host.shown[0].icon, r.icon);
        EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(stopped(), r.stops);
        EXPECT_EQ(current(), r.currentAfter);
        // Only rows that go on must leave no new element requested. Every row listed here stops,
        // so the check stays idle.
        if (!r.stops) EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    }
}


using FoxProProgram = PastedProgramTest<2>;

// Chart lines read "key kind text". The IF's true-side box gets key 3111 and its else-side box
// 3121. The statement after ENDIF goes to 32, inside the loop.
TEST_F(FoxProProgram, LoopWithAnIfElseAndCode) {
    EXPECT_EQ(convert({"X = 0", "DO WHILE X < 10", "  IF X > 5", "    Y = 1", "  ELSE", "    Y = 2", "  ENDIF",
                       "  X = X + 1", "ENDDO"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 2 X = 0", "3 4 X < 10", "31 3 X > 5", "3111 2 Y = 1", "3121 2 Y = 2",
                          "32 2 X = X + 1"}));
    EXPECT_EQ(code(), (V{"Function(Program1)", "X = 0", "Do while X < 10", "If X > 5", "Y = 1", "Else", "Y = 2",
                         "Endif", "X = X + 1", "Enddo"}));
}

// Two statements under one label share a box, shown as "A = 2/B = 2". SCAN becomes kind 4 with an
// empty condition, and the FOR keeps "I = 1 TO 3" as its text.
TEST_F(FoxProProgram, CaseForAndScan) {
    EXPECT_EQ(convert({"DO CASE", "CASE X = 1", "  A = 1", "CASE X = 2", "  A = 2", "  B = 2", "OTHERWISE", "  A = 3",
                       "ENDCASE", "FOR I = 1 TO 3", "  S = S + I", "ENDFOR I", "SCAN", "  REPLACE A WITH 1",
                       "ENDSCAN"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 7", "21 8 X = 1", "211 2 A = 1", "22 8 X = 2", "221 2 A = 2/B = 2",
                          "23 8 OTHERWISE", "231 2 A = 3", "3 9 I = 1 TO 3", "31 2 S = S + I", "4 4",
                          "41 2 REPLACE A WITH 1"}));
    const V generated = code();
    // The OTHERWISE option is written back as an ordinary case with that caption.
    EXPECT_NE(std::find(generated.begin(), generated.end(), "case OTHERWISE"), generated.end());
    // SCAN is written back as a loop, so the generated program ends in "Enddo".
    EXPECT_EQ(generated.back(), "Enddo");
}

// An empty else side: ENDIF right after ELSE closes the IF that ELSE made current.
TEST_F(FoxProProgram, EmptyElseSide) {
    EXPECT_EQ(convert({"IF A > 1", "X = 1", "ELSE", "ENDIF", "Y = 2"}), (V{"Trazalin: Conversion Completed"}));
    // No element is made for the empty else side, and Y = 2 lands at the top level as key 3.
    EXPECT_EQ(chart(), (V{"1 6", "2 3 A > 1", "211 2 X = 1", "3 2 Y = 2"}));
}

// The run stops at the unmatched ENDDO, so B = 2 never reaches the chart. Only the lines read so
// far, including the failing one, appear in the visible processed-lines list.
TEST_F(FoxProProgram, EndLineWithNothingOpenStopsAndListsTheLines) {
    EXPECT_EQ(convert({"A = 1", "ENDDO", "B = 2"}),
              (V{"Trying to close unopened structure: Error on line: 2 ........[ENDDO]"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 2 A = 1"}));
    EXPECT_EQ(c.mesa.listaprocesadas.items, (V{"A = 1", "ENDDO"}));
    EXPECT_TRUE(c.mesa.lineasprocesadas.Visible);
}

}  // namespace
}  // namespace tz::test
