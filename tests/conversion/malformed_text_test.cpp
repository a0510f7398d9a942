// Texts a student types that are not valid, and forms of each language that
// are: each run ends, a text that is not valid stops at the line that is
// wrong and names it, and a valid one converts to the chart of its plain twin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/ChartOracle.h"
#include "conversion/LanguageFixture.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

struct Outcome {
    std::string last;  // title and text of the last box shown
    std::vector<std::string> chart;
    std::map<std::string, ChartElement> elements;
};

Outcome convert(int lang, const std::string& text) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, lang, WithCrLf(text));
    Outcome r;
    if (!f.host.shown.empty()) r.last = f.host.shown.back().title + "|" + f.host.shown.back().text;
    r.elements = ChartOf(f.c);
    r.chart = DescribeChart(r.elements);
    return r;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct StopRow {
    const char* what;
    int lang;
    std::string text;
    long line;  // the line the run stops at
};

// Every row stops at its line, the stop box naming it, and converts nothing
// of that line or after it.
TEST(MalformedText, StopsAtTheLineThatIsWrong) {
    const std::vector<StopRow> rows = {
        // A label at the text's end read past the last line.
        {"java case at the end", 4, "switch (k) {\ncase /*", 2},
        {"php case at the end", 5, "<?php\nswitch ($k) {\ncase /*", 3},
        {"java default at the end", 4, "switch (k) {\n  default", 2},
        // The alternative switch closed by a brace read the brace for ever.
        {"php switch: closed by }", 5, "<?php\nswitch ($n):\n}\n$a = 1;", 3},
        {"php switch: with cases closed by }", 5, "<?php\nswitch ($n):\ncase 1:\n  $a = 1;\n  break;\n}\n", 6},
        {"php if: closed by }", 5, "<?php\nif ($a > 0):\n  $b = 1;\n}\n", 4},
        // Words that divide or end a structure out of their place.
        {"java else after a while", 4, "while (a > 0) {\n  a--;\n} else {\n  b = 1;\n}", 3},
        {"java else after a for", 4, "for (i = 0; i < 3; i++) {\n  a++;\n}\nelse {\n  b = 1;\n}", 4},
        {"java second else", 4, "if (a > 0) {\n  b = 1;\n} else {\n  b = 2;\n} else {\n  b = 3;\n}", 5},
        {"java stray } else {", 4, "a = 1;\n} else {\n  b = 2;\n}", 2},
        {"java else after a loop inside an if", 4,
         "if (a > 0) {\n  while (b > 0) {\n    b--;\n  } else {\n    c = 1;\n  }\n}", 4},
        {"java if without statement, then else", 4, "if (a > 0)\nelse {\n  b = 1;\n}\nc = 2;", 1},
        {"java case outside a switch", 4, "a = 1;\ncase 2:\n  b = 1;", 2},
        {"php else after a while", 5, "<?php\nwhile ($a > 0) {\n  $a--;\n} else {\n  $b = 1;\n}", 4},
        {"php second else", 5, "<?php\nif ($a) {\n  $b = 1;\n} else {\n  $b = 2;\n} else {\n  $b = 3;\n}", 6},
        {"php stray } else {", 5, "<?php\n$a = 1;\n} else {\n  $b = 2;\n}", 3},
        {"php endif without its if", 5, "<?php\n$a = 1;\nendif;", 3},
        {"vb do while ... end if", 3, "Do While a > 0\n  a = a - 1\nEnd If", 3},
        {"vb for ... loop", 3, "For i = 1 To 3\n  a = a + i\nLoop", 3},
        {"vb if ... next", 3, "For i = 1 To 3\n  If a > 0 Then\n    a = 1\nNext i", 4},
        {"vb second else", 3, "If a > 0 Then\n  b = 1\nElse\n  b = 2\nElse\n  b = 3\nEnd If", 5},
        {"vb elseif after else", 3, "If a > 0 Then\n  b = 1\nElse\n  b = 2\nElseIf a < 0 Then\n  b = 3\nEnd If", 5},
        {"vb case inside an if of a select", 3, "Select Case k\n  Case 1\n    If a Then\n  Case 2\nEnd Select", 4},
        {"foxpro do while ... endif", 2, "DO WHILE a > 0\n  a = a - 1\nENDIF", 3},
        {"foxpro for ... enddo", 2, "FOR i = 1 TO 3\n  a = a + i\nENDDO", 3},
        {"foxpro second else", 2, "IF a > 0\n  b = 1\nELSE\n  b = 2\nELSE\n  b = 3\nENDIF", 5},
        {"foxpro otherwise inside an if", 2, "DO CASE\nCASE k = 1\n  IF a\n  OTHERWISE\nENDCASE", 4},
        // A label with no CASE open labels nothing.
        {"vb case with no select", 3, "a = 1\nCase 2\n  b = 1", 2},
        {"vb case else with no select", 3, "If a Then\n  b = 1\nEnd If\nCase Else\n  b = 2", 4},
        {"foxpro case with no do case", 2, "a = 1\nCASE k = 2\n  b = 1", 2},
        {"foxpro otherwise with no do case", 2, "a = 1\nOTHERWISE\n  b = 1", 2},
        {"pascal program end without its dot, then statements", 1,
         "begin\n  repeat\n    a := a - 1;\n  until a = 0;\nend\n  b := 1;\nend.", 5},
        {"pascal end that closes no begin", 1, "a := 1;\nend;\nb := 2;", 2},
        {"pascal comment that never ends", 1, "begin\n  a := 1; { note\n  if a > 0 then\n  else b := 1;\nend.", 2},
        {"pascal comment (* that never ends", 1, "begin\n  a := 1;\n(* note\nend.", 3},
        {"pascal until with no condition", 1, "repeat\n  a := a - 1;\nuntil", 3},
        {"foxpro otherwise with a sign against it", 2, "DO CASE\nCASE k = 1\n  a = 1\nOTHERWISE<\n  a = 2\nENDCASE", 4},
        {"pascal else after a while", 1, "while a > 0 do\nbegin\n  a := a - 1;\nend\nelse\n  b := 1;", 5},
        // "«" and "»" are signs (a box shows them as "<" and ">"), no letters of a name.
        {"foxpro otherwise with « against it", 2, "DO CASE\nCASE k = 1\n  a = 1\nOTHERWISE\xAB\n  a = 2\nENDCASE", 4},
        {"java else with » against it", 4, "if (a > 0) {\n  b = 1;\n}\nelse\xBB\n  b = 2;\nc = 3;", 4},
        {"php else with « against it", 5, "<?php\nif ($a > 0) {\n  $b = 1;\n}\nelse\xAB\n  $b = 2;\n$c = 3;", 5},
    };
    for (const StopRow& row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome r = convert(row.lang, row.text);
        EXPECT_NE(r.last.find("|Error on line: " + std::to_string(row.line) + " "), std::string::npos) << r.last;
    }
}

