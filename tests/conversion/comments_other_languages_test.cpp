// Comments in FoxPro, Visual Basic and Pascal: what the scan of a line takes
// for comment, and programs with comments that convert to the chart of the
// same program written without them.
#include <gtest/gtest.h>

#include "conversion/OtherLanguagesOracle.h"

namespace tz::test {
namespace {

// Integer language codes taken by ConvertText and DrawFromStartSymbol; the scan table names its
// languages through the LineLanguage enum, aliased as L, instead.
constexpr int Pascal = 1, FoxPro = 2, VisualBasic = 3;
using L = LineLanguage;
using O = OpenComment;

// One call of the line scan: the comment state carried in from the line above, the line, the text
// expected back and the state handed on. Feeding openOut into the next line's openIn is how a
// Pascal block comment, or a FoxPro note line ending in ';', runs over lines.
struct ScanRow {
    L language;
    O openIn;
    const char* line;
    // Blanking keeps the length: each comment character turns into a space, so "ELSE && not
    // positive" (20 characters) comes back as ELSE and 16 spaces, and the code keeps its columns.
    const char* code;  // the line with its comments blanked
    // Stays None once a line's comment closes on that line. In FoxPro "x = 1 && ends ;" a trailing
    // ';' after && carries nothing on; only a * or NOTE line ending in ';' gives NoteGoesOn.
    O openOut;
};

// Rows pair look-alikes that must stay code: NOTED and Remark are not the words NOTE and REM, a
// '*' after other text is multiplication, '//' is no comment in Visual Basic, and "(a * b)" opens
// no Pascal comment because the '(' and the '*' are not adjacent.
TEST(CommentScan, EachLanguageItsOwnCommentsAndLiterals) {
    // Marks inside literals are text: a quote inside a Visual Basic string, "&&" inside any of
    // FoxPro's three literal forms, and "{ //" inside a Pascal string. In Pascal each opener waits
    // for its own closer, so a '}' inside "(*" does nothing, and "(*)" is an opener followed by
    // ')'.
    const ScanRow rows[] = {
        // FoxPro: "&&" to the end, a "*" or NOTE line, literals "..", '..' and [..].
        {L::FoxPro, O::None, "ELSE && not positive", "ELSE                ", O::None},
        {L::FoxPro, O::None, "  * IF x > 0", "            ", O::None},
        {L::FoxPro, O::None, "note ENDIF", "          ", O::None},
        {L::FoxPro, O::None, "NOTED = 1", "NOTED = 1", O::None},
        {L::FoxPro, O::None, "x = 2 * 3", "x = 2 * 3", O::None},
        {L::FoxPro, O::None, "* goes on ;", "           ", O::NoteGoesOn},
        {L::FoxPro, O::NoteGoesOn, "IF x > 0", "        ", O::None},
        {L::FoxPro, O::None, "x = 1 && ends ;", "x = 1          ", O::None},
        {L::FoxPro, O::None, "s = \"a && b\" && c", "s = \"a && b\"     ", O::None},
        {L::FoxPro, O::None, "s = 'a && b' && c", "s = 'a && b'     ", O::None},
        {L::FoxPro, O::None, "s = [a && b] && c", "s = [a && b]     ", O::None},
        {L::FoxPro, O::None, "v = a[1] && c [x]", "v = a[1]         ", O::None},
        {L::FoxPro, O::None, "v = \"it's\" && '", "v = \"it's\"     ", O::None},
        // Visual Basic: "'" to the end, a REM line, literals ".." with "" inside.
        {L::VisualBasic, O::None, "Loop ' back", "Loop       ", O::None},
        {L::VisualBasic, O::None, "rem If x Then", "             ", O::None},
        {L::VisualBasic, O::None, "Remark = 1 ' r", "Remark = 1    ", O::None},
        {L::VisualBasic, O::None, "s = \"it's\" ' x", "s = \"it's\"    ", O::None},
        {L::VisualBasic, O::None, "s = \"say \"\"'\"\"\" ' x", "s = \"say \"\"'\"\"\"    ", O::None},
        {L::VisualBasic, O::None, "x = 1 // 2", "x = 1 // 2", O::None},
        // Pascal: "//", "{ }" and "(* *)", which may run over lines, each ended
        // only by its own closer; literals '..' with '' inside.
        {L::Pascal, O::None, "until i > 3; // done", "until i > 3;        ", O::None},
        {L::Pascal, O::None, "if a then { pos } x := 1;", "if a then         x := 1;", O::None},
        {L::Pascal, O::None, "(* a *) b (* c", "        b     ", O::ParenStar},
        {L::Pascal, O::ParenStar, "if x } then *) y", "               y", O::None},
        {L::Pascal, O::Brace, "end *) } z", "         z", O::None},
        {L::Pascal, O::Brace, "still", "     ", O::Brace},
        {L::Pascal, O::None, "{ (* } a", "       a", O::None},
        {L::Pascal, O::None, "(*) x *) y", "         y", O::None},
        {L::Pascal, O::None, "s := '{ //'; { c }", "s := '{ //';      ", O::None},
        {L::Pascal, O::None, "s := 'it''s'; // c", "s := 'it''s';     ", O::None},
        {L::Pascal, O::None, "x := (a * b);", "x := (a * b);", O::None},
    };
    for (const ScanRow& r : rows) {
        // One loop checks every row, so each failure message carries the line being scanned.
        SCOPED_TRACE(r.line);
        // LineWithoutComments reads and updates the state through its third argument, so the row's
        // openIn is copied into a variable that can then be compared with openOut.
        O open = r.openIn;
        EXPECT_EQ(LineWithoutComments(r.line, r.language, open), r.code);
        EXPECT_EQ(open, r.openOut);
    }
}

// A program with comments and the same program without them: the same chart,
// the same boxes shown.
struct PairRow {
    // Says what the pair shows and is traced into failure messages.
    const char* name;
    int language;
    // Lines are joined with "\n". Comment-only lines are dropped whole from plain rather than
    // blanked, so the two texts may differ in line count.
    const char* commented;
    const char* plain;
};

// The harder pairs hide code words in comments. A FoxPro note ending in ';' turns the ENDIF or
// ENDCASE below it into comment. A Pascal block comment spans lines holding END; and labels.
// Comments standing between a CASE head and its first label must not become an option of their
// own.
const PairRow kPairs[] = {
    // FoxPro
    {"an ELSE with a comment is the ELSE", FoxPro,
     "IF x > 0\n  y = 1\nELSE && not positive\n  y = 2\nENDIF\nz = 1",
     "IF x > 0\n  y = 1\nELSE\n  y = 2\nENDIF\nz = 1"},
    {"a comment after a DO WHILE is no part of its condition", FoxPro,
     "DO WHILE x < 3 && count\n  x = x + 1\nENDDO && loop",
     "DO WHILE x < 3\n  x = x + 1\nENDDO"},
    {"comments after IF, FOR, NEXT and CASE labels", FoxPro,
     "IF a > 0 && pos\n  FOR i = 1 TO 3 && three\n    s = s + i\n  NEXT && i\nENDIF\n"
     "DO CASE && which\n  CASE k = 1 && one\n    a = 1\n  OTHERWISE && rest\n    a = 2\nENDCASE",
     "IF a > 0\n  FOR i = 1 TO 3\n    s = s + i\n  NEXT\nENDIF\n"
     "DO CASE\n  CASE k = 1\n    a = 1\n  OTHERWISE\n    a = 2\nENDCASE"},
    {"note lines with keywords, one going on over the next line", FoxPro,
     "x = 1\n* IF this were code\nNOTE the last line of the note ;\nENDIF\nIF x > 0\n  y = 1\nENDIF",
     "x = 1\nIF x > 0\n  y = 1\nENDIF"},
    {"a string holding && stays in the condition", FoxPro,
     "IF s = \"a && b\" && test\n  y = 1\nENDIF",
     "IF s = \"a && b\"\n  y = 1\nENDIF"},
    {"a comment between DO CASE and its first label goes into the first option", FoxPro,
     "DO CASE\n  * by kind\n  && of k\n  CASE k = 1\n    a = 1\n  OTHERWISE\n    a = 2\nENDCASE",
     "DO CASE\n  CASE k = 1\n    a = 1\n  OTHERWISE\n    a = 2\nENDCASE"},
    {"a note over lines between DO CASE and its first label", FoxPro,
     "DO CASE\n  * by kind ;\n  ENDCASE\n  CASE k = 1\n    a = 1\n  OTHERWISE\n    a = 2\nENDCASE",
     "DO CASE\n  CASE k = 1\n    a = 1\n  OTHERWISE\n    a = 2\nENDCASE"},
    // Visual Basic
    {"a Loop with a comment closes its loop", VisualBasic,
     "Do While x < 3 ' up\n  x = x + 1\nLoop ' back\ny = 1",
     "Do While x < 3\n  x = x + 1\nLoop\ny = 1"},
    {"a comment after For is no part of its caption", VisualBasic,
     "For i = 1 To 3 ' three times\n  s = s + i\nNext i ' done",
     "For i = 1 To 3\n  s = s + i\nNext i"},
    {"comments after Select Case, its labels, Do and Loop Until", VisualBasic,
     "Select Case k ' which\n  Case 1 ' one\n    a = 1\n  Case Else ' rest\n    a = 2\nEnd Select ' k\n"
     "Do ' again\n  x = x - 1\nLoop Until x = 0 ' zero",
     "Select Case k\n  Case 1\n    a = 1\n  Case Else\n    a = 2\nEnd Select\n"
     "Do\n  x = x - 1\nLoop Until x = 0"},
    {"a Wend with a comment closes its WHILE inside a REPEAT", VisualBasic,
     "Do\n  While x < 3 ' inner\n    x = x + 1\n  Wend ' inner done\n  REM If x Then\n  y = y + 1\nLoop Until y > 2",
     "Do\n  While x < 3\n    x = x + 1\n  Wend\n  y = y + 1\nLoop Until y > 2"},
    {"a string holding a quote mark stays in the condition", VisualBasic,
     "If s = \"it's\" Then ' test\n  y = 1\nEnd If\nWhile s <> \"\"\"'\"\"\" ' q\n  s = \"\"\nWend",
     "If s = \"it's\" Then\n  y = 1\nEnd If\nWhile s <> \"\"\"'\"\"\"\n  s = \"\"\nWend"},
    {"a comment between Select Case and its first label goes into the first option", VisualBasic,
     "Select Case k\n  ' by kind\n  REM of k\n  Case 1\n    a = 1\n  Case Else\n    a = 2\nEnd Select",
     "Select Case k\n  Case 1\n    a = 1\n  Case Else\n    a = 2\nEnd Select"},
    // Pascal
    {"comments after THEN, DO and UNTIL take no body or condition", Pascal,
     "if a > 0 then { pos }\nbegin\n  x := 1;\nend;\nwhile i < 3 do // up\nbegin\n  i := i + 1;\nend;\n"
     "repeat (* once *)\n  i := i - 1;\nuntil i = 0; { zero }",
     "if a > 0 then\nbegin\n  x := 1;\nend;\nwhile i < 3 do\nbegin\n  i := i + 1;\nend;\n"
     "repeat\n  i := i - 1;\nuntil i = 0;"},
    {"a case head with a comment, labels with comments", Pascal,
     "case k of { which }\n  1: { one }\n  begin\n    a := 1;\n  end;\n  2: // two\n  begin\n    a := 2;\n  end;\nend; { case }",
     "case k of\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;"},
    {"a block comment over lines holding keywords and a label", Pascal,
     "x := 1;\n{ if x > 0 then\n  note:\n  end; }\n(* while\n   begin *)\nif x > 0 then\nbegin\n  y := 1;\nend;",
     "x := 1;\nif x > 0 then\nbegin\n  y := 1;\nend;"},
    {"a comment between a case head and its first label goes into the first option", Pascal,
     "case k of\n  { by kind }\n  // of k\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;",
     "case k of\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;"},
    {"a block comment over lines between a case head and its first label", Pascal,
     "case k of\n  { by kind:\n  end;\n  2: x := 1; }\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;",
     "case k of\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;"},
    {"a begin with a comment adds nothing", Pascal,
     "case k of\n  1:\n  begin // one\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;",
     "case k of\n  1:\n  begin\n    a := 1;\n  end;\n  2:\n  begin\n    a := 2;\n  end;\nend;"},
    {"a string holding comment marks stays in the condition", Pascal,
     "repeat\n  s := s + 'x';\nuntil s = '// (*'; { end }\nif s = '{' then // brace\nbegin\n  y := 1;\nend;",
     "repeat\n  s := s + 'x';\nuntil s = '// (*';\nif s = '{' then\nbegin\n  y := 1;\nend;"},
};

TEST(CommentsOtherLanguages, ConvertToTheChartOfThePlainProgram) {
    for (const PairRow& r : kPairs) {
        SCOPED_TRACE(r.name);
        // Both texts are converted with the same language code; only the third argument differs,
        // true for the commented text and false for the plain one.
        const ConvertedText commented = ConvertText(r.language, r.commented, true);
        const ConvertedText plain = ConvertText(r.language, r.plain, false);
        // ASSERT leaves the whole test, not just this row, so a plain program that fails to
        // convert keeps the later rows from being checked. When it holds, the message list is
        // exactly the one completion box.
        ASSERT_EQ(plain.boxes, (std::vector<std::string>{"Trazalin: Conversion Completed"}));
        // Equal boxes and equal charts mean the comments opened, closed and renamed nothing: the
        // commented text yields the very structure of the plain one.
        EXPECT_EQ(commented.boxes, plain.boxes);
        EXPECT_EQ(commented.chart, plain.chart);
        EXPECT_EQ(commented.commentBoxes, 0) << "no comment line of these stands alone in its row";
    }
}

// A line that holds only a comment is a line of its box's text, a comment
// after a statement stays on the statement's line, and one after a word that
// is no statement ("begin") leads the box below it.
TEST(CommentsOtherLanguages, CommentsStayInTheTextOfTheirBoxes) {
    // Expected box texts are upper-cased, with their lines joined by "\r\n" and each line's
    // leading blanks dropped: "  && inside" comes back as "&& INSIDE".
    struct Row {
        int language;
        const char* text;
        std::vector<std::string> boxTexts;  // of the chart's boxes, in file order
    } rows[] = {
        {FoxPro, "* start\nx = 1 && one\nIF x > 0\n  && inside\n  y = 2\nENDIF",
         {"* START\r\nX = 1 && ONE", "&& INSIDE\r\nY = 2"}},
        {VisualBasic, "' start\nx = 1 ' one\nIf x > 0 Then\n  REM inside\n  y = 2\nEnd If",
         {"' START\r\nX = 1 ' ONE", "REM INSIDE\r\nY = 2"}},
        {Pascal, "{ start\n  more }\nx := 1; // one\nif x > 0 then\nbegin // then\n  (* inside *)\n  y := 2;\nend;",
         {"{ START\r\nMORE }\r\nX := 1; // ONE", "(* INSIDE *)\r\nY := 2;"}},  // a comment after BEGIN is left out
        // Comments before a CASE's first label lead its first option's box.
        {FoxPro, "DO CASE\n* by kind ;\nENDCASE\nCASE k = 1\n  a = 1\nOTHERWISE\n  a = 2\nENDCASE",
         {"* BY KIND ;\r\nENDCASE\r\nA = 1", "A = 2"}},
        {VisualBasic, "Select Case k\n' by kind\nCase 1\n  a = 1\nCase Else\n  a = 2\nEnd Select",
         {"' BY KIND\r\nA = 1", "A = 2"}},
        {Pascal, "case k of\n{ by\n  end; }\n1:\nbegin\n  a := 1;\nend;\n2:\nbegin\n  a := 2;\nend;\nend;",
         {"{ BY\r\nEND; }\r\nA := 1;", "A := 2;"}},
    };
    // In the FoxPro CASE row, the note ending in ';' swallows the ENDCASE below it. That ENDCASE
    // is therefore text of the first option's box, "* BY KIND ;\r\nENDCASE\r\nA = 1", and does not
    // close the CASE.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // A fresh fixture for each row, so no chart or message from an earlier row is read.
        ProgramFixture f;
        // The text goes through WithCrLf before it is drawn from the start symbol.
        DrawFromStartSymbol(f.c, r.language, WithCrLf(r.text));
        // Only the last message shown is checked, and it must be the completion text before the
        // box texts below mean anything.
        EXPECT_EQ(f.host.shown.back().text, "Conversion Completed");
        std::vector<std::string> texts;
        // Only entries of kind 2 are kept, in the order ChartOf yields them. The expected lists
        // hold no IF or CASE header, so those entries are expected to have another kind.
        for (const auto& [key, e] : ChartOf(f.c))
            if (e.kind == 2) texts.push_back(e.text);
        EXPECT_EQ(texts, r.boxTexts);
    }
}

}  // namespace
}  // namespace tz::test
