// Whole texts whose charts once came out wrong: CASE labels holding BEGIN in
// the languages without BEGIN blocks, a Pascal REPEAT opening an option, Java
// and PHP closing braces sharing their line with other text, a do-loop
// condition without parentheses, and a text longer than a 16-bit line number.
#include <gtest/gtest.h>

#include "conversion/ClassifierFixture.h"
#include "conversion/Driver.h"
#include "conversion/LanguageFixture.h"
#include "conversion/SourceTexts.h"

namespace tz::test {
namespace {

// Integer language codes passed to convert, SourceText, StatementLines and DrawFromStartSymbol.
constexpr int Pascal = 1, FoxPro = 2, Basic = 3, Java = 4, Php = 5;

// One text and the chart it must convert to. The same lines are run once for each language listed,
// so the Java and PHP rows share one expectation.
struct TextCase {
    const char* name;
    std::vector<int> languages;
    std::vector<std::string> lines;
    // Each entry reads: key, kind, text in brackets, then "closed" for structures. A child's key
    // adds a digit to its parent's, so "21 option" is CASE 2's first option and "211 box" its
    // body. An IF takes one level more for its branches: under "21 IF" the then-box is 2111 and
    // the else-box 2121. Box lines are upper-cased and joined with " / ".
    std::vector<std::string> chart;  // see ConversionRun::chart
};

using ConversionFaults = ConversionRun;

// A '}' closes its structure whatever follows it on the line: ';', a tab, a comment, "else {" or a
// second '}'. A '}' inside a string, a character literal or a comment closes nothing. Escapes
// count: in "\"}" the quote is escaped, so the brace stays text, while "\\" ends its string before
// the '; }' that follows.
TEST_F(ConversionFaults, TextsGiveTheirCharts) {
    // Option captions keep the space after CASE in FoxPro, Basic, Java and PHP (" 1"), while a
    // Pascal caption is the label before ':' ("1"). When a Pascal option has no BEGIN and its
    // statement is a CASE or REPEAT, the option gets a box shown as [**] ahead of that structure.
    // With BEGIN, the REPEAT or CASE is the option's first entry.
    const TextCase cases[] = {
        // A CASE label's own text names its option, BEGIN in it or not; only
        // Pascal takes the label from before its BEGIN line.
        {"FoxPro labels holding BEGIN",
         {FoxPro},
         {"do case", "case begindate > 1", "a = 1", "case begindate < 1", "a = 2", "endcase"},
         {"2 CASE [] closed", "21 option [ BEGINDATE > 1]", "211 box [A = 1]", "22 option [ BEGINDATE < 1]",
          "221 box [A = 2]"}},
        {"Basic label holding BEGIN",
         {Basic},
         {"Select Case n", "Case BeginX", "a = 1", "Case 2", "a = 2", "End Select"},
         {"2 CASE [N] closed", "21 option [ BEGINX]", "211 box [A = 1]", "22 option [ 2]", "221 box [A = 2]"}},
        {"Java and PHP label BEGIN",
         {Java, Php},
         {"switch (k) {", "case BEGIN:", "a = 1;", "break;", "default:", "a = 2;", "}"},
         {"2 CASE [(K)] closed", "21 option [ BEGIN]", "211 box [A = 1; / BREAK;]", "22 option [DEFAULT]",
          "221 box [A = 2;]"}},
        {"Pascal labels before BEGIN blocks",
         {Pascal},
         {"case k of", "1:", "begin", "a := 1;", "end;", "2:", "begin", "b := 2;", "end;", "end;"},
         {"2 CASE [K] closed", "21 option [1]", "211 box [A := 1;]", "22 option [2]", "221 box [B := 2;]"}},
        // A closing brace ends its structure whatever follows it on the line.
        {"brace and semicolon",
         {Java, Php},
         {"while (i < 3) {", "i++;", "};", "j = 1;"},
         {"2 WHILE [(I < 3)] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        {"brace, semicolon and comment as generated",
         {Java, Php},
         {"while (i < 3) {", "i++;", " }; // end while ", "j = 1;"},
         {"2 WHILE [(I < 3)] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        {"two braces on one line",
         {Java, Php},
         {"while (a) {", "if (b) {", "x = 1;", "}}", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 IF [(B)] closed", "2111 box [X = 1;]", "3 box [Y = 1;]"}},
        {"statement before the brace",
         {Java, Php},
         {"while (i < 3) {", "i++; }", "j = 1;"},
         {"2 WHILE [(I < 3)] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        {"brace and tab",
         {Java, Php},
         {"while (i < 3) {", "i++;", "}\t", "j = 1;"},
         {"2 WHILE [(I < 3)] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        {"brace, else and a statement on the brace's line",
         {Java, Php},
         {"while (w) {", "if (a) {", "x = 1; } else {", "x = 2; }}", "y = 1;"},
         {"2 WHILE [(W)] closed", "21 IF [(A)] closed", "2111 box [X = 1;]", "2121 box [X = 2;]", "3 box [Y = 1;]"}},
        // Braces inside literals and comments are text, not blocks.
        {"closing brace in a string",
         {Java, Php},
         {"while (a) {", "s = \"}\";", "x = 1;", "}"},
         {"2 WHILE [(A)] closed", "21 box [S = \"}\"; / X = 1;]"}},
        {"closing brace in a character literal",
         {Java, Php},
         {"while (a) {", "c = '}';", "x = 1;", "}"},
         {"2 WHILE [(A)] closed", "21 box [C = '}'; / X = 1;]"}},
        {"escaped quote before a brace in a string",
         {Java, Php},
         {"while (a) {", "s = \"\\\"}\";", "x = 1;", "}"},
         {"2 WHILE [(A)] closed", "21 box [S = \"\\\"}\"; / X = 1;]"}},
        {"escaped backslash ending a string before a brace",
         {Java, Php},
         {"while (a) {", "x = 1;", "s = \"\\\\\"; }", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 box [X = 1; / S = \"\\\\\";]", "3 box [Y = 1;]"}},
        {"opening brace in a string before the closing one",
         {Java, Php},
         {"while (a) {", "x = 1;", "s = \"{\"; }", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 box [X = 1; / S = \"{\";]", "3 box [Y = 1;]"}},
        {"closing brace in a line comment",
         {Java, Php},
         {"while (a) {", "x = 1; // }", "y = 1;", "}"},
         {"2 WHILE [(A)] closed", "21 box [X = 1; // } / Y = 1;]"}},
        {"closing brace in a block comment",
         {Java, Php},
         {"while (a) {", "x = 1; /* } */", "y = 1;", "}"},
         {"2 WHILE [(A)] closed", "21 box [X = 1; /* } */ / Y = 1;]"}},
        {"closing brace in a PHP hash comment",
         {Php},
         {"while ($a) {", "$x = 1; # }", "$y = 1;", "}"},
         {"2 WHILE [($A)] closed", "21 box [$X = 1; # } / $Y = 1;]"}},
        {"closing brace in a string on an IF's line",
         {Java, Php},
         {"if (a) { s = \"}\";", "x = 1;", "}", "y = 1;"},
         {"2 IF [(A)] closed", "211 box [S = \"}\"; / X = 1;]", "3 box [Y = 1;]"}},
        // A CASE nested in an option among the option's statements: in Pascal
        // inside the option's BEGIN block (first in the last option, too, where
        // the outer END; follows at once), in Basic after statements, a loop or an IF.
        {"Pascal CASE in an option's BEGIN block",
         {Pascal},
         {"case i of", "1:", "begin", "x := 1;", "case j of", "1:", "begin", "a := 1;", "end;", "2:", "begin", "a := 2;",
          "end;", "end;", "y := 1;", "end;", "2:", "begin", "case k of", "1:", "begin", "b := 1;", "end;", "2:", "begin",
          "b := 2;", "end;", "end;", "end;", "end;", "z := 1;"},
         {"2 CASE [I] closed", "21 option [1]", "211 box [X := 1;]", "212 CASE [J] closed", "2121 option [1]",
          "21211 box [A := 1;]", "2122 option [2]", "21221 box [A := 2;]", "213 box [Y := 1;]", "22 option [2]",
          "221 CASE [K] closed", "2211 option [1]", "22111 box [B := 1;]", "2212 option [2]", "22121 box [B := 2;]",
          "3 box [Z := 1;]"}},
        // A CASE that is itself an option's statement, written without BEGIN:
        // the next END; closes the CASE around it.
        {"Pascal CASE as the last option's statement",
         {Pascal},
         {"case i of", "1:", "begin", "a := 1;", "end;", "2:", "case k of", "1:", "begin", "b := 1;", "end;", "2:",
          "begin", "b := 2;", "end;", "end;", "end;", "z := 1;"},
         {"2 CASE [I] closed", "21 option [1]", "211 box [A := 1;]", "22 option [2]", "221 box [**]",
          "222 CASE [K] closed", "2221 option [1]", "22211 box [B := 1;]", "2222 option [2]", "22221 box [B := 2;]",
          "3 box [Z := 1;]"}},
        {"Pascal CASE as an option's statement inside a BEGIN block",
         {Pascal},
         {"case i of", "1:", "begin", "case j of", "1:", "begin", "a := 1;", "end;", "2:", "case k of", "1:", "begin",
          "b := 1;", "end;", "2:", "begin", "b := 2;", "end;", "end;", "end;", "x := 1;", "end;", "2:", "begin",
          "c := 1;", "end;", "end;"},
         {"2 CASE [I] closed", "21 option [1]", "211 CASE [J] closed", "2111 option [1]", "21111 box [A := 1;]",
          "2112 option [2]", "21121 box [**]", "21122 CASE [K] closed", "211221 option [1]", "2112211 box [B := 1;]",
          "211222 option [2]", "2112221 box [B := 2;]", "212 box [X := 1;]", "22 option [2]", "221 box [C := 1;]"}},
        {"Basic Select Case after statements and a loop",
         {Basic},
         {"select case x", "case 1", "x = x + 1", "do while x < 3", "x = x + 1", "loop", "select case y", "case 1",
          "a = 1", "case else", "a = 2", "end select", "b = 1", "case 2", "c = 1", "end select"},
         {"2 CASE [X] closed", "21 option [ 1]", "211 box [X = X + 1]", "212 WHILE [X < 3] closed",
          "2121 box [X = X + 1]", "213 CASE [Y] closed", "2131 option [ 1]", "21311 box [A = 1]",
          "2132 option [ ELSE]", "21321 box [A = 2]", "214 box [B = 1]", "22 option [ 2]", "221 box [C = 1]"}},
        {"Basic Select Case after an IF in the last option",
         {Basic},
         {"select case x", "case 1", "c = 1", "case 2", "if a > 1 then", "b = 1", "end if", "select case y", "case 1",
          "a = 1", "case 2", "a = 2", "end select", "end select", "z = 1"},
         {"2 CASE [X] closed", "21 option [ 1]", "211 box [C = 1]", "22 option [ 2]", "221 IF [A > 1] closed",
          "22111 box [B = 1]", "222 CASE [Y] closed", "2221 option [ 1]", "22211 box [A = 1]", "2222 option [ 2]",
          "22221 box [A = 2]", "3 box [Z = 1]"}},
        // A REPEAT that opens a label's BEGIN block is the label's statement;
        // its own first statement stays inside it.
        {"Pascal REPEAT first in options' BEGIN blocks",
         {Pascal},
         {"case k of", "1:", "begin", "repeat", "x := x + 1;", "until x > 3;", "end;", "2:", "begin", "repeat",
          "y := y + 1;", "until y > 2;", "end;", "end;", "z := 1;"},
         {"2 CASE [K] closed", "21 option [1]", "211 REPEAT [ X > 3;] closed", "2111 box [X := X + 1;]",
          "22 option [2]", "221 REPEAT [ Y > 2;] closed", "2211 box [Y := Y + 1;]", "3 box [Z := 1;]"}},
        {"Pascal REPEAT as a label's statement without BEGIN",
         {Pascal},
         {"case k of", "1:", "repeat", "x := x + 1;", "until x > 3;", "end;", "2:", "begin", "y := 1;", "end;", "end;",
          "z := 1;"},
         {"2 CASE [K] closed", "21 option [1]", "211 box [**]", "212 REPEAT [ X > 3;] closed", "2121 box [X := X + 1;]",
          "22 option [2]", "221 box [Y := 1;]", "3 box [Z := 1;]"}},
        // The do-loop's condition is its text, with or without parentheses.
        {"do-loop condition without parentheses",
         {Java, Php},
         {"do {", "i++;", "} while i < 3;", "j = 1;"},
         {"2 REPEAT [I < 3] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        // A comment is text, wherever it stands: its lines join the chart as
        // lines of a box, its braces and keywords neither open nor close, and a
        // header's condition ends with the code of its line.
        {"block comment over lines holding braces",
         {Java, Php},
         {"/*", " * Sum the values {", " * until done }", " */", "sum = 0;", "for (i = 0; i < n; i++) {", "sum += v[i];",
          "}"},
         {"2 box [/* / * SUM THE VALUES { / * UNTIL DONE } / */ / SUM = 0;]", "3 FOR [(I = 0; I < N; I++)] closed",
          "31 box [SUM += V[I];]"}},
        {"code commented out in a block comment",
         {Java, Php},
         {"x = 1; /*", "if (x > 0) {", "x = 2;", "}", "*/ y = 3;"},
         {"2 box [X = 1; /* / IF (X > 0) { / X = 2; / } / */ Y = 3;]"}},
        {"doc comment whose code sample spans lines",
         {Java, Php},
         {"while (a) {", "/**", " * Returns {@code", " *   a + b}.", " */", "c = a + b;", "}", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 box [/** / * RETURNS {@CODE / *   A + B}. / */ / C = A + B;]", "3 box [Y = 1;]"}},
        {"block comment opened on an IF's line",
         {Java, Php},
         {"if (a) { /* the brace below", "} is not code */", "x = 1;", "}", "y = 1;"},
         {"2 IF [(A)] closed", "211 box [/* THE BRACE BELOW / } IS NOT CODE */ / X = 1;]", "3 box [Y = 1;]"}},
        {"line comment after an IF's brace",
         {Java, Php},
         {"if (x > 0) { // check (positive)", "x = 2;", "}"},
         {"2 IF [(X > 0)] closed", "211 box [// CHECK (POSITIVE) / X = 2;]"}},
        {"block comment after an IF's brace",
         {Java, Php},
         {"if (x > 0) { /* check (positive) */", "x = 2;", "}"},
         {"2 IF [(X > 0)] closed", "211 box [/* CHECK (POSITIVE) */ / X = 2;]"}},
        {"hash comment after an IF's brace",
         {Php},
         {"if ($x > 0) { # check (positive)", "$x = 2;", "}"},
         {"2 IF [($X > 0)] closed", "211 box [# CHECK (POSITIVE) / $X = 2;]"}},
        {"comments after loop and switch headers",
         {Java, Php},
         {"while (x < 3) { // go on; (x) rises", "x++;", "}", "while (y < 3) y++; // step (one)",
          "for (i = 0; i < n; i++) { // each (item)", "s += i;", "}", "switch (k) { // by (kind)",
          "case 1: a = 1; // one (1)", "break;", "default: // other", "a = 2;", "}"},
         {"2 WHILE [(X < 3)] closed", "21 box [X++;]", "3 WHILE [(Y < 3)] closed", "31 box [Y++; // STEP (ONE)]",
          "4 FOR [(I = 0; I < N; I++)] closed", "41 box [S += I;]", "5 CASE [(K)] closed", "51 option [ 1]",
          "511 box [A = 1; // ONE (1) / BREAK;]", "52 option [DEFAULT]", "521 box [A = 2;]"}},
        {"do with a comment before its brace",
         {Java, Php},
         {"do // count", "{", "i++;", "} while (i < 3);", "j = 1;"},
         {"2 REPEAT [(I < 3)] closed", "21 box [I++;]", "3 box [J = 1;]"}},
        {"comment after a do-loop's condition",
         {Java, Php},
         {"do {", "i++;", "} while (i < 3); // until (three)", "do {", "j++;", "} while j < 3; /* until (three) */",
          "do {", "k++;", "}", "while (k < 3); // until (three)", "x = 1;"},
         {"2 REPEAT [(I < 3)] closed", "21 box [I++;]", "3 REPEAT [J < 3] closed", "31 box [J++;]",
          "4 REPEAT [(K < 3)] closed", "41 box [K++;]", "5 box [X = 1;]"}},
        {"comment that names a do-loop's keyword",
         {Java, Php},
         {"do {", "i++;", "} // while it counts", "while (i < 3);", "x = 1;"},
         {"2 REPEAT [(I < 3)] closed", "21 box [I++;]", "3 box [X = 1;]"}},
        {"comment that names else after a closing brace",
         {Java, Php},
         {"if (a) {", "x = 1;", "}", "// or else nothing", "y = 1;"},
         {"2 IF [(A)] closed", "211 box [X = 1;]", "3 box [// OR ELSE NOTHING / Y = 1;]"}},
        {"comment before a statement's closing brace",
         {Java, Php},
         {"while (a) {", "/* last */ x = 1; }", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 box [/* LAST */ X = 1;]", "3 box [Y = 1;]"}},
        {"strings holding comment markers",
         {Java, Php},
         {"while (a) {", "s = \"http://x\";", "t = \"/*\"; }", "y = 1;"},
         {"2 WHILE [(A)] closed", "21 box [S = \"HTTP://X\"; / T = \"/*\";]", "3 box [Y = 1;]"}},
    };
    for (const TextCase& t : cases) {
        // Each listed language runs the same lines from a fresh start.
        for (int lang : t.languages) {
            SCOPED_TRACE(std::string(t.name) + ", language " + std::to_string(lang));
            // TEST_F runs SetUp once, before the body. Calling it again gives each run of this
            // loop the state SetUp builds, and host.shown is cleared so that the messages read
            // afterwards come from this run alone.
            SetUp();
            host.shown.clear();
            convert(lang, t.lines);
            // On failure, the last message shown is printed as title and text, or nothing if none
            // was shown.
            EXPECT_TRUE(completed()) << (host.shown.empty() ? "" : host.shown.back().title + ": " + host.shown.back().text);
            // Comments are text. A header's caption ends with the code on its line, so "if (x > 0)
            // { // check (positive)" gives IF [(X > 0)] and its comment leads the body box. A
            // comment after a one-line body stays in that body's box. A do-loop's caption is its
            // condition with or without parentheses, while a Pascal REPEAT keeps the space and the
            // ';' after UNTIL.
            EXPECT_EQ(chart(), t.chart);
        }
    }
}

// Over 32,767 lines: the do-loop at the end takes its condition from its
// closing line or from the line after it, and the run converts every line.
TEST_F(ConversionFaults, FortyThousandLinesOfJava) {
    // Runs once with the condition on the closing brace's line and once with it on the line below.
    for (bool conditionBelow : {false, true}) {
        SCOPED_TRACE(conditionBelow ? "while (c); below the brace" : "} while (c);");
        SetUp();
        host.shown.clear();
        // The loop's lines are separated by "\r\n", with no break after the last.
        const std::string loop = conditionBelow ? "do {\r\ni++;\r\n}\r\nwhile (i < 10);" : "do {\r\ni++;\r\n} while (i < 10);";
        std::string text = SourceText(Java, 1000);
        const long blockLines = std::count(text.begin(), text.end(), '\n');
        // The statement count that brings the typed text to 40,000 lines: the block lines, the
        // statements, then the loop's 3 or 4 lines. If the block text held 1,200 line breaks, the
        // brace form would get 40000 - 1200 - 3 = 38,797 statements.
        const long statements = 40000 - blockLines - (conditionBelow ? 4 : 3);
        text += StatementLines(Java, statements) + loop;
        // 40,000 lines run past 32,767, the largest signed 16-bit value, so line numbers here
        // cannot be held in 16 bits.
        DrawFromStartSymbol(c, Java, text);
        // The front end puts one-line blocks on lines of their own: more plain lines than typed.
        ASSERT_GE(c.g.SourceLines.size(), 40000u);
        EXPECT_TRUE(completed()) << host.shown.back().title + ": " + host.shown.back().text;
        const std::vector<std::string> all = chart();
        // Checked before all.size() - 3 is used below; on a shorter vector that unsigned
        // subtraction would wrap around.
        ASSERT_GE(all.size(), 3u);
        // The loop repeats while I < 10: until it no longer holds.
        EXPECT_EQ(all[all.size() - 2], "Y REPEAT [(!(I < 10))] closed");
        EXPECT_EQ(all.back(), "Y1 box [I++;]");
        // The statements after the blocks are one box, all of them.
        const std::string& box = all[all.size() - 3];
        // Statements joined into one box are separated by " / ", so n statements show n - 1
        // slashes, provided no statement line holds a '/' of its own. Only the box's first 40
        // characters are printed on failure.
        EXPECT_EQ(std::count(box.begin(), box.end(), '/'), statements - 1) << box.substr(0, 40);
    }
}

// A refusal after line 32,767 names its line.
TEST_F(ConversionFaults, SecondElseBeyond32767LinesNamesItsLine) {
    std::vector<std::string> lines;
    for (int n = 0; n < 33000; ++n) lines.push_back("x = " + std::to_string(n) + ";");
    for (const char* l : {"if (a) {", "b = 1;", "} else {", "b = 2;", "}", "else {", "b = 3;"}) lines.push_back(l);
    convert(Java, lines);
    // Guards back(), whose behaviour is undefined on an empty vector.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().title, "Trying to open ELSE already exists in another");
    // The refusal names 33,007, the line after the second else, with that line's text in brackets.
    // The two spaces after the colon are part of the expected message.
    EXPECT_EQ(host.shown.back().text, "Error on line:  33007-[B = 3;]");
}

}  // namespace
}  // namespace tz::test
