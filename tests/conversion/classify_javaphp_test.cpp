// The Java and PHP line classifiers: tokens, conditions and queued lines, the
// PHP closing-brace rule, end markers and lines that share a brace, and the
// closing lines against small charts.
#include <gtest/gtest.h>

#include "conversion/ClassifierFixture.h"

namespace tz::test {
namespace {

// Language numbers as the classifiers take them: 4 for Java, 5 for PHP.
constexpr int Java = 4, Php = 5;

class BraceClassifier : public ClassifierTest {
protected:
    // Sets marker values ("KEEP", "--", -1) and empties both queues, so each check shows which
    // fields the classifier wrote itself. The conversion is marked as running and not failed.
    void reset() {
        host.shown.clear();
        c.mesa.ProcessBoxOpen = "N";
        c.mesa.ConditionText = "KEEP";
        c.mesa.NewElementNeeded = "--";
        c.g.StructureToInsert = -1;
        c.g.QueuedLine1 = "";
        c.g.QueuedLine2 = "";
        c.mesa.QueuedAfter.clear();
        c.g.Converting = "SI";
        c.g.ConversionFailed = "NO";
    }
};

// sti, nen and cond are the expected StructureToInsert, NewElementNeeded and ConditionText. q1 and
// q2 are the expected queued lines.
struct Row {
    const char* line;
    std::vector<std::string> src;  // empty: the line, then two statements
    const char* cls;
    int sti;
    const char* nen;
    const char* cond;
    const char* q1;
    const char* q2;
    const char* box;  // title of the one box shown, "" for none
};

// Both languages alike (PHP's closing-brace rule is not reached by these lines).
TEST_F(BraceClassifier, TokensConditionsAndQueues) {
    // A one-line body is queued after its header, followed by the "END;" marker that will close
    // the structure. When "else {" follows, the marker is "END " instead. With no next line at
    // all, no marker is queued. Headers without parentheses, such as "IF A > B", become statements
    // with a caution box. "DOUBLE" and "FORMAT" are not taken for DO or FOR.
    const Row rows[] = {
        {"IF (A > B) {", {}, "IF", 4, "SI", " (A > B)", "", "", ""},
        {"IF(A>B){X=1;", {}, "IF", 4, "SI", "(A>B)", "X=1;", "", ""},
        {"IF(A>B){", {}, "IF", 4, "SI", "(A>B)", "", "", ""},
        {"IF (A) X = 1;", {}, "IF", 4, "SI", " (A)", "X = 1;", "END;", ""},
        {"IF (A) { X = 1; }", {}, "IF", 4, "SI", " (A)", "X = 1; }", "END;", ""},
        {"IF (A) { X = 1; }", {"IF (A) { X = 1; }", "else {"}, "IF", 4, "SI", " (A)", "X = 1; }", "END ", ""},
        {"IF (A) { X = 1; }", {"IF (A) { X = 1; }"}, "IF", 4, "SI", " (A)", "X = 1; }", "", ""},
        {"IF A > B", {}, "Trabaj", 1, "SI", "KEEP", "", "", "Caution. Line  1"},
        {"IFX = 1;", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"WHILE (I < 10) I++;", {}, "WH", 2, "SI", " (I < 10)", "I++;", "END;", ""},
        {"WHILE (I < 10) {", {}, "WH", 2, "SI", " (I < 10)", "", "", ""},
        {"WHILE X", {}, "Trabaj", 1, "SI", "KEEP", "", "", "Caution. Line  1"},
        {"DO", {}, "RE", 3, "SI", "KEEP", "", "", ""},
        {"DO {", {}, "RE", 3, "SI", "KEEP", "", "", ""},
        {"DOUBLE X;", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"DOUBLE V[] = {1};", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        // The line below a header without its brace is the header's statement.
        {"FOR (I = 0; I < N; I++)", {}, "FO", 9, "SI", " (I = 0; I < N; I++)", "X = 1;", "END;",
         "Precauci\xF3n, formato de l\xED"
         "nea dudoso"},
        {"FOR(I = 0; I < N; I++) {", {}, "FO", 9, "SI", "(I = 0; I < N; I++)", "", "", ""},
        {"FOR (I = 0; I < N; I++) { X++; }", {}, "FO", 9, "SI", " (I = 0; I < N; I++)", "X++; }", "END;", ""},
        {"FORMAT(X);", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"SWITCH (C) {", {}, "SE", 7, "SI", " (C)", "", "", ""},
        {"SWITCHX;", {}, "Trabaj", 1, "SI", "KEEP", "", "", "Caution. Line  1"},
        {"SETX(1);", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"RETURN X;", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"UNTIL(X);", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"DEFAULT :", {}, "Trabaj", 1, "SI", "KEEP", "", "", ""},
        {"ELSEIF (X) {", {}, "Trabaj", 1, "SI", "KEEP", "", "", "Warning"},
        {"BEGIN", {}, "BE", 1, "NO", "KEEP", "", "", ""},
        // The end markers before an ELSE end nothing and add no text.
        {"END ", {}, "Trabaj", 4, "NO", "KEEP", "", "", ""},
        {"END", {}, "Trabaj", 4, "NO", "KEEP", "", "", ""},
    };
    // Builds a chart with a box at "2", which each row selects before it classifies.
    boxCurrent();
    for (int lang : {Java, Php}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.line) + (lang == Java ? " / Java" : " / PHP"));
            reset();
            // Unless the row gives its own source, the line is followed by two statements, so any
            // look-ahead finds an ordinary statement.
            source(r.src.empty() ? std::vector<std::string>{r.line, "X = 1;", "Y = 2;"} : r.src);
            b->select("2");
            classify(lang, r.line);
            EXPECT_EQ(c.mesa.LineClass, r.cls);
            EXPECT_EQ(c.g.StructureToInsert, r.sti);
            EXPECT_EQ(c.mesa.NewElementNeeded, r.nen);
            EXPECT_EQ(c.mesa.ConditionText, r.cond);
            EXPECT_EQ(c.g.QueuedLine1, r.q1);
            EXPECT_EQ(c.g.QueuedLine2, r.q2);
            // Only rows that end as statements (StructureToInsert 1) leave the box open; the END
            // rows ask for 4 and keep it closed.
            EXPECT_EQ(c.mesa.ProcessBoxOpen, r.sti == 1 ? "S" : "N");
            if (*r.box) {
                ASSERT_EQ(host.shown.size(), 1u);
                EXPECT_EQ(host.shown[0].title, r.box);
            } else {
                // The first box title is streamed on failure to show which warning appeared.
                EXPECT_TRUE(host.shown.empty()) << boxes().front();
            }
            EXPECT_FALSE(stopped());
        }
    }
}

