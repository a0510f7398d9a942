// Visual Basic, Java and PHP as people write them, converted end to end: each
// text gives the chart of the same program written plainly, or stops at the
// line it cannot take, never "Conversion Completed" over a wrong chart.
#include <gtest/gtest.h>

#include <algorithm>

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
        {"elseif", {Php},
         "if ($a > 0) {\n  $x = 1;\n} elseif ($a < 0) {\n  $x = 2;\n} else {\n  $x = 0;\n}\n$y = 1;",
         "if ($a > 0)\n{\n$x = 1;\n}\nelse\n{\nif ($a < 0)\n{\n$x = 2;\n}\nelse\n{\n$x = 0;\n}\n}\n$y = 1;"},
        {"the alternative syntax", {Php},
         "while ($i < 3):\n  $i++;\nendwhile;\nif ($a):\n  $x = 1;\nelse:\n  $x = 2;\nendif;\n$y = 1;",
         "while ($i < 3)\n{\n$i++;\n}\nif ($a)\n{\n$x = 1;\n}\nelse\n{\n$x = 2;\n}\n$y = 1;"},
    };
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
