// The Delphi/Pascal line classifier: tokens, conditions and queued lines, the
// CASE-label states, and the closing lines against small charts.
#include <gtest/gtest.h>

#include "conversion/ClassifierFixture.h"

namespace tz::test {
namespace {

// Language number passed to classify for every Pascal case; the program tests below pass the same
// 1 straight to convert.
constexpr int Pascal = 1;

using PascalClassifier = ClassifierTest;

// One table case: the line and its source context, the states set before classifying, and the
// values expected after.
struct Row {
    const char* line;
    std::vector<std::string> src;  // empty: the line, then two statements
    // Source index of the line within src, so the classifier's look-ahead reads the lines after
    // it. For example, "1:" followed by "BEGIN" leaves QueuedLine1 empty, while "1:" followed by
    // "X := 1;" queues "**".
    long index;
    // CaseLabelState written before classifying; stateOut is the value expected afterwards.
    const char* stateIn;
    const char* pboIn;
    // Expected LineClass. "Trabaj" marks a line taken as a plain instruction.
    const char* cls;
    int sti;
    const char* nen;
    const char* cond;
    const char* q1;
    const char* q2;
    const char* stateOut;
};

TEST_F(PascalClassifier, TokensConditionsQueuesAndLabelStates) {
    const Row rows[] = {
        // One-line bodies: the statement after THEN / DO, "END;" when it ends with ";".
        {"IF A > B THEN X := 1;", {}, 0, "N", "N", "IF", 4, "SI", " A > B ", "X := 1;", "END;", "N"},
        {"IF A > B THEN", {}, 0, "N", "N", "IF", 4, "SI", " A > B ", "", "KEPT", "N"},
        {"IF(A > B) THEN", {}, 0, "N", "N", "Trabaj", 1, "SI", "KEEP", "", "KEPT", "N"},
        // DO is a whole word: the condition is DONE, nothing follows it.
        {"WHILE DONE DO", {}, 0, "N", "N", "WH", 2, "SI", " DONE ", "", "KEPT", "N"},
        {"WHILE I < 10 DO I := I + 1;", {}, 0, "N", "N", "WH", 2, "SI", " I < 10 ", "I := I + 1;", "END;", "N"},
        {"FOR I := 1 TO 10 DO", {}, 0, "N", "N", "FO", 9, "SI", " I := 1 TO 10 ", "", "KEPT", "N"},
        {"FOR I := 1 TO 10 DO X := I;", {}, 0, "N", "N", "FO", 9, "SI", " I := 1 TO 10 ", "X := I;", "END;", "N"},
        {"REPEATED := 0;", {}, 0, "N", "N", "RE", 3, "SI", "KEEP", "", "KEPT", "N"},
        {"CASE X OF", {}, 0, "N", "N", "SE", 7, "SI", " X ", "", "KEPT", "N"},
        {"CASE X OF { NOTE }", {}, 0, "N", "N", "SE", 7, "SI", " X ", "", "KEPT", "N"},
        {"DONE := TRUE;", {}, 0, "N", "N", "DO", 2, "SI", "KEEP", "", "KEPT", "N"},
        {"END", {}, 0, "N", "N", "Trabaj", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"END.", {}, 0, "N", "S", "Trabaj", 1, "NO", "KEEP", "", "KEPT", "N"},
        {"SETX(1);", {}, 0, "N", "N", "Trabaj", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"UNTILX;", {}, 0, "N", "S", "Trabaj", 1, "NO", "KEEP", "", "KEPT", "N"},
        // The label pre-test: a colon before the first ":=" is a label with its statement.
        {"1: X := 5;", {}, 0, "E", "N", "XX", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"X := A:B;", {}, 0, "N", "N", "X ", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"A: B;", {}, 0, "N", "S", "A:", 1, "NO", "KEEP", "", "KEPT", "N"},
        // Label lines (ending with a colon, blanks before it allowed).
        {"1:", {}, 0, "N", "N", "CA", 7, "NO", "KEEP", "**", "KEPT", "S"},
        {"1 :", {}, 0, "N", "N", "CA", 7, "NO", "KEEP", "**", "KEPT", "S"},
        {"1:", {"1:", "BEGIN", "X := 1;"}, 0, "N", "N", "CA", 7, "NO", "KEEP", "", "KEPT", "S"},
        {"1:", {"1:"}, 0, "N", "N", "CA", 7, "NO", "KEEP", "**", "KEPT", "S"},
        {"1:", {"1:", "X := 1;"}, 0, "N", "N", "CA", 7, "NO", "KEEP", "**", "KEPT", "S"},
        // The "CA" variant (the pre-test is skipped in state S).
        {"CAB:", {"CAB:", "  x := 1;", "Y;"}, 0, "S", "N", "CA", 7, "NO", "KEEP", "", "KEPT", "E"},
        {"CAB:", {"CAB:", "c:", "Y;"}, 0, "S", "N", "CA", 7, "NO", "KEEP", "**", "KEPT", "S"},
        {"CALC(X);", {"CALC(X);", "  BEGIN", "Y;"}, 0, "S", "N", "CA", 7, "NO", "KEEP", "", "KEPT", "X"},
        {"CALC(X);", {}, 0, "S", "N", "CA", 7, "NO", "KEEP", "CALC(X);", "END;", "N"},
        {"CALC(X);", {}, 0, "E", "N", "Trabaj", 1, "SI", "KEEP", "", "KEPT", "N"},
        // The statement of a label: the placeholder comes back once, then ends the option.
        {"**", {"CASE X OF", "1:", "X := 1;"}, 1, "S", "N", "CA", 7, "NO", "KEEP", "**", "END;", "N"},
        {"**", {"CASE X OF", "1:", "X := 1;"}, 1, "N", "N", "**", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"X := 1;", {"1:", "BEGIN", "X := 1;"}, 2, "S", "N", "X ", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"X := 1;", {"X := 1;"}, 0, "S", "N", "CA", 7, "NO", "KEEP", "X := 1;", "END;", "N"},
        {"1: X := 5;", {"1:", "1: X := 5;"}, 1, "S", "N", "CA", 7, "NO", "KEEP", "X := 5;", "END;", "N"},
        // Instructions and the open box.
        {"X := 1;", {}, 0, "X", "S", "X ", 1, "SI", "KEEP", "", "KEPT", "N"},
        {"X := 1;", {}, 0, "C", "S", "X ", 1, "NO", "KEEP", "", "KEPT", "C"},
        {"X := 1;", {}, 0, "C", "N", "X ", 1, "SI", "KEEP", "", "KEPT", "N"},
        // ELSE with its statement: always the ELSE branch of a CASE.
        {"ELSE X := 2;", {}, 0, "N", "N", "CA", 7, "NO", "KEEP", "X := 2;", "END;", "N"},
        {"ELSEWHERE := 1;", {}, 0, "N", "N", "CA", 7, "NO", "KEEP", "WHERE := 1;", "END;", "N"},
    };
    boxCurrent();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.line) + " / state " + r.stateIn);
        // The default context puts two plain statements after the line, so look-ahead never hits
        // the end of the source unless a row supplies src.
        source(r.src.empty() ? std::vector<std::string>{r.line, "X := 1;", "Y := 2;"} : r.src);
        c.mesa.CaseLabelState = r.stateIn;
        c.mesa.ProcessBoxOpen = r.pboIn;
        // Sentinel values that no classifier output uses. Each expectation can then tell a written
        // value from an untouched one; for example, NewElementNeeded "--" never appears in the
        // table, so every row must set it.
        c.mesa.ConditionText = "KEEP";
        c.mesa.NewElementNeeded = "--";
        c.g.StructureToInsert = -1;
        c.g.QueuedLine1 = "";
        c.g.QueuedLine2 = "KEPT";
        b->select("2");
        // r.index must fall inside the chosen source, because the classifier looks at the lines
        // that follow it.
        classify(Pascal, r.line, r.index);
        EXPECT_EQ(c.mesa.LineClass, r.cls);
        EXPECT_EQ(c.g.StructureToInsert, r.sti);
        EXPECT_EQ(c.mesa.NewElementNeeded, r.nen);
        EXPECT_EQ(c.mesa.ConditionText, r.cond);
        EXPECT_EQ(c.g.QueuedLine1, r.q1);
        EXPECT_EQ(c.g.QueuedLine2, r.q2);
        EXPECT_EQ(c.mesa.CaseLabelState, r.stateOut);
        // The classifier ties the open-box flag to the request: "S" exactly when StructureToInsert
        // is 1. For example, "X := 1;" in state C with pboIn "S" gets sti 1 and keeps "S", while
        // "END." with pboIn "S" also gets sti 1 and so stays "S".
        EXPECT_EQ(c.mesa.ProcessBoxOpen, r.sti == 1 ? "S" : "N");
        EXPECT_FALSE(stopped());
        // No row in the table may move the selection away from "2".
        EXPECT_EQ(selectedKey(), "2");
    }
    // All rows together must show no message box; on failure, the first box's text is printed.
    EXPECT_TRUE(host.shown.empty()) << boxes().front();
}