// boxes() joins title and text with "|". Every call passes index 1, and the titles show "Line  2".
TEST_F(BraceClassifier, WarningTexts) {
    boxCurrent();
    source({"X;", "IF A > B"});
    classify(Java, "IF A > B", 1);
    classify(Java, "ELSEIF (X) {", 1);
    classify(Java, "FOR (I = 0; I < N; I++)", 1);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Caution. Line  2|instruction doubtful -> IF A > B",
                           "Warning|ELSEIF structure is not supported. Use IF-ELSE-ENDIF ",
                           "Precauci\xF3n, formato de l\xED"
                           "nea dudoso|No se encuentra el s\xED"
                           "mbolo .{. de inicio de estructura",
                       }));
    // The three warnings carry different icons: none, exclamation and information.
    EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(host.shown[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(host.shown[2].icon, MsgIcon::Information);
}

// Lines whose searched character is missing would queue themselves again.
TEST_F(BraceClassifier, LinesThatWouldQueueThemselvesQueueNothing) {
    // The IF line with a trailing brace gives back its statement and the "END;" marker, and the
    // brace goes to QueuedAfter. "CASE X;" has no colon to split at, so nothing is queued.
    boxCurrent();
    for (int lang : {Java, Php}) {
        reset();
        b->select("2");
        source({"IF (A) X = 1; }", "Y;", "Z;"});
        classify(lang, "IF (A) X = 1; }");
        // Its statement, the IF's end and the brace come back, not the line.
        EXPECT_EQ(c.mesa.LineClass, "IF");
        EXPECT_EQ(c.g.QueuedLine1, "X = 1;");
        EXPECT_EQ(c.g.QueuedLine2, "END;");
        EXPECT_EQ(c.mesa.QueuedAfter, std::vector<std::string>{"}"});
        reset();
        source({"CASE X;", "Y;"});
        classify(lang, "CASE X;");
        EXPECT_EQ(c.mesa.LineClass, "CA");
        EXPECT_EQ(c.g.QueuedLine1, "");
        EXPECT_EQ(c.g.QueuedLine2, "");
    }
}

// A statement in front of a closing brace is kept, and the brace ends the
// structure, in both languages.
TEST_F(BraceClassifier, StatementBeforeABraceInJavaAndPhp) {
    // A statement followed by "}" queues the statement, then the end marker. In PHP the marker
    // loses its ";" when "else {" follows, and keeps it when no line follows.
    boxCurrent();
    struct Case {
        int lang;
        std::vector<std::string> src;
        const char* q1;
        const char* q2;
    } cases[] = {
        {Java, {"A = 1; }", "B;"}, "A = 1;", "END;"},
        {Php, {"A = 1; }", "B;"}, "A = 1;", "END;"},
        {Php, {"A = 1; }", "else {"}, "A = 1;", "END"},
        {Php, {"A = 1; }"}, "A = 1;", "END;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang == Java ? "Java " + k.src.back() : "PHP " + k.src.back());
        reset();
        b->select("2");
        source(k.src);
        classify(k.lang, "A = 1; }");
        EXPECT_EQ(c.g.QueuedLine1, k.q1);
        EXPECT_EQ(c.g.QueuedLine2, k.q2);
        EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
        EXPECT_EQ(c.g.StructureToInsert, 1);
    }
    // A queued body with its brace: the statement goes ahead of the pending end marker.
    reset();
    // An end marker is already waiting. The statement is put in front of it and the marker moves
    // to the second slot, keeping their order.
    c.g.QueuedLine1 = "END;";
    classify(Java, "X = 1; }");
    EXPECT_EQ(c.g.QueuedLine1, "X = 1;");
    EXPECT_EQ(c.g.QueuedLine2, "END;");
    // An array literal's braces open and close on its line: it is a statement.
    reset();
    // The braces open and close on the same line, so nothing is queued and a new element is asked
    // for as with any statement.
    classify(Java, "INT[] V = {1, 2};");
    EXPECT_EQ(c.g.QueuedLine1, "");
    EXPECT_EQ(c.mesa.NewElementNeeded, "SI");
}

// A line that opens with "}" is the brace followed by the rest of the line.
TEST_F(BraceClassifier, LineOpeningWithABraceIsSplit) {
    // The brace closes whatever is open. "} ELSE {" queues "ELSE {", and "} WHILE (C);" and "} //
    // END IF" queue "END;". When "else {" follows, the comment form queues nothing, so the IF
    // stays open for its else side.
    boxCurrent();
    struct Case {
        const char* line;
        std::vector<std::string> src;
        const char* q1;
        const char* q2;
    } cases[] = {
        {"} ELSE {", {}, "ELSE {", ""},
        {"} WHILE (C);", {}, "END;", ""},
        {"} // END IF", {}, "END;", ""},
        {"} // END IF", {"} // END IF", "else {"}, "", ""},
    };
    for (int lang : {Java, Php}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.line) + (lang == Java ? " / Java" : " / PHP"));
            reset();
            b->select("2");
            source(k.src.empty() ? std::vector<std::string>{k.line, "X;", "Y;"} : k.src);
            classify(lang, k.line);
            EXPECT_EQ(c.g.QueuedLine1, k.q1);
            EXPECT_EQ(c.g.QueuedLine2, k.q2);
            EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
        }
    }
    // Other text after the brace follows the brace, in both languages.
    for (int lang : {Java, Php}) {
        reset();
        source({"});", "X;", "Y;"});
        classify(lang, "});");
        // "});" queues the end marker first, then the text after the brace.
        EXPECT_EQ(c.g.QueuedLine1, "END;");
        EXPECT_EQ(c.g.QueuedLine2, ");");
    }
}

