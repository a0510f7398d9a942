// The Visual Basic line classifier: the token and request of each kind of
// line, the END, ELSE, LOOP, WEND and NEXT searches and closes, and its boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"
#include "conversion/LanguageFixture.h"

namespace tz::test {
namespace {

using V = std::vector<std::string>;

// Line-level fixture for the Visual Basic classifier. classify sets up just the globals the driver
// would set and then calls ClassifyVisualBasicLine directly.
class VisualBasic : public LanguageLineTest<3> {
protected:
    // The line as the driver hands it over, at source index `index`.
    void classify(const std::string& raw, int index = 0) {
        // Normalisation uppercases the line; the "If x > 5 Then" row expects " X > 5 ".
        c.g.CurrentSourceLine = conv::NormaliseLine(raw);
        // Like the driver, LineClass is preseeded with the first two characters; the classifier
        // then overwrites it with its token.
        c.mesa.LineClass = conv::Left(c.g.CurrentSourceLine, 2);
        c.g.SourceLineIndex = index;
        // Blank lines pad the source up to index, and the list ends at the line itself, so
        // look-ahead finds nothing after it.
        c.g.SourceLines.assign(static_cast<size_t>(index) + 1, "");
        c.g.SourceLines[static_cast<size_t>(index)] = c.g.CurrentSourceLine;
        ClassifyVisualBasicLine(c);
    }

    // Reads an element's kind-specific record: the element record gives the kind, which picks the
    // file, and the record number; the bytes are then decoded into R.
    template <class R>
    R kindRecord(const std::string& key) {
        ElementRecord e = b->at(key).elementRecord();
        R r;
        r.fromBytes(c.store.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber));
        return r;
    }
    // Returns the y at which a structure was closed: UntilY for a REPEAT, CloseY for a CASE and
    // for the other condition kinds. 0 means still open.
    float closeY(const std::string& key) {
        switch (b->at(key).kind()) {
            case K::Repeat: return kindRecord<RepeatRecord>(key).UntilY;
            case K::Case: return kindRecord<CaseRecord>(key).CloseY;
            default: return kindRecord<ConditionRecord>(key).CloseY;
        }
    }