// ELSE IF is not built as a structure: it raises a warning box and then goes on as an instruction
// with request 1.
TEST_F(PascalClassifier, ElseIfWarnsAndStaysAnInstruction) {
    boxCurrent();
    classify(Pascal, "ELSE IF A THEN");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Warning|ELSE IF structure is not supported. Use IF-ELSE-ENDIF "});
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(c.mesa.LineClass, "Trabaj");
    EXPECT_EQ(c.g.StructureToInsert, 1);
    EXPECT_FALSE(stopped());
}

TEST_F(PascalClassifier, ForWithoutDoStopsTheRun) {
    boxCurrent();
    source({"X := 1;", "FOR I := 1 TO 10"});
    classify(Pascal, "FOR I := 1 TO 10", 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Error in Instruction FOR|Error on line: 2([FOR I := 1 TO 10)]"});
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(stopped());
}

// A header without THEN or DO sets its request before throwing, so StructureToInsert and
// NewElementNeeded already hold the IF (4) or WHILE (2) values when the exception leaves classify.
TEST_F(PascalClassifier, MissingThenOrDoEndsInTheControlledErrorWithTheRequestSet) {
    boxCurrent();
    c.g.QueuedLine2 = "";
    EXPECT_THROW(classify(Pascal, "IF A > B"), conv::ConversionRuntimeError);
    EXPECT_EQ(c.g.StructureToInsert, 4);
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
    // NewElementNeeded is reset to "NO" here so the WHILE case has to set "SI" itself. An empty
    // source shows that the WHILE check runs without any look-ahead line.
    c.mesa.NewElementNeeded = "NO";
    source({});
    EXPECT_THROW(classify(Pascal, "WHILE X"), conv::ConversionRuntimeError);
    EXPECT_EQ(c.g.StructureToInsert, 2);
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
}

TEST_F(PascalClassifier, EndWithTheStartSymbolCurrentStops) {
    b->select("1");
    source({"A;", "B;", "C;", "END;"});
    classify(Pascal, "END;", 3);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Trying to close unopened structure|Error on line: 4 ........[END;]"});
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(stopped());
}

// An END; right after the line of its own structure reaches that structure,
// whose close then names what is wrong, also at the top level.
TEST_F(PascalClassifier, EndRightAfterAnEmptyStructureClosesThatStructure) {
    // A WHILE with no body. The END; reaches it, and that WHILE's own close refuses it as empty
    // and stops the run.
    b->element("2", K::While, X, 800);
    b->select("2");
    classify(Pascal, "END;");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "WHILE Structure is empty");
    EXPECT_TRUE(stopped());
}