// The label line walks up from box 211 to the CASE head "2". Any text after the colon, leading
// space included, is queued as the option's statement. A bare "CASE 3:" queues nothing.
TEST_F(BraceClassifier, LabelMakesTheCaseCurrentAndQueuesItsStatement) {
    b->element("2", K::Case, X, 800);
    b->element("21", K::Option, X, 1400);
    b->element("211", K::Process, X, 1600);
    b->select("211");
    source({"SWITCH (C) {", "CASE 1:", "A;", "CASE 2: X = 1;"});
    classify(Java, "CASE 2: X = 1;", 3);
    expectSelected("2");
    EXPECT_EQ(c.mesa.LineClass, "CA");
    EXPECT_EQ(c.g.QueuedLine1, " X = 1;");
    EXPECT_EQ(c.g.StructureToInsert, 7);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    EXPECT_EQ(c.mesa.ProcessBoxOpen, "N");
    // Cleared between calls because a later call must be shown to write the queue itself.
    c.g.QueuedLine1 = "";
    classify(Php, "DEFAULT: Y = 2;", 3);
    expectSelected("2");
    EXPECT_EQ(c.g.QueuedLine1, " Y = 2;");
    c.g.QueuedLine1 = "";
    classify(Java, "CASE 3:", 3);
    EXPECT_EQ(c.g.QueuedLine1, "");
}