// Blocks nested far deeper than a chart holds end with a message that names a
// line, in every language; the readers hold no call per block.
TEST(MalformedText, TwentyThousandNestedBlocksEndWithAMessage) {
    const int n = 20000;
    const std::vector<std::pair<int, std::string>> texts = {
        {1, "begin\n" + repeated("while a do begin\n", n) + "x := 1;\n" + repeated("end;\n", n) + "end.\n"},
        {1, repeated("begin\n", n) + "x := 1;\n" + repeated("end;\n", n)},
        {2, repeated("DO WHILE a\n", n) + "x = 1\n" + repeated("ENDDO\n", n)},
        {3, repeated("If a Then\n", n) + "x = 1\n" + repeated("End If\n", n)},
        {4, repeated("{\n", n) + "x = 1;\n" + repeated("}\n", n)},
        {4, repeated("while (a) {\n", n) + "x = 1;\n" + repeated("}\n", n)},
        {5, "<?php\n" + repeated("if ($a) {\n", n) + "$x = 1;\n" + repeated("}\n", n)},
        {5, "<?php\n" + repeated("if ($a):\n", n) + "$x = 1;\n" + repeated("endif;\n", n)},
    };
    for (const auto& [lang, text] : texts) {
        SCOPED_TRACE(std::to_string(lang) + ": " + text.substr(0, 20));
        const Outcome r = convert(lang, text);
        EXPECT_NE(r.last.find("|Error on line: "), std::string::npos) << r.last;
    }
}

struct TwinRow {
    const char* what;
    int lang;
    std::string text, plain;
};