TEST_F(PascalClassifier, EndClosesTheWhileAroundTheBody) {
    // With a body box under the WHILE, END; closes it: CloseY gets a positive value, the WHILE
    // becomes current, and the request is 2 with no new element and no open box.
    whileAroundCurrentBox();
    classify(Pascal, "END;");
    EXPECT_TRUE(host.shown.empty());
    EXPECT_GT(condition("2").CloseY, 0);
    expectSelected("2");
    EXPECT_EQ(c.g.StructureToInsert, 2);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
}

// A CASE "2" with one option "21" holding box "211": END; first ends only the option.
TEST_F(PascalClassifier, EndUnderAnOptionEndsTheOptionThenClosesTheCase) {
    b->element("2", K::Case, X, 800);
    b->element("21", K::Option, X, 1400);
    b->element("211", K::Process, X, 1600);
    b->select("211");
    classify(Pascal, "END;");
    EXPECT_TRUE(host.shown.empty());
    // State "C" records that the option was ended, while the CASE head keeps CloseY 0 and the
    // selection stays on the box.
    EXPECT_EQ(c.mesa.CaseLabelState, "C");
    EXPECT_EQ(caseHead("2").CloseY, 0);
    expectSelected("211");
    // The second END; reaches the CASE: one option is refused by its close.
    classify(Pascal, "END;");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "The structure should have 2 or more branches");
    EXPECT_EQ(c.g.StructureToInsert, 7);
}