TEST_F(BraceClassifier, EndWithTheStartSymbolCurrentStops) {
    b->select("1");
    source({"A;", "}"});
    classify(Java, "END;", 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Trying to close unopened structure|Error on line: 2 ........[  };  o bien (END;)]"});
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(stopped());
}

TEST_F(BraceClassifier, EndRightAfterAnEmptyStructureClosesThatStructure) {
    for (int kind : {K::While, K::Repeat, K::If}) {
        SCOPED_TRACE(kind);
        // A new builder for each kind, so the chart holds only the empty structure at "2".
        b = std::make_unique<ChartBuilder>(c);
        reset();
        b->element("2", kind, X, 800);
        b->select("2");
        source({"X;", "}", "Y;"});
        classify(Php, "END;", 1);
        ASSERT_FALSE(host.shown.empty());
        // "END;" right after an empty structure runs that structure's own emptiness check, with a
        // title for each kind.
        EXPECT_EQ(host.shown[0].title, kind == K::While    ? "WHILE Structure is empty"
                                       : kind == K::Repeat ? "Empty structure"
                                                           : "Right side (true) is empty");
        EXPECT_TRUE(stopped());
    }
}

TEST_F(BraceClassifier, EndClosesTheStructureItsElementLiesIn) {
    whileAroundCurrentBox();
    classify(Java, "END;");
    EXPECT_TRUE(host.shown.empty());
    // The WHILE around the current box is closed, made current, and StructureToInsert becomes 2.
    EXPECT_GT(condition("2").CloseY, 0);
    expectSelected("2");
    EXPECT_EQ(c.g.StructureToInsert, 2);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

// "}" before "WHILE (C);" closes the do-loop; its condition comes from that
// next line, which the close consumes, as it would from "} while (c);".
TEST_F(BraceClassifier, BraceBeforeTheWhileLineClosesTheRepeat) {
    b->element("2", K::Repeat, X, 800);
    b->line(1, "1", "2", X, 600, X, 800);
    b->element("21", K::Process, X, 1500);
    b->select("21");
    // The "}" sits at index 2 and the WHILE line at 3, so the close reads its condition from the
    // next line.
    source({"DO {", "X++;", "}", "  while (x < 3);", ""});
    classify(Java, "END;", 2);
    EXPECT_TRUE(host.shown.empty()) << boxes().front();
    EXPECT_GT(repeat("2").UntilY, 0);
    // The condition comes from the next line, parentheses kept, upper-cased by normalisation.
    EXPECT_EQ(repeat("2").UntilCondition.trimmed(), "(X < 3)");
    // The index advances to the consumed WHILE line, so that line is not read again as a
    // statement.
    EXPECT_EQ(c.g.SourceLineIndex, 3);
    EXPECT_EQ(c.g.StructureToInsert, 2);
}

// A process box as the enclosing element is not a structure. The kind query reports an error, the
// END line is shown, and the run goes on.
TEST_F(BraceClassifier, EndUnderAProcessBoxShowsTheLineAndGoesOn) {
    b->element("2", K::Process, X, 800);
    b->element("21", K::Process, X, 1500);
    b->select("21");
    classify(Java, "END;");
    // The enclosing-kind query's own box for a box parent, then the line itself.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Trazalin|Error trying to close working structure", "Trazalin|END;"}));
    EXPECT_FALSE(stopped());
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
}

TEST_F(BraceClassifier, ElseMakesTheIfCurrentForItsElseSide) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->select("211");
    // As in FoxPro: the IF becomes current with ElsePending "S", and the next statement goes to X
    // - 200 and clears the flag.
    classify(Java, "ELSE {");
    EXPECT_EQ(c.mesa.LineClass, "EL");
    expectSelected("2");
    EXPECT_EQ(c.mesa.ElsePending, "S");
    EXPECT_EQ(c.g.StructureToInsert, 3);
    EXPECT_EQ(c.mesa.NewElementNeeded, "NO");
    classify(Java, "Y = 2;");
    EXPECT_FLOAT_EQ(c.mesa.BranchClickX, X - 200);
    EXPECT_EQ(c.mesa.ElsePending, "N");
}