// Forms each language's users write convert to the chart of their plain twin.
TEST(MalformedText, ValidFormsConvertAsTheirPlainTwin) {
    const std::vector<TwinRow> rows = {
        {"vb line numbers", 3, "10 For i = 1 To 3\n20   a = a + i\n30 Next i\n40 b = 1",
         "For i = 1 To 3\n  a = a + i\nNext i\nb = 1"},
        {"vb numeric labels with a colon", 3, "100: If a > 0 Then\n110:   b = 1\n120: End If\n",
         "If a > 0 Then\n  b = 1\nEnd If\n"},
        {"pascal block inside the program's block", 1, "begin\n  begin\n    a := 1;\n  end;\n  b := 2;\nend.",
         "begin\n  a := 1;\n  b := 2;\nend."},
        {"pascal program end without its dot", 1, "begin\n  repeat\n    a := a - 1;\n  until a = 0\nend",
         "begin\n  repeat\n    a := a - 1;\n  until a = 0\nend."},
        {"pascal keywords against their parentheses", 1,
         "if(a > 0) then b := 1;\nwhile(a > 0) do a := a - 1;\nrepeat\n  a := a + 1;\nuntil(a > 3);\ncase(a) of\n  1: b := 2;\n  2: b := 3;\nend;",
         "if (a > 0) then b := 1;\nwhile (a > 0) do a := a - 1;\nrepeat\n  a := a + 1;\nuntil (a > 3);\ncase (a) of\n  1: b := 2;\n  2: b := 3;\nend;"},
        {"foxpro keywords with a sign against them", 2, "DO CASE\nCASE(k = 1)\n  a = 1\nCASE(k = 2)\n  a = 2\nENDCASE",
         "DO CASE\nCASE (k = 1)\n  a = 1\nCASE (k = 2)\n  a = 2\nENDCASE"},
        {"vb EndIf", 3, "If a > 0 Then\n  b = 1\nElse\n  b = 2\nEndIf\nc = 3", "If a > 0 Then\n  b = 1\nElse\n  b = 2\nEnd If\nc = 3"},
    };
    for (const TwinRow& row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome r = convert(row.lang, row.text), plain = convert(row.lang, row.plain);
        EXPECT_EQ(plain.last, "Trazalin|Conversion Completed");
        EXPECT_EQ(r.last, plain.last);
        EXPECT_EQ(r.chart, plain.chart);
    }
}

// A letter beyond ASCII after a keyword's letters makes a name of them: the
// lines are statements, one box.
TEST(MalformedText, KeywordLettersBeforeALetterBeyondAsciiAreAName) {
    for (const auto& [lang, text] : std::vector<std::pair<int, std::string>>{
             {2, "CASEñ = 1\nIFño = 2\nDO WHILEñ"}, {3, "Caseñ = 1\nIfño = 2\nLoopñ"}, {4, "ifñ(a);\nelseñ = 2;"}}) {
        SCOPED_TRACE(text);
        const Outcome r = convert(lang, text);
        EXPECT_EQ(r.last, "Trazalin|Conversion Completed");
        EXPECT_EQ(r.elements.size(), 2u);
    }
}

// "»" against Case is a sign, not a letter of a name: the line is a label,
// its value the "> 2" the box keeps (the editor's short form of "Case Is > 2").
TEST(MalformedText, CaseWithAGuillemetAgainstItIsALabel) {
    const Outcome r = convert(3, "Select Case k\nCase\xBB 2\n  a = 1\nCase Else\n  a = 2\nEnd Select");
    EXPECT_EQ(r.last, "Trazalin|Conversion Completed");
    ASSERT_TRUE(r.elements.count("21"));
    EXPECT_EQ(r.elements.at("21").kind, 8);
    EXPECT_EQ(r.elements.at("21").text, "> 2");
    // The caption too is the short form's, as the record keeps it.
    const Outcome twin = convert(3, "Select Case k\nCase > 2\n  a = 1\nCase Else\n  a = 2\nEnd Select");
    ASSERT_TRUE(twin.elements.count("21"));
    EXPECT_EQ(r.elements.at("21").caption, twin.elements.at("21").caption);
    EXPECT_EQ(r.elements.size(), 6u);
}

// A comment that goes on over lines after "} else {" stays comment: its tail
// is no code of the else side.
TEST(MalformedText, PhpCommentAfterElseBraceOverLines) {
    const Outcome r = convert(5, "<?php\nif ($a > 0) {\n  $b = 1;\n} else { /* a comment\n  that ends here */\n  $b = 2;\n}\n$c = 3;");
    EXPECT_EQ(r.last, "Trazalin|Conversion Completed");
    ASSERT_TRUE(r.elements.count("321"));
    EXPECT_EQ(r.elements.at("321").text, "/* A COMMENT\r\nTHAT ENDS HERE */\r\n$B = 2;");
    EXPECT_EQ(r.elements.at("4").text, "$C = 3;");
}

// A Pascal option's caption is its label, with no blank before the colon kept.
TEST(MalformedText, PascalOptionCaptionIsItsLabel) {
    const Outcome r = convert(1, "case n of\n  1: a := 1;\n  2 : a := 2;\nend;");
    EXPECT_EQ(r.last, "Trazalin|Conversion Completed");
    ASSERT_TRUE(r.elements.count("21") && r.elements.count("22"));
    EXPECT_EQ(r.elements.at("21").caption, "1");
    EXPECT_EQ(r.elements.at("22").caption, "2");
}

}  // namespace
}  // namespace tz::test