// Inside a REPEAT, END; is not a close: it shows a "Trazalin" box with the line and the run goes
// on.
TEST_F(PascalClassifier, EndInsideARepeatShowsTheLineAndGoesOn) {
    b->element("2", K::Repeat, X, 800);
    b->element("21", K::Process, X, 1500);
    b->select("21");
    classify(Pascal, "END;");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Trazalin|END;"});
    EXPECT_FALSE(stopped());
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

// With the source looking past "ELSE" to "Y := 2;", ELSE selects the IF "2", sets state "E" and
// ElsePending "S", and requests 3 without a new element.
TEST_F(PascalClassifier, ElseMakesTheIfCurrentAndAimsAtItsElseSide) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->select("211");
    source({"IF A THEN", "X := 1", "ELSE", "Y := 2;"});
    classify(Pascal, "ELSE", 2);
    EXPECT_EQ(c.mesa.LineClass, "EL");
    EXPECT_EQ(c.mesa.CaseLabelState, "E");
    expectSelected("2");
    EXPECT_EQ(c.mesa.ElsePending, "S");
    EXPECT_EQ(c.g.StructureToInsert, 3);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    EXPECT_TRUE(host.shown.empty());
    // The statement after ELSE aims at the false side, 200 left of the IF's x, and uses up
    // ElsePending.
    classify(Pascal, "Y := 2;", 3);
    EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X - 200);
    EXPECT_EQ(c.mesa.ElsePending, "N");
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
}

// No line follows this ELSE, and the classifier treats that the same as a following line that is
// not BEGIN: state "E", IF selected.
TEST_F(PascalClassifier, ElseAsTheLastLineCountsAsFollowedByNoBegin) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->select("211");
    source({"IF A THEN", "X := 1", "ELSE"});
    classify(Pascal, "ELSE", 2);
    EXPECT_EQ(c.mesa.CaseLabelState, "E");
    expectSelected("2");
}

// The IF itself is current, with no body yet, and ELSE still finds it and marks the ELSE as
// pending.
TEST_F(PascalClassifier, ElseRightAfterItsIfTakesThatIf) {
    b->element("2", K::If, X, 800);
    b->select("2");
    classify(Pascal, "ELSE");
    EXPECT_FALSE(stopped());
    expectSelected("2");
    EXPECT_EQ(c.mesa.ElsePending, "S");
    // Also inside a loop, where the enclosing kind alone would make it a CASE's ELSE.
    b->element("3", K::While, X, 1600);
    b->element("31", K::If, X, 2200);
    b->select("31");
    classify(Pascal, "ELSE");
    EXPECT_EQ(c.mesa.LineClass, "EL");
    expectSelected("31");
    EXPECT_EQ(c.mesa.ElsePending, "S");
}

TEST_F(PascalClassifier, ElseWithoutAnIfStops) {
    boxCurrent();
    classify(Pascal, "ELSE");
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Trying to open an ELSE in enclosed structure or structure not open|Error on line: 1 ........[ELSE]"});
    EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
    EXPECT_TRUE(stopped());
}