TEST_F(BraceClassifier, ElseWithItsBodyAndBraceQueuesBoth) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->select("211");
    // The body after ELSE is queued with its braces, and "END;" is queued behind it so the else
    // side closes after it.
    classify(Php, "ELSE { X = 1; }");
    EXPECT_EQ(c.g.QueuedLine1, "{ X = 1; }");
    EXPECT_EQ(c.g.QueuedLine2, "END;");
    expectSelected("2");
}

TEST_F(BraceClassifier, ElseRightAfterItsIfTakesThatIf) {
    b->element("2", K::If, X, 800);
    b->select("2");
    // With the IF itself current, ELSE takes it directly instead of searching upward.
    classify(Java, "ELSE {");
    EXPECT_FALSE(stopped());
    expectSelected("2");
    EXPECT_EQ(c.mesa.ElsePending, "S");
}

TEST_F(BraceClassifier, ElseWithoutAnIfStops) {
    boxCurrent();
    classify(Java, "ELSE {");
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Trying to open ELSE in enclosed structure or structure not open|Error on line: 1 ........[ELSE {]"});
    EXPECT_TRUE(stopped());
    // Deeper down, a failed search puts the line's element back.
    b->element("3", K::While, X, 1600);
    b->element("31", K::Process, X, 2200);
    b->select("31");
    reset();
    classify(Java, "ELSE {");
    EXPECT_TRUE(stopped());
    expectSelected("31");
}

using BraceProgram = ConversionRun;

TEST_F(BraceProgram, LoopThenIfWithElseInBothLanguages) {
    for (int lang : {Java, Php}) {
        SCOPED_TRACE(lang == Java ? "Java" : "PHP");
        SetUp();
        host.shown.clear();
        // Lowercase source comes back upper-cased. Conditions keep their parentheses and
        // statements their semicolons.
        convert(lang, {"x = 0;", "while (x < 3) {", "x++;", "}", "if (x > 2) {", "y = 1;", "}", "else {", "y = 2;", "}"});
        EXPECT_TRUE(completed()) << titles().front();
        EXPECT_EQ(chart(), (std::vector<std::string>{
                               "2 box [X = 0;]",
                               "3 WHILE [(X < 3)] closed",
                               "31 box [X++;]",
                               "4 IF [(X > 2)] closed",
                               "411 box [Y = 1;]",
                               "421 box [Y = 2;]",
                           }));
    }
}

// "} else {" on one line is the brace followed by the ELSE.
TEST_F(BraceProgram, ElseBetweenBracesOnOneLine) {
    for (int lang : {Java, Php}) {
        SCOPED_TRACE(lang == Java ? "Java" : "PHP");
        SetUp();
        host.shown.clear();
        convert(lang, {"if (a) {", "b = 1;", "} else {", "b = 2;", "}"});
        EXPECT_TRUE(completed()) << titles().front();
        EXPECT_EQ(chart(), (std::vector<std::string>{"2 IF [(A)] closed", "211 box [B = 1;]", "221 box [B = 2;]"}));
    }
}

TEST_F(BraceProgram, SwitchWithTwoCases) {
    // "break;" lines stay in their option's box. "case 2: b = 2;" splits into the option and its
    // queued statement, and captions keep the space after "case".
    convert(Java, {"switch (k) {", "case 1:", "a = 1;", "break;", "case 2: b = 2;", "break;", "}"});
    EXPECT_TRUE(completed()) << titles().front();
    EXPECT_EQ(chart(), (std::vector<std::string>{
                           "2 CASE [(K)] closed",
                           "21 option [ 1]",
                           "211 box [A = 1; / BREAK;]",
                           "22 option [ 2]",
                           "221 box [B = 2; / BREAK;]",
                       }));
}

// The do-loop closes on "}" whether its WHILE follows on the same line or the
// next, with the same condition.
TEST_F(BraceProgram, DoLoopInBothForms) {
    for (int lang : {Java, Php}) {
        for (bool oneLine : {true, false}) {
            SCOPED_TRACE(std::string(lang == Java ? "Java" : "PHP") + (oneLine ? " } while" : " while below"));
            SetUp();
            host.shown.clear();
            // The one-line form ends the loop with "} while", the other puts the WHILE on its own
            // line. Both must give the same closed REPEAT.
            if (oneLine)
                convert(lang, {"do {", "i++;", "} while (i < 5);", "j = i;"});
            else
                convert(lang, {"do {", "i++;", "}", "while (i < 5);", "j = i;"});
            EXPECT_TRUE(completed()) << titles().front();
            EXPECT_EQ(chart(), (std::vector<std::string>{"2 REPEAT [(I < 5)] closed", "21 box [I++;]", "3 box [J = I;]"}));
        }
    }
}

// A statement before a closing brace is kept, and the brace ends the IF, in
// both languages.
TEST_F(BraceProgram, StatementAndBraceOnOneLine) {
    for (int lang : {Java, Php}) {
        SCOPED_TRACE(lang == Java ? "Java" : "PHP");
        SetUp();
        host.shown.clear();
        // The "$" names pass through in Java too; the classifier does not depend on them.
        convert(lang, {"if ($a) {", "$b = 1; }", "$c = 2;"});
        EXPECT_TRUE(completed()) << titles().front();
        EXPECT_EQ(chart(), (std::vector<std::string>{"2 IF [($A)] closed", "211 box [$B = 1;]", "3 box [$C = 2;]"}));
    }
}

// Lines that would queue themselves again end, and the run completes.
TEST_F(BraceProgram, SelfQueueingLinesEnd) {
    for (int lang : {Java, Php}) {
        SetUp();
        host.shown.clear();
        // The only box is the one for the stray brace, shown after the IF has taken its statement
        // and closed.
        convert(lang, {"if (a) x = 1; }", "case x;", "y = 1;"});
        // The IF takes its statement and ends; the brace after it has nothing to close.
        EXPECT_EQ(titles(), std::vector<std::string>{"Trying to close unopened structure"});
    }
}

TEST_F(BraceProgram, ClosingBraceWithNothingOpenStops) {
    // The stray "}" at index 1 stops the run and marks the conversion as failed.
    convert(Java, {"x = 1;", "}"});
    EXPECT_EQ(titles(), std::vector<std::string>{"Trying to close unopened structure"});
    EXPECT_EQ(host.shown[0].text, "Error on line: 2 ........[  };  o bien (END;)]");
    EXPECT_EQ(c.g.ConversionFailed, "SI");
}

}  // namespace
}  // namespace tz::test
