// Visual Basic, Java and PHP as people write them, converted end to end: each
// text gives the chart of the same program written plainly, or stops at the
// line it cannot take, never "Conversion Completed" over a wrong chart.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversion/CommentStrippers.h"
#include "conversion/LanguageFixture.h"
#include "conversion/OtherLanguagesOracle.h"

namespace tz::test {
namespace {

constexpr int VisualBasic = 3, Java = 4, Php = 5;
const std::vector<std::string> kCompleted = {"Trazalin: Conversion Completed"};

struct Pair {
    const char* name;
    std::vector<int> languages;
    const char* written;
    const char* plain;
};

// Each written form converts, in each of its languages, to the chart of its plain form.
template <size_t N>
void ExpectSameChartsAsPlain(const Pair (&pairs)[N]) {
    for (const Pair& p : pairs) {
        for (int language : p.languages) {
            SCOPED_TRACE(std::string(p.name) + " in language " + std::to_string(language));
            const ConvertedText written = ConvertText(language, p.written, false);
            const ConvertedText plain = ConvertText(language, p.plain, false);
            ASSERT_EQ(plain.boxes, kCompleted);
            EXPECT_EQ(written.boxes, kCompleted);
            EXPECT_EQ(written.chart, plain.chart);
        }
    }
}

TEST(FrontEndConvert, WrittenFormsGiveTheChartOfThePlainProgram) {
    const Pair pairs[] = {
        // Visual Basic
        {"Loop While repeats until the condition no longer holds", {VisualBasic},
         "Do\n  k = k + 1\nLoop While k <= 10\nx = 1",
         "Do\nk = k + 1\nLoop Until Not (k <= 10)\nx = 1"},
        {"Do Until is a WHILE of the negated condition", {VisualBasic},
         "Do Until a > 5\n  a = a + 1\nLoop",
         "Do While Not (a > 5)\na = a + 1\nLoop"},
        {"a bare Do ... Loop left by Exit Do repeats without end", {VisualBasic},
         "Do\n  If x > 3 Then Exit Do\n  x = x + 1\nLoop\ny = 1",
         "Do\nIf x > 3 Then\nExit Do\nEnd If\nx = x + 1\nLoop Until False\ny = 1"},
        {"one-line Ifs, with Else, in a loop", {VisualBasic},
         "For i = 1 To 3\n  If a > 0 Then x = 1\n  If a > 0 Then x = 1: y = 2 Else y = 3\nNext i\nz = 1",
         "For i = 1 To 3\nIf a > 0 Then\nx = 1\nEnd If\nIf a > 0 Then\nx = 1\ny = 2\nElse\ny = 3\nEnd If\nNext i\nz = 1"},
        {"continuation lines", {VisualBasic},
         "If a > 0 And _\n   b > 0 Then\n  s = \"x\" & _\n      \"y\"\nEnd If",
         "If a > 0 And b > 0 Then\ns = \"x\" & \"y\"\nEnd If"},
        {"an ElseIf chain is the nested If/Else it means", {VisualBasic},
         "If a = 1 Then\n  x = 1\nElseIf a = 2 Then\n  x = 2\nElse\n  x = 3\nEnd If\ny = 1",
         "If a = 1 Then\nx = 1\nElse\nIf a = 2 Then\nx = 2\nElse\nx = 3\nEnd If\nEnd If\ny = 1"},
        {"a line label with a statement after it keeps its colon", {VisualBasic},
         "Retry: tries = tries + 1\nIf tries < 3 Then GoTo Retry\nRandomize: x = 1",
         "Retry:\ntries = tries + 1\nIf tries < 3 Then\nGoTo Retry\nEnd If\nRandomize\nx = 1"},
        {"Case labels with their statement on the line", {VisualBasic},
         "Select Case k\n  Case 1: x = 1\n  Case Else: x = 2\nEnd Select",
         "Select Case k\nCase 1\nx = 1\nCase Else\nx = 2\nEnd Select"},
        // Java and PHP
        {"blocks on one line", {Java, Php},
         "while (i < n) { i++; }\nif (a) { x = 1; } else { x = 2; }\ny = 1;",
         "while (i < n)\n{\ni++;\n}\nif (a)\n{\nx = 1;\n}\nelse\n{\nx = 2;\n}\ny = 1;"},
        {"a tab before a brace on its own line", {Java, Php},
         "if (a > 0)\n\t{\n\tx = 1;\n\t}\ny = 1;",
         "if (a > 0)\n{\nx = 1;\n}\ny = 1;"},
        {"a do-loop whose body is one statement", {Java, Php},
         "do x++; while (x < 3);\ny = 1;",
         "do {\nx++;\n} while (x < 3);\ny = 1;"},
        {"stacked case labels are one option", {Java, Php},
         "switch (k) {\n  case 1:\n  case 2:\n    x = 1;\n    break;\n  default:\n    x = 0;\n}\ny = 1;",
         "switch (k) {\ncase 1, 2:\nx = 1;\nbreak;\ndefault:\nx = 0;\n}\ny = 1;"},
        {"a statement over lines that end or begin with an operator is one line", {Java, Php},
         "x = a > b\n    ? a\n    : b;\ns = t\n  .trim();\ny = 1 +\n  2;\nouter:\nwhile (y > 0) y--;",
         "x = a > b ? a : b;\ns = t .trim();\ny = 1 + 2;\nouter:\nwhile (y > 0)\n{\ny--;\n}"},
        {"a label's last statement needs no ; before the CASE's otherwise", {1},
         "case k of\n  1: x := 1\n  otherwise\n    x := 2;\n    y := 3;\nend;",
         "case k of\n  1:\n  begin\n    x := 1;\n  end;\n  else\n  begin\n    x := 2;\n    y := 3;\n  end;\nend;"},
        {"a case whose statements are a block in braces", {Java, Php},
         "switch (k) {\n  case 1: {\n    int t = 2;\n    x = t;\n    break;\n  }\n  default: {\n    x = 0;\n  }\n}\ny = 1;",
         "switch (k) {\ncase 1:\nint t = 2;\nx = t;\nbreak;\ndefault:\nx = 0;\n}\ny = 1;"},
        {"elseif", {Php},
         "if ($a > 0) {\n  $x = 1;\n} elseif ($a < 0) {\n  $x = 2;\n} else {\n  $x = 0;\n}\n$y = 1;",
         "if ($a > 0)\n{\n$x = 1;\n}\nelse\n{\nif ($a < 0)\n{\n$x = 2;\n}\nelse\n{\n$x = 0;\n}\n}\n$y = 1;"},
        {"the alternative syntax", {Php},
         "while ($i < 3):\n  $i++;\nendwhile;\nif ($a):\n  $x = 1;\nelse:\n  $x = 2;\nendif;\n$y = 1;",
         "while ($i < 3)\n{\n$i++;\n}\nif ($a)\n{\n$x = 1;\n}\nelse\n{\n$x = 2;\n}\n$y = 1;"},
    };
    ExpectSameChartsAsPlain(pairs);
}

// A comment inside a condition, or inside a statement written over lines,
// stays out of its text: joined into one line, "a > 0 // down" would comment
// out the rest of it in the code written from the chart.
TEST(FrontEndConvert, CommentsInsideConditionsStayOutOfThem) {
    const char* written =
        "if (a > 0 /* first */ && b) {\n  x = 1;\n}\nwhile (a // down\n   > 0) a--;\n"
        "do { a--; } while (a > 0 /* not zero */);\ny = f(1, // one\n  2);\nif (c /* why */) z = 1;";
    const char* plain = "if (a > 0 && b)\n{\nx = 1;\n}\nwhile (a > 0)\n{\na--;\n}\ndo\n{\na--;\n} while (a > 0);\n"
                        "y = f(1, 2);\nif (c)\n{\nz = 1;\n}";
    // The chart with comment lines taken out, and the last box shown.
    const auto convert = [](int language, std::string text) {
        ProgramFixture f;
        DrawFromStartSymbol(f.c, language, WithCrLf(text));
        return std::make_pair(f.host.shown.back().title + ": " + f.host.shown.back().text,
                              DescribeChart(WithoutComments(ChartOf(f.c), CommentStripperOf(language))));
    };
    for (int language : {Java, Php}) {
        SCOPED_TRACE(language);
        const auto w = convert(language, written);
        const auto p = convert(language, plain);
        ASSERT_EQ(p.first, kCompleted.front());
        EXPECT_EQ(w.first, kCompleted.front());
        EXPECT_EQ(w.second, p.second);
    }
}

// The conditions a loop repeats until, and keywords that are no keywords.
TEST(FrontEndConvert, ConditionsComeOutRight) {
    struct Row {
        int language;
        const char* text;
        std::vector<std::string> chart;
    } rows[] = {
        {VisualBasic, "Do\nk = k + 1\nLoop While k <= 10",
         {"1 6 []", "2 5 [NOT (K <= 10)] closed", "21 2 [K = K + 1]"}},
        {VisualBasic, "Do\nk = k + 1\nLoop While Not (k > 10)",
         {"1 6 []", "2 5 [K > 10] closed", "21 2 [K = K + 1]"}},
        {VisualBasic, "If s = \"Then\" Then\nx = 1\nEnd If\nIf IsThenable Then\ny = 2\nEnd If\nLoopCount = While1",
         {"1 6 []", "2 3 [S = \"THEN\"] closed", "211 2 [X = 1]", "3 3 [ISTHENABLE] closed", "311 2 [Y = 2]",
          "4 2 [LOOPCOUNT = WHILE1]"}},
        {Java, "do {\nk++;\n} while (k <= 10);", {"1 6 []", "2 5 [(!(K <= 10))] closed", "21 2 [K++;]"}},
        {Java, "whileCount++;\nwhileLoop(x);\nforEachItem(y);\nswitcher(z);\ndoIt();",
         {"1 6 []", "2 2 [WHILECOUNT++; / WHILELOOP(X); / FOREACHITEM(Y); / SWITCHER(Z); / DOIT();]"}},
        {VisualBasic, "Select_Case = 1\nDo_It = 2\nLoop_Count = While_X",
         {"1 6 []", "2 2 [SELECT_CASE = 1 / DO_IT = 2 / LOOP_COUNT = WHILE_X]"}},
        {Java, "do {\nk++;\n} while (!(k > 10));", {"1 6 []", "2 5 [(K > 10)] closed", "21 2 [K++;]"}},
        // The program's own form comes back as it went out.
        {Php, "do {\nk++;\n} while not ( k > 10 ) ; // end repeat", {"1 6 []", "2 5 [( K > 10 )] closed", "21 2 [K++;]"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        EXPECT_EQ(out.boxes, kCompleted);
        std::vector<std::string> chart;
        for (std::string l : out.chart) chart.push_back(l.substr(0, l.find(" shown [")));
        EXPECT_EQ(chart, r.chart);
    }
}

// A Case with nothing to do keeps its option, and k = 2 never takes another.
TEST(FrontEndConvert, EmptyOptionsAreKept) {
    struct Row {
        int language;
        const char* text;
        const char* option;
    } rows[] = {
        {VisualBasic, "Select Case k\nCase 1\nx = 1\nCase 2\nCase Else\nx = 3\nEnd Select", "2"},
        {Java, "switch (k) {\ncase 1:\nx = 1;\nbreak;\ncase 2:\n}", "2"},
        {1, "case k of\n  0: ;\n  1..5: x := 1;\nend;", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        EXPECT_EQ(out.boxes, kCompleted);
        bool found = false;
        for (const std::string& l : out.chart) found = found || l.find(" 8 [" + std::string(r.option) + "]") != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(out.chart);
    }
}

// What the front end cannot put in plain form stops the run at its line.
TEST(FrontEndConvert, StopsAtTheLineItCannotTake) {
    struct Row {
        int language;
        const char* text;
        const char* line;  // as the message names it
    } rows[] = {
        {VisualBasic, "x = 1\n\nIf a Then For i = 1 To 3: s = s + i: Next", " 3 "},
        {VisualBasic, "x = 1\n\nIf x > 5\ny = 1\nEnd If", " 3 "},
        {Java, "x = 1;\n\nwhile (x-- > 0) {}", " 3 "},
        {Java, "x = 1;\n\nif x > 0 {\ny = 1;\n}", " 3 "},
        {Php, "$x = 1;\ndo {\n$x++;\n}\n$y = 1;", " 4 "},
        {Php, "$x = 1;\n\nwhile ($x < 3):\n$x++;\n", " 3 "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        ASSERT_FALSE(out.boxes.empty());
        EXPECT_NE(out.boxes.back(), kCompleted.front());
        EXPECT_NE(out.boxes.back().find(r.line), std::string::npos) << "names the editor's line: " << out.boxes.back();
    }
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

constexpr int Pascal = 1, FoxPro = 2;

// Forms that no chart holds stop at the line that holds them, with a message
// that says what to change; the lines before them are converted.
TEST(FrontEndConvert, FormsTheChartCannotHoldStopAtTheirLine) {
    const char* const emptyIf = "Give this IF a statement where its condition holds";
    struct Row {
        int language;
        const char* text;
        long line;
        const char* message;  // the start of the message
    } rows[] = {
        // Routines: their bodies would run in the main flow, their ends close structures.
        {Pascal, "program P;\n\nprocedure Swap(var a, b: integer);\nbegin\nend;\nbegin\nend.", 3, "Convert the statements of this procedure"},
        {Pascal, "x := 1;\nfunction Max(a, b: integer): integer;\nbegin\n  Max := a;\nend;", 2, "Convert the statements of this function"},
        {VisualBasic, "' totals\nPrivate Sub Form_Load()\n  x = 1\nEnd Sub", 2, "Convert the statements inside this Sub"},
        {VisualBasic, "x = 1\nEnd Function", 2, "Convert the statements inside this Sub"},
        {Java, "int x = 1;\npublic static void main(String[] a) {\n  x++;\n}", 2, "Convert the statements inside this method"},
        {Php, "<?php\n$x = 1;\nfunction f($a) {\n  return $a;\n}", 3, "Convert the statements inside this function"},
        // Blocks of the language that are no structure of the chart.
        {Pascal, "x := 1;\nwith r do\nbegin\n  a := 1;\nend;", 2, "Write the fields in full"},
        {Pascal, "x := 1;\nwith r do if a > 0 then b := 1;", 2, "Write the fields in full"},
        {Pascal, "x := 1;\ntry\n  y := 10 div x;\nexcept\n  writeln('zero');\nend;", 2, "Write the statements of this TRY"},
        {Pascal, "x := 1;\nwhile x < 3 do\nbegin\n  try\n    if x > 0 then y := 1;\n  finally\n    x := 3;\n  end;\nend;", 4,
         "Write the statements of this TRY"},
        // A With block has no form in the chart; a Type or Enum declares for the module.
        {VisualBasic, "While i < 3\n  With c\n    .Value = i\n  End With\nWend", 2, "Write the object in full"},
        {VisualBasic, "x = 1\nPrivate Type Point\n  X As Long\nEnd Type", 2, "Declare this Type or Enum"},
        {Java, "int x = 1;\ntry {\n  x = f();\n} catch (Exception e) {\n  x = 0;\n}", 2, "Write the statements of this try"},
        {Java, "int x = 1;\nsynchronized (lock) {\n  x++;\n}", 2, "Write the statements of this synchronized block"},
        {Php, "<?php\n$x = 1; ?>\n<p>Hello</p>\n<?php echo $x;", 2, "Keep the code in one <?php block"},
        {Php, "<h1>Title</h1>\n<?php\n$x = 1;", 1, "Keep the code in one <?php block"},
        {FoxPro, "x = 1\nRETURN\nPROCEDURE Show\n  ? x\nENDPROC", 3, "Convert the statements of this procedure"},
        // A TRY over statements alone is text of one box; around a structure its CATCH would run every time.
        {FoxPro, "x = 1\nTRY\n  y = 2\n  IF x > 0\n    y = 1\n  ENDIF\nCATCH\n  y = 0\nENDTRY", 2, "Write the statements of this TRY"},
        {VisualBasic, "x = 1\nTry\n  y = 2\n  If x > 0 Then y = 1\nCatch ex As Exception\n  y = 0\nEnd Try", 2, "Write the statements of this Try"},
        {Java, "int x = 1;\nswitch (x) {\n  case 1 -> y = 2;\n  default -> y = 3;\n}", 3, "Write this case as \"case value:\""},
        {Java, "int x = 1;\nString s = \"\"\"\n  if (x) {\n  \"\"\";\nx++;", 2, "Write the text of this text block"},
        // An IF with nothing on its true side (the closing refused it without a line).
        {Pascal, "x := 1;\nif x > 0 then else x := 2;", 2, emptyIf},
        {Pascal, "x := 1;\nif x > 0 then\nbegin\nend\nelse\nbegin\n  x := 2;\nend;", 2, emptyIf},
        {FoxPro, "x = 1\nIF x > 0 THEN\nELSE\n  x = 2\nENDIF", 2, emptyIf},
        {VisualBasic, "x = 1\nIf x > 0 Then\nElseIf x < 0 Then\n  x = 2\nEnd If", 2, emptyIf},
        {Java, "x = 1;\nif (x > 0) {} else { x = 2; }", 2, emptyIf},
        {Php, "<?php\n$x = 1;\nif ($x > 0):\nelse:\n  $x = 2;\nendif;", 3, emptyIf},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        ASSERT_FALSE(out.boxes.empty());
        const std::string& last = out.boxes.back();
        EXPECT_NE(last.find(r.message), std::string::npos) << last;
        EXPECT_NE(last.find("Error on line: " + std::to_string(r.line) + " "), std::string::npos) << last;
    }
}

// Forms read as what they are: each converts to the chart given.
TEST(FrontEndConvert, DeclarationsAndTextBlocksAreStatements) {
    struct Row {
        int language;
        const char* text;
        std::vector<std::string> chart;
    } rows[] = {
        // A record type is one declaration: its END closes nothing.
        {Pascal, "type\n  T = record\n    a: integer;\n  end;\nx := 1;",
         {"1 6 []", "2 2 [TYPE T = RECORD A: INTEGER; END; / X := 1;]"}},
        // A WITH over one simple statement is that statement.
        {Pascal, "while x > 0 do\nbegin\n  with r do a := 1;\n  x := x - 1;\nend;",
         {"1 6 []", "2 4 [X > 0] closed", "21 2 [WITH R DO A := 1; / X := X - 1;]"}},
        // A brace that belongs to a value (a closure, a match, an anonymous class) opens no block.
        {Php, "<?php\n$f = function ($v) {\n  if ($v) { return 1; }\n};\n$m = match ($x) {\n  1 => 'a',\n};",
         {"1 6 []", "2 2 [<?PHP / $F = FUNCTION ($V) { IF ($V) { RETURN 1; } }; / $M = MATCH ($X) { 1 => 'A', };]"}},
        {Java, "Runnable r = () -> {\n  go();\n};\nThread t = new Thread() {\n  public void run() { }\n};",
         {"1 6 []", "2 2 [RUNNABLE R = () -> { GO(); }; / THREAD T = NEW THREAD() { PUBLIC VOID RUN() { } };]"}},
        // FoxPro reads a keyword by its first four letters.
        {FoxPro, "DO WHIL n > 1\n  IF n > 5\n    n = n - 2\n  ELSE\n    n = n - 1\n  ENDI\nENDD\nx = 1",
         {"1 6 []", "2 4 [N > 1] closed", "21 3 [N > 5] closed", "2111 2 [N = N - 2]", "2121 2 [N = N - 1]", "3 2 [X = 1]"}},
        // The lines of a TEXT block are text, whatever their words.
        {FoxPro, "IF x\n  TEXT\nIF you paid, ENDIF\n  ENDTEXT\nENDIF\ny = 1",
         {"1 6 []", "2 3 [X] closed", "211 2 [TEXT / IF YOU PAID, ENDIF / ENDTEXT]", "3 2 [Y = 1]"}},
        // A Try over statements alone is text of one box, its End Try too.
        {VisualBasic, "If x Then\n  Try\n    y = 1 / x\n  Catch\n    y = 0\n  End Try\nEnd If",
         {"1 6 []", "2 3 [X] closed", "211 2 [TRY / Y = 1 / X / CATCH / Y = 0 / END TRY]"}},
        {FoxPro, "TRY\n  USE orders\nCATCH\n  = INKEY(1)\nENDTRY", {"1 6 []", "2 2 [TRY / USE ORDERS / CATCH / = INKEY(1) / ENDTRY]"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        EXPECT_EQ(out.boxes, kCompleted);
        EXPECT_EQ(out.chart, r.chart);
    }
}

}  // namespace
}  // namespace tz::test

#include "store/ProjectLoad.h"

namespace tz::test {
namespace {

// The texts of a chart's boxes in key order, their lines joined by " / ".
std::vector<std::string> BoxTexts(const std::map<std::string, ChartElement>& chart) {
    std::vector<std::string> boxes;
    for (const auto& [key, e] : chart) {
        if (e.kind != 2) continue;
        std::string t = e.text;
        t.erase(t.find_last_not_of(std::string(" \0", 2)) + 1);
        for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, " / ");
        boxes.push_back(t);
    }
    return boxes;
}

// A statement that ends the program (or the routine) is a statement of its
// box wherever it stands: first in a box, after another statement, alone in a
// structure, with a comment. Nothing vanishes, and the chart saves and reopens
// the same.
TEST(FrontEndConvert, StatementsThatEndTheProgramStayInTheirBox) {
    struct Row {
        int language;
        const char* text;
        std::vector<std::string> boxes;  // the boxes' texts, in key order
    } rows[] = {
        {VisualBasic, "x = 1\nIf x > 0 Then\n  MsgBox \"bye\"\n  End\nEnd If\ny = 2\nEnd ' all done\nIf y Then End",
         {"X = 1", "MSGBOX \"BYE\" / END", "Y = 2 / END ' ALL DONE", "END"}},
        {VisualBasic, "Do While x < 9\n  x = x + 1\n  End\nLoop\nStop\nExit Sub\nReturn",
         {"X = X + 1 / END", "STOP / EXIT SUB / RETURN"}},
        {VisualBasic, "Select Case k\n  Case 1: End\n  Case Else\n    y = 1\n    End\nEnd Select",
         {"END", "Y = 1 / END"}},
        {Pascal, "x := 1;\nif x > 0 then\nbegin\n  writeln('bye');\n  Halt;\nend;\ny := 2;\nExit;\nif y > 1 then halt(1);",
         {"X := 1;", "WRITELN('BYE'); / HALT;", "Y := 2; / EXIT;", "HALT(1);"}},
        {FoxPro, "x = 1\nIF x > 0\n  ? \"bye\"\n  QUIT\nENDIF\ny = 2\nCANCEL\nIF y > 1\n  RETURN\nENDIF",
         {"X = 1", "? \"BYE\" / QUIT", "Y = 2 / CANCEL", "RETURN"}},
        {Java, "int x = 1;\nif (x > 0) {\n  System.out.println(\"bye\");\n  System.exit(0);\n}\nint y = 2;\nreturn;",
         {"INT X = 1;", "SYSTEM.OUT.PRINTLN(\"BYE\"); / SYSTEM.EXIT(0);", "INT Y = 2; / RETURN;"}},
        {Php, "$x = 1;\nif ($x > 0) {\n  echo \"bye\";\n  exit;\n}\n$y = 2;\nif ($y) die(\"no\");\n$z = 3;\nexit(1);\nreturn;",
         {"$X = 1;", "ECHO \"BYE\"; / EXIT;", "$Y = 2;", "DIE(\"NO\");", "$Z = 3; / EXIT(1); / RETURN;"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        ProgramFixture f;
        DrawFromStartSymbol(f.c, r.language, WithCrLf(r.text));
        ASSERT_EQ(f.host.shown.back().title + ": " + f.host.shown.back().text, kCompleted.front());
        EXPECT_EQ(BoxTexts(ChartOf(f.c)), r.boxes);

        // Saved, opened and saved again: the same file, the same boxes.
        f.c.g.ProjectPath = f.dir.file("ENDS.TZL");
        ASSERT_TRUE(WriteProjectFile(f.c));
        const std::string saved = fileBytes(f.c.g.ProjectPath);
        ProgramFixture reopened;
        ASSERT_TRUE(OpenProject(reopened.c, f.c.g.ProjectPath));
        reopened.c.g.ProjectPath = f.c.g.ProjectPath;
        ASSERT_TRUE(WriteProjectFile(reopened.c));
        EXPECT_EQ(fileBytes(f.c.g.ProjectPath), saved);
        EXPECT_EQ(BoxTexts(ChartOf(reopened.c)), r.boxes);
    }
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

constexpr int kPascal = 1, kFoxPro = 2, kVisualBasic = 3, kJava = 4, kPhp = 5;

// Conditional compilation picks one branch when the program is built: the
// chart would run both, one after the other. The run stops at the directive;
// the lines before it are converted.
TEST(FrontEndConvert, ConditionalCompilationStopsAtItsDirective) {
    const char* const keepOne = "Keep the branch that is built";
    struct Row {
        int language;
        const char* text;
        long line;
    } rows[] = {
        {kPascal, "x := 1;\n{$IFDEF DEBUG}\nx := 2;\n{$ELSE}\nx := 3;\n{$ENDIF}\ny := 1;", 2},
        {kPascal, "x := 1;\nif x > 0 then\nbegin\n  {$ifndef FPC} y := 1; {$endif}\nend;", 4},
        {kPascal, "x := 1;\n\n  (*$IFDEF WINDOWS*)\nx := 2;\n(*$ENDIF*)", 3},
        {kPascal, "x := 1;\n{$IF Defined(X) and (Y > 2)}\nx := 2;\n{$IFEND}", 2},
        {kPascal, "x := 1;\n{$IFOPT R+}\nx := 2;\n{$ENDIF}", 2},
        {kPascal, "x := 1; {$ELSE}\ny := 1;", 1},
        {kFoxPro, "x = 1\n#IF DEBUG\n  x = 2\n#ELSE\n  x = 3\n#ENDIF\ny = 1", 2},
        {kFoxPro, "x = 1\nIF x > 0\n  #ifdef TRACE\n  ? x\n  #endif\nENDIF", 3},
        {kFoxPro, "x = 1\n  #IFNDEF TRACE\n? x\n#ENDIF", 2},
        {kVisualBasic, "x = 1\n#If DEBUG Then\n  x = 2\n#Else\n  x = 3\n#End If\ny = 1", 2},
        {kVisualBasic, "x = 1\nIf x > 0 Then\n  #if Win64 then\n  y = 1\n  #end if\nEnd If", 3},
        {kVisualBasic, "x = 1\n\t#ElseIf VBA7 Then\ny = 1", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ConvertedText out = ConvertText(r.language, r.text, false);
        ASSERT_FALSE(out.boxes.empty());
        const std::string& last = out.boxes.back();
        EXPECT_NE(last.find(keepOne), std::string::npos) << last;
        EXPECT_NE(last.find("Error on line: " + std::to_string(r.line) + " "), std::string::npos) << last;
    }
}

// Directives that select no lines, and comments on a structure's own line:
// the chart of the program without them (a comment on a structure line is
// dropped, never added to a neighbour's box).
TEST(FrontEndConvert, DirectivesAndCommentsOnStructureLinesLeaveTheChart) {
    const Pair pairs[] = {
        {"comments on case labels", {kJava, kPhp},
         "switch (k) {\n  case 'zip': // archive\n    x = 1;\n    break;\n  case 'txt': /* text */\n    x = 2;\n"
         "    break;\n  default: // other\n    x = 0;\n}\ny = 1;",
         "switch (k) {\ncase 'zip':\nx = 1;\nbreak;\ncase 'txt':\nx = 2;\nbreak;\ndefault:\nx = 0;\n}\ny = 1;"},
        {"comments on block openers and closers", {kJava, kPhp},
         "if (a) { // yes\n  x = 1;\n} else { // no\n  x = 2;\n} // if\ndo { // loop\n  x++;\n} while (x < 3); // end\n"
         "if (b) // check\n{\n  y = 1;\n}\nelse // none\n{\n  y = 2;\n}\nwhile (y > 0) { /* down */\n  y--;\n}",
         "if (a) {\nx = 1;\n} else {\nx = 2;\n}\ndo {\nx++;\n} while (x < 3);\n"
         "if (b) {\ny = 1;\n} else {\ny = 2;\n}\nwhile (y > 0) {\ny--;\n}"},
        {"comments on FoxPro structure lines", {kFoxPro},
         "DO CASE && pick\n  CASE k = 1 && one\n    x = 1\n  OTHERWISE && rest\n    x = 0\nENDCASE && done\nIF a && check\n"
         "  y = 1\nELSE && no\n  y = 2\nENDIF && end\nDO WHILE y > 0 && loop\n  y = y - 1\nENDDO && again",
         "DO CASE\nCASE k = 1\nx = 1\nOTHERWISE\nx = 0\nENDCASE\nIF a\ny = 1\nELSE\ny = 2\nENDIF\nDO WHILE y > 0\n"
         "y = y - 1\nENDDO"},
        {"comments on Visual Basic structure lines", {kVisualBasic},
         "Select Case k ' pick\n  Case 1 ' one\n    x = 1\n  Case Else ' rest\n    x = 0\nEnd Select ' done\n"
         "If a Then ' check\n  y = 1\nElse ' no\n  y = 2\nEnd If ' end\nDo While y > 0 ' loop\n  y = y - 1\n"
         "Loop ' again\nFor i = 1 To 3 ' count\n  z = i\nNext i ' next",
         "Select Case k\nCase 1\nx = 1\nCase Else\nx = 0\nEnd Select\nIf a Then\ny = 1\nElse\ny = 2\nEnd If\n"
         "Do While y > 0\ny = y - 1\nLoop\nFor i = 1 To 3\nz = i\nNext i"},
        {"a comment after a label's statement stays with the statement", {kJava, kPhp},
         "switch (k) {\n  case 1: x = 1; // one\n    break;\n  default: x = 0; // other\n}\ny = 1;",
         "switch (k) {\ncase 1:\nx = 1; // one\nbreak;\ndefault:\nx = 0; // other\n}\ny = 1;"},
        {"comments on the braces before an option's statement that begins like a label", {kJava, kPhp},
         "switch (k) {\n  case 1:\n  { // one\n    caseNo = 1;\n    break; }\n  case 2:\n  { // two\n  }\n"
         "  defaultValue = caseNo + // and one\n    1;\n  break;\n  default:\n  { /* rest */\n    { // more\n\n"
         "      cases[0] = 3;\n    }\n  }\n}\ny = 1;",
         "switch (k) {\ncase 1:\ncaseNo = 1;\nbreak;\ncase 2:\ndefaultValue = caseNo + 1; // and one\nbreak;\n"
         "default:\ncases[0] = 3;\n}\ny = 1;"},
        {"comments on braces inside a block that opens with a statement that begins like a label", {kJava, kPhp},
         "switch (k) {\n  case 1: {\n    caseNo = 1;\n    { // t\n      c = 1; d = 2;\n    }\n    break;\n  }\n"
         "  case 2: {\n    caseNo = 3;\n    while (a) {\n      b = 1;\n      { // u\n      }\n    }\n    break;\n  }\n}\n"
         "y = 1;",
         "switch (k) {\ncase 1:\ncaseNo = 1;\nc = 1;\nd = 2;\nbreak;\ncase 2:\ncaseNo = 3;\nwhile (a) {\nb = 1;\n}\n"
         "break;\n}\ny = 1;"},
        {"comments on Pascal structure lines", {kPascal},
         "if a then\nbegin // yes\n  x := 1;\nend { x } else begin { y }\n  x := 2;\nend;\ncase k of\n  1: // one\n    x := 1;\n"
         "  2: { two } x := 2;\nelse { other }\n  x := 0;\nend; // case\nwhile x > 0 do { down }\n  x := x - 1;",
         "if a then\nbegin\n  x := 1;\nend\nelse\nbegin\n  x := 2;\nend;\ncase k of\n  1:\n  begin\n    x := 1;\n  end;\n"
         "  2:\n  begin\n    x := 2;\n  end;\n  else\n  begin\n    x := 0;\n  end;\nend;\nwhile x > 0 do\nbegin\n  x := x - 1;\nend;"},
    };
    ExpectSameChartsAsPlain(pairs);
}

}  // namespace
}  // namespace tz::test