// ELSE under a CASE option becomes the CASE's ELSE branch: class "CA", CASE head "2" selected,
// request 7.
TEST_F(PascalClassifier, ElseInsideACaseOptionIsTheCasesElse) {
    b->element("2", K::Case, X, 800);
    b->element("21", K::Option, X, 1400);
    b->element("211", K::Process, X, 1600);
    b->select("211");
    classify(Pascal, "ELSE");
    EXPECT_EQ(c.mesa.LineClass, "CA");
    expectSelected("2");
    EXPECT_EQ(c.g.StructureToInsert, 7);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

// The line from "1" to "2" links the REPEAT into the flow. UNTIL then records its closing y and
// keeps the text after the keyword, semicolon included, as the condition.
TEST_F(PascalClassifier, UntilClosesTheRepeatWithTheTextAfterUntil) {
    b->element("2", K::Repeat, X, 800);
    b->line(1, "1", "2", X, 600, X, 800);
    b->element("21", K::Process, X, 1500);
    b->select("21");
    source({"REPEAT", "X := X + 1;", "UNTIL X > 1;"});
    classify(Pascal, "UNTIL X > 1;", 2);
    EXPECT_TRUE(host.shown.empty()) << boxes().front();
    EXPECT_GT(repeat("2").UntilY, 0);
    EXPECT_EQ(repeat("2").UntilCondition.trimmed(), "X > 1;");
    EXPECT_EQ(c.g.StructureToInsert, 3);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

// An UNTIL straight after REPEAT reaches that REPEAT, whose close reports it as empty.
TEST_F(PascalClassifier, UntilRightAfterRepeatReachesThatRepeat) {
    b->element("2", K::Repeat, X, 800);
    b->select("2");
    classify(Pascal, "UNTIL X;");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Empty structure");
}

TEST_F(PascalClassifier, UntilWithoutARepeatAtTheTopStopsAtItsLine) {
    boxCurrent();
    classify(Pascal, "UNTIL X;");
    ASSERT_EQ(boxes().size(), 1u);
    // rfind with position 0 only matches at the start, so this checks the title prefix and leaves
    // the line number part unchecked.
    EXPECT_EQ(boxes()[0].rfind("This line closes no structure open here|Error on line:", 0), 0u) << boxes()[0];
    EXPECT_TRUE(stopped());
    expectSelected("2");
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

// The label "2:" moves the selection up from the box, past the option, to the CASE head; "**" is
// queued because a plain statement follows it.
TEST_F(PascalClassifier, LabelMakesTheEnclosingCaseCurrent) {
    b->element("2", K::Case, X, 800);
    b->element("21", K::Option, X, 1400);
    b->element("211", K::Process, X, 1600);
    b->select("211");
    source({"CASE X OF", "1:", "A;", "2:", "B;", "C;"});
    classify(Pascal, "2:", 3);
    expectSelected("2");
    EXPECT_EQ(c.g.QueuedLine1, "**");
    EXPECT_EQ(c.mesa.CaseLabelState, "S");
}

// With an IF current and no ELSE pending, a statement aims at the true side, 1000 right of the
// IF's x, and asks for a new element.
TEST_F(PascalClassifier, BranchClickAimsAtTheTrueSideOfACurrentIf) {
    b->element("2", K::If, X, 800);
    b->select("2");
    classify(Pascal, "X := 1;");
    EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X + 1000);
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
}

using PascalProgram = ConversionRun;

// Chart rows read as key, kind, text, and closed marker; lowercase input appears uppercased. Keys
// 411 and 421 are the first boxes on the IF's true and false sides, and the bare END before ELSE
// does not end the IF.
TEST_F(PascalProgram, LoopThenIfWithElse) {
    convert(1, {"X := 0;", "WHILE X < 3 DO", "begin", "  x := x + 1;", "  y := x;", "end;", "IF X > 2 THEN", "BEGIN",
                "  Z := 1;", "END", "ELSE", "BEGIN", "  Z := 2;", "END;"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 box [X := 0;]",
                           "3 WHILE [X < 3] closed",
                           "31 box [X := X + 1; / Y := X;]",
                           "4 IF [X > 2] closed",
                           "411 box [Z := 1;]",
                           "421 box [Z := 2;]",
                       }));
}

// One-line bodies are queued with their end marker, also on the last line.
TEST_F(PascalProgram, RepeatAndOneLineBodies) {
    // The REPEAT caption keeps its leading blank and semicolon, while FOR and IF conditions are
    // trimmed. The final one-line IF still gets its queued END;, so it shows as closed.
    convert(1, {"REPEAT", "I := I + 1;", "UNTIL I > 5;", "FOR K := 1 TO 3 DO S := S + K;", "IF S > 5 THEN WRITELN(S);"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 REPEAT [ I > 5;] closed",
                           "21 box [I := I + 1;]",
                           "3 FOR [K := 1 TO 3] closed",
                           "31 box [S := S + K;]",
                           "4 IF [S > 5] closed",
                           "411 box [WRITELN(S);]",
                       }));
}