    // A WHILE "2" whose body is a REPEAT "21" holding one box.
    void repeatInWhile() {
        // The box under the REPEAT lets a WEND that stops at the REPEAT close it without an
        // empty-structure refusal.
        b->element("2", K::While, X, 800);
        b->element("21", K::Repeat, X, 1500);
        b->element("211", K::Process, X, 2200).text("A = 1");
    }
};

// Lines whose meaning does not depend on the chart, read at the start symbol
// after a line that asked for a FOR: every path sets its own request.
TEST_F(VisualBasic, TokensAndRequestsByFixedPositions) {
    // Each row holds the line, expected token, request, new-element flag, and condition; a null
    // condition means ConditionText keeps "old". Per the test's name, conditions are cut at fixed
    // positions, as the "DO UNTIL X" row shows.
    const TokenRow rows[] = {
        {"IF X > 5 THEN", "IF", 4, "SI", " X > 5 "},
        {"If x > 5 Then y = 1", "IF", 4, "SI", " X > 5 "},
        {"IF(X) THEN", "Trabaj", 1, "SI", nullptr},
        {"DO", "RE", 3, "SI", nullptr},
        {"DO WHILE X < 3", "WH", 2, "SI", " X < 3"},
        {"DO UNTIL X", "WH", 2, "SI", "NTIL X"},
        {"DOEVENTS", "Trabaj", 1, "SI", nullptr},
        {"WHILE X < 3", "WH", 2, "SI", " X < 3"},
        {"WHILEX = 1", "Trabaj", 1, "SI", nullptr},
        {"FOR I = 1 TO 10", "FO", 9, "SI", "I = 1 TO 10"},
        {"FORMAT", "Trabaj", 1, "SI", nullptr},
        {"SELECT CASE X", "SE", 7, "SI", " X"},
        {"SELECT X", "Trabaj", 1, "SI", nullptr},
        {"CASE 1", "CA", 7, "NO", nullptr},
        {"CASE ELSE", "CA", 7, "NO", nullptr},
        {"CASEY = 1", "Trabaj", 1, "SI", nullptr},
        {"END", "Trabaj", 1, "SI", nullptr},
        {"ENDIF", "Trabaj", 1, "SI", nullptr},
        {"ELSE:", "Trabaj", 1, "SI", nullptr},
        {"ELSEX = 1", "Trabaj", 1, "SI", nullptr},
        {"LOOPCOUNT = 1", "Trabaj", 1, "SI", nullptr},
        {"NEXTVALUE = 1", "Trabaj", 1, "SI", nullptr},
        {"WENDY = 1", "Trabaj", 1, "SI", nullptr},
        {"X = 1", "Trabaj", 1, "SI", nullptr},
    };
    for (const TokenRow& r : rows) {
        SCOPED_TRACE(r.line);
        // The presets look like a FOR request with no box open, so every row must write its own
        // request, flag, and open-box state.
        c.g.StructureToInsert = 9;
        c.mesa.NewElementNeeded = "NO";
        c.mesa.ProcessBoxOpen = "N";
        c.mesa.ConditionText = "old";
        classify(r.line);
        EXPECT_EQ(c.mesa.LineClass, r.token);
        EXPECT_EQ(c.g.StructureToInsert, r.structure);
        EXPECT_EQ(c.mesa.NewElementNeeded, r.newElement);
        // Only instruction lines leave a process box open for the lines after them.
        EXPECT_EQ(c.mesa.ProcessBoxOpen, std::string(r.token) == "Trabaj" ? "S" : "N");
        EXPECT_EQ(c.mesa.ConditionText, r.condition ? r.condition : "old");
        EXPECT_FALSE(stopped());
        // None of these lines moves the selection off the start symbol "1".
        EXPECT_EQ(current(), "1");
    }
    EXPECT_TRUE(host.shown.empty());

    // The next instruction line is appended to the box the previous one opened.
    classify("Y = 2");
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

TEST_F(VisualBasic, ClosingLinesCloseTheNearestStructureOfTheirKind) {
    // Line, kind of structure built as "2" with one body box, and the request expected after the
    // close.
    struct Row {
        const char* line;
        int kind;
        int structure;
    };
    const Row rows[] = {
        {"END IF", K::If, 4},     {"END WHILE", K::While, 2}, {"END WITH", K::While, 2},
        {"LOOP", K::While, 2},    {"WEND", K::While, 2},      {"LOOP", K::Repeat, 2},
        {"LOOP UNTIL X > 3", K::Repeat, 2},                   {"LOOP WHILE X", K::Repeat, 2},
        {"WEND X", K::Repeat, 2},     {"WEND 'end", K::While, 2}, {"NEXT", K::For, 9},
        {"NEXT I", K::For, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        fresh();
        structureWithBox(r.kind);
        // An IF's body box sits on its true side at "211"; the other kinds hold it at "21".
        b->select(r.kind == K::If ? "211" : "21");
        // Both flags are set to their active values so that the close can be seen resetting them
        // to "NO" and "N".
        c.mesa.NewElementNeeded = "SI";
        c.mesa.ProcessBoxOpen = "S";
        classify(r.line, 2);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_FALSE(stopped());
        EXPECT_GT(closeY("2"), 0);
        EXPECT_EQ(current(), "2");
        EXPECT_EQ(c.g.StructureToInsert, r.structure);
        EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
        EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
    }
}

TEST_F(VisualBasic, RepeatTakesItsUntilCaptionFromTheClosingLine) {
    // A bare LOOP has no condition, so the REPEAT gets the fixed caption ".t.=.t."; both sides are
    // trimmed before comparing.
    const std::pair<const char*, const char*> rows[] = {
        {"LOOP UNTIL X > 3", " X > 3"}, {"LOOP WHILE X", " X"}, {"LOOP", ".t.=.t."}};
    for (const auto& [line, caption] : rows) {
        SCOPED_TRACE(line);
        fresh();
        structureWithBox(K::Repeat);
        b->select("21");
        classify(line, 2);
        EXPECT_EQ(kindRecord<RepeatRecord>("2").UntilCondition.trimmed(), conv::TrimBlanks(caption));
    }
}

// A plain WEND passes the inner REPEAT and targets the WHILE; the WHILE's close then refuses
// because the REPEAT is still open, leaving it unclosed.
TEST_F(VisualBasic, WendPassesRepeatsByUnlessMoreTextFollows) {
    repeatInWhile();
    b->select("211");
    classify("WEND", 3);
    // The WHILE is the target; its own check finds the REPEAT inside still open.
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Internal Structure is open");
    EXPECT_EQ(closeY("21"), 0);

    // A comment after it is no more text: the WHILE is the target again.
    fresh();
    repeatInWhile();
    b->select("211");
    classify("WEND 'end", 3);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Internal Structure is open");

    fresh();
    repeatInWhile();
    b->select("211");
    // Text after WEND makes the REPEAT the target: it closes and becomes current, and the WHILE
    // stays open.
    classify("WEND X", 3);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_GT(closeY("21"), 0);
    EXPECT_EQ(closeY("2"), 0);
    EXPECT_EQ(current(), "21");
}

TEST_F(VisualBasic, SelectCaseLabelsAndEndSelect) {
    // The CASE head and its two options come from the fixture; "211" is the first option's box.
    caseWithTwoOptions();
    b->select("211");
    classify("CASE 2");
    EXPECT_EQ(current(), "2");
    EXPECT_EQ(c.g.StructureToInsert, 7);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    // CASE ELSE leaves the CASE head current. The END lines below are then tried from option 2's
    // box "221".
    classify("CASE ELSE");  // the open head stays current
    EXPECT_EQ(current(), "2");

    for (const char* line : {"END SELECT", "END SUB"}) {
        SCOPED_TRACE(line);
        b->select("221");
        classify(line);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_GT(closeY("2"), 0);
        EXPECT_EQ(current(), "2");
        EXPECT_EQ(c.g.StructureToInsert, 7);
        // The close writes to the store, so the chart is rebuilt before the next END line.
        fresh();
        caseWithTwoOptions();
    }
}

TEST_F(VisualBasic, ElseLinesMakeTheEnclosingIfCurrent) {
    // A comment or a trailing IF after ELSE still gives class "EL". Each time the enclosing IF
    // becomes current, and the next statement aims 200 left of its x.
    for (const char* line : {"ELSE", "ELSE 'note", "ELSE IF X THEN"}) {
        SCOPED_TRACE(line);
        fresh();
        structureWithBox(K::If);
        b->select("211");
        classify(line);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_EQ(c.mesa.LineClass, "EL");
        EXPECT_EQ(current(), "2");
        EXPECT_EQ(c.mesa.ElsePending, "S");
        EXPECT_EQ(c.g.StructureToInsert, 3);
        EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
        classify("B = 2");
        EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X - 200);
        EXPECT_EQ(c.mesa.ElsePending, "N");
    }
}

// END FUNCTION is taken as an instruction: request 1, the box stays open, and the enclosing WHILE
// keeps CloseY 0.
TEST_F(VisualBasic, EndFunctionInsideAStructureIsAnInstruction) {
    structureWithBox(K::While);
    b->select("21");
    c.mesa.ProcessBoxOpen = "S";
    classify("END FUNCTION");
    EXPECT_EQ(c.g.StructureToInsert, 1);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "S");
    EXPECT_EQ(closeY("2"), 0);
}

// A closing line from a top-level element: it closes that element when it is
// itself the open structure sought; otherwise it finds nothing, and never
// runs a close on an element of another kind.
TEST_F(VisualBasic, ClosingFromATopLevelElement) {
    // The REPEAT is the open structure sought but has no body, so its own close reports it empty
    // and stops the run.
    b->element("2", K::Repeat, X, 800);
    b->select("2");
    classify("LOOP UNTIL X", 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Empty structure");
    EXPECT_TRUE(stopped());

    fresh();
    b->element("2", K::If, X, 800);
    b->select("2");
    classify("END IF", 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Right side (true) is empty");
    EXPECT_EQ(host.shown[0].text, "Error on line: 2 ........[END IF]");

    fresh();
    b->element("2", K::If, X, 800);
    b->select("2");
    // ELSE from the IF itself only marks the ELSE as pending, with no box.
    classify("ELSE", 1);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(c.mesa.ElsePending, "S");
    EXPECT_EQ(current(), "2");

    // A WEND passes a REPEAT by: nothing to close, and the run stops at its line.
    fresh();
    b->element("2", K::Repeat, X, 800);
    b->select("2");
    classify("WEND", 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "This line closes no structure open here");
    EXPECT_TRUE(stopped());
    EXPECT_EQ(closeY("2"), 0);
    EXPECT_EQ(current(), "2");

    fresh();
    b->element("2", K::Process, X, 800).text("A = 1");
    b->select("2");
    // A process box is not a loop, so LOOP finds nothing to close and the selection stays on the
    // box.
    classify("LOOP", 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "This line closes no structure open here");
    EXPECT_TRUE(stopped());
    EXPECT_EQ(current(), "2");
}

TEST_F(VisualBasic, NextNeverClosesAnElementThatIsNotAnOpenFor) {
    struct Row {
        const char* name;
        int kind;
        float closedAt;
    };
    // Kind 0 stands for leaving the start symbol current. closedAt sets a CloseY on "2" before the
    // NEXT, so that FOR counts as closed.
    const Row rows[] = {{"process box", K::Process, 0},
                        {"closed FOR", K::For, 2200},
                        {"open WHILE with a body", K::While, 0},
                        {"start symbol", 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh();
        std::string key = "1";
        if (r.kind) {
            b->element("2", r.kind, X, 800);
            if (r.kind != K::Process) b->element("21", K::Process, X, 1500);
            if (r.closedAt) b->at("2").closeY(r.closedAt);
            key = "2";
        }
        b->select(key);
        // Record counts before the NEXT, so the test can check that no line or FOR record was
        // written by it.
        const long lines = c.store.recordCount(F_LINEA);
        const long fors = c.store.recordCount(F_FOR);
        classify("NEXT", 5);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, "Error on line: 6 ........[NEXT]");
        EXPECT_EQ(host.shown[0].title, "Attempting to close structure FOR is not open");
        EXPECT_TRUE(stopped());
        EXPECT_EQ(current(), key);
        EXPECT_EQ(c.store.recordCount(F_LINEA), lines);
        EXPECT_EQ(c.store.recordCount(F_FOR), fors);
        // An already closed FOR keeps its own CloseY.
        if (r.closedAt) EXPECT_EQ(closeY("2"), r.closedAt);
    }
}

TEST_F(VisualBasic, Boxes) {
    const BoxRow rows[] = {
        {"END IF at the start", 0, "END IF", "Error on line: 5 ........[END IF]", "Try closing structure is not open",
         MsgIcon::Exclamation, true, "1"},
        {"END SUB at the start", 0, "END SUB", "Error on line: 5 ........[END SUB]",
         "Try closing structure is not open", MsgIcon::Exclamation, true, "1"},
        {"IF without THEN", 0, "IF X > 5", "Error on line: 5 ........[IF X > 5] ..continue",
         "Add (THEN) at the end of instruction.", MsgIcon::None, false, "1"},
        {"ELSEIF", 0, "ELSEIF X THEN", "ELSEIF structure is not supported. Use IF-ELSE-ENDIF", "Warning",
         MsgIcon::Exclamation, false, "1"},
        {"ELSE at the start", 0, "ELSE", "Error on line: 5 ........[ELSE]",
         "Trying to open ELSE in enclosed structure or structure not open", MsgIcon::None, true, "1"},
        {"ELSE without an IF", 1, "ELSE 'x", "Error on line: 5 ........[ELSE]",
         "Trying to open ELSE in enclosed structure or structure not open", MsgIcon::None, true, "21"},
        {"NEXT without a FOR", 1, "NEXT I", "Error on line: 5 ........[NEXT I]",
         "Attempting to close structure FOR is not open", MsgIcon::None, true, "21"},
        {"END SELECT without a CASE", 1, "END SELECT", "Error on line: 5 ........[END SELECT]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"END IF without an IF", 1, "END IF", "Error on line: 5 ........[END IF]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"END WHILE without a WHILE", 2, "END WHILE", "Error on line: 5 ........[END WHILE]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"LOOP without a loop", 2, "LOOP", "Error on line: 5 ........[LOOP]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"WEND without a WHILE", 2, "WEND", "Error on line: 5 ........[WEND]", "This line closes no structure open here", MsgIcon::None, true, "1"},
        {"LOOP UNTIL without a REPEAT", 1, "LOOP UNTIL X", "Error on line: 5 ........[LOOP UNTIL X]", "This line closes no structure open here", MsgIcon::None, true, "1"},
    };
    for (const BoxRow& r : rows) {
        SCOPED_TRACE(r.name);
        fresh();
        boxRowChart(r.chart);
        classify(r.line, 4);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, r.text);
        EXPECT_EQ(host.shown[0].title, r.title);
        EXPECT_EQ(host.shown[0].icon, r.icon);
        EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(stopped(), r.stops);
        EXPECT_EQ(current(), r.currentAfter);
        // A box that does not stop the run still leaves NewElementNeeded "NO" when a chart is
        // present.
        if (!r.stops && r.chart) EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    }
    // The IF without THEN is still built, with the three characters after "IF".
    fresh();
    // On a fresh chart the IF without THEN is still classified, and its condition keeps only three
    // characters: " X ".
    classify("IF X > 5", 4);
    EXPECT_EQ(c.mesa.LineClass, "IF");
    EXPECT_EQ(c.mesa.ConditionText, " X ");
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
    // ELSEIF goes on as an instruction.
    classify("ELSEIF X THEN", 5);
    EXPECT_EQ(c.mesa.LineClass, "Trabaj");
    EXPECT_EQ(c.g.StructureToInsert, 1);
}


using VisualBasicProgram = PastedProgramTest<3>;

// A full pasted program runs through to completion. Each chart row reads key, kind number, text;
// generated code begins with the Sub header, and a lowercase "loop" closes the Do While.
TEST_F(VisualBasicProgram, LoopsSelectAndCode) {
    EXPECT_EQ(convert({"X = 0", "Do While X < 10", "  If X > 5 Then", "    Y = 1", "  Else", "    Y = 2", "  End If",
                       "  X = X + 1", "Loop", "Select Case X", "  Case 1", "    A = 1", "  Case Else", "    A = 2",
                       "End Select", "Do", "  X = X - 1", "Loop Until X = 0", "For I = 1 To 3", "  S = S + I",
                       "Next I", "While X < 3", "  X = X + 1", "Wend"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 2 X = 0", "3 4 X < 10", "31 3 X > 5", "3111 2 Y = 1", "3121 2 Y = 2",
                          "32 2 X = X + 1", "4 7 X", "41 8 1", "411 2 A = 1", "42 8 ELSE", "421 2 A = 2",
                          "5 5 X = 0", "51 2 X = X - 1", "6 9 I = 1 TO 3", "61 2 S = S + I", "7 4 X < 3",
                          "71 2 X = X + 1"}));
    const V generated = code();
    ASSERT_GE(generated.size(), 10u);
    EXPECT_EQ(V(generated.begin(), generated.begin() + 10),
              (V{"Sub Program1()", "X = 0", "Do while X < 10", "If X > 5 then", "Y = 1", "Else", "Y = 2", "End If",
                 "X = X + 1", "loop"}));
    EXPECT_NE(std::find(generated.begin(), generated.end(), "Loop Until X = 0"), generated.end());
}

// An IF without THEN has no condition to tell: the run stops at its line
// rather than go on with a part of it.
TEST_F(VisualBasicProgram, IfWithoutThenStopsAtItsLine) {
    EXPECT_EQ(convert({"If X > 5", "Y = 1", "End If"}),
              (V{"Add Then at the end of the If: Error on line: 1 ........[IF X > 5]"}));
    EXPECT_EQ(chart(), (V{"1 6"}));
}

TEST_F(VisualBasicProgram, LoopUntilRightAfterDoReportsTheEmptyRepeat) {
    EXPECT_EQ(convert({"Do", "Loop Until X = 0", "Y = 1"}),
              (V{"Empty structure: Error on line: 2 ........[LOOP UNTIL X = 0]"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 5"}));
}

// A procedure's own lines would become boxes in its flow and its End Sub
// close a structure: the run stops at the Sub line and says what to change.
TEST_F(VisualBasicProgram, ASubStopsAtItsFirstLine) {
    // The Sub line stops the run before any box is built, leaving only the start symbol.
    EXPECT_EQ(convert({"Sub Main()", "X = 1", "End Sub"}),
              (V{"Convert the statements inside this Sub or Function on their own, without its first and End lines: "
                 "Error on line: 1 ........[SUB MAIN()]"}));
    EXPECT_EQ(chart(), (V{"1 6"}));
}

}  // namespace
}  // namespace tz::test