// Labels followed by BEGIN blocks: each statement opens its option, the END; of
// an option ends it, and the next END; closes the CASE.
TEST_F(PascalProgram, CaseWithBeginBlocks) {
    // BEGIN blocks need no placeholder: each option's first box holds its statements. The two body
    // lines of option 2 are joined into one box.
    convert(1, {"CASE K OF", "1:", "BEGIN", "A := 1;", "END;", "2:", "BEGIN", "B := 2;", "C := 3;", "END;", "END;"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 CASE [K] closed",
                           "21 option [1]",
                           "211 box [A := 1;]",
                           "22 option [2]",
                           "221 box [B := 2; / C := 3;]",
                       }));
}

// A label followed by a plain statement: the placeholder opens the option.
TEST_F(PascalProgram, LabelWithAPlainStatementOpensItsOptionWithThePlaceholder) {
    // Each label queues "**", which becomes a box of its own ahead of the statement. The first
    // END; ends option 2 and the second closes the CASE.
    convert(1, {"CASE K OF", "1:", "A := 1;", "2:", "B := 2;", "END;", "END;"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 CASE [K] closed",
                           "21 option [1]",
                           "211 box [**]",
                           "212 box [A := 1;]",
                           "22 option [2]",
                           "221 box [**]",
                           "222 box [B := 2;]",
                       }));
}

// The ELSE of a CASE opens an option named "ELSE".
TEST_F(PascalProgram, CaseElseBranch) {
    // The CASE's ELSE becomes a second option, named ELSE, numbered 22 after option 21.
    convert(1, {"CASE K OF", "1:", "BEGIN", "A := 1;", "END;", "ELSE", "BEGIN", "B := 2;", "END;", "END;"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 CASE [K] closed",
                           "21 option [1]",
                           "211 box [A := 1;]",
                           "22 option [ELSE]",
                           "221 box [B := 2;]",
                       }));
}

// A one-line IF inside a loop closes itself; the loop's END; then closes the loop.
TEST_F(PascalProgram, OneLineIfInsideALoop) {
    // The one-line IF gets its queued END; at once, so the following statement lands at 22 in the
    // loop, not inside the IF.
    convert(1, {"WHILE I < 3 DO", "BEGIN", "IF I = 1 THEN X := I;", "I := I + 1;", "END;", "Y := X;"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 WHILE [I < 3] closed",
                           "21 IF [I = 1] closed",
                           "2111 box [X := I;]",
                           "22 box [I := I + 1;]",
                           "3 box [Y := X;]",
                       }));
}

// The failing END; leaves three entries in the processed list, one fewer than the four source
// lines.
TEST_F(PascalProgram, EmptyLoopIsRefusedByItsOwnClose) {
    convert(1, {"X := 1;", "WHILE X < 3 DO", "BEGIN", "END;"});
    EXPECT_EQ(titles(), std::vector<std::string>{"WHILE Structure is empty"});
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(c.mesa.listaprocesadas.ListCount(), 3);
}

}  // namespace
}  // namespace tz::test
