// The Java and PHP front end: texts as people write them, and the plain lines
// (with the editor line each comes from) that the line classifiers are given.
#include <gtest/gtest.h>

#include <sstream>

#include "conversion/FrontEnd.h"

namespace tz::test {
namespace {

using conv::PlainForm;

// Lines splits a text on '\n' into one string per editor line. std::getline drops each newline and
// gives no empty element after a final newline, so "a\nb\n" yields {"a", "b"}, and an empty text
// yields no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// "n|text" for every plain line, and "stop n|message" for a stop.
std::vector<std::string> Plain(bool php, const std::string& text) {
    const PlainForm p = php ? conv::PlainFormPhp(Lines(text)) : conv::PlainFormJava(Lines(text));
    std::vector<std::string> out;
    for (const auto& l : p.lines) out.push_back(std::to_string(l.sourceLine) + "|" + l.text);
    // A stopLine of zero means the front end ran to the end. Otherwise the stop comes after the
    // lines made before it, so one row checks both the output so far and the stop, as in "5|x =
    // 3;" followed by "stop 6|...".
    if (p.stopLine) out.push_back("stop " + std::to_string(p.stopLine) + "|" + p.stopMessage);
    return out;
}

// One named case: the text as written, with '\n' between editor lines, and the exact output of
// Plain expected for it, stop included.
struct Row {
    const char* name;
    const char* text;
    std::vector<std::string> plain;
};

// SCOPED_TRACE puts the row's name on any failing EXPECT_EQ, so a failure among many rows shows
// its case. EXPECT, unlike ASSERT, lets the later rows still run after one fails.
void Check(bool php, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Plain(php, r.text), r.plain);
    }
}

// Forms both languages write alike.
const std::vector<Row> kBoth = {
    {"Allman and K&R braces give the same lines",
     "if (a > 0)\n{\n  x = 1;\n}\nelse\n{\n  x = 2;\n}\nif (b) {\n  y = 1;\n} else {\n  y = 2;\n}",
     {"1|if (a > 0) {", "3|x = 1;", "4|}", "5|else {", "7|x = 2;", "8|}", "9|if (b) {", "10|y = 1;", "11|}",
      "11|else {", "12|y = 2;", "13|}"}},
    {"blocks on one line, a tab before a brace on its own line",
     "while (i < n) { i++; }\nif (a) { x = 1; } else { x = 2; }\nif (a > 0)\n\t{\n\tz = 0;\n\t}",
     {"1|while (i < n) {", "1|i++;", "1|}", "2|if (a) {", "2|x = 1;", "2|}", "2|else {", "2|x = 2;", "2|}",
      "3|if (a > 0) {", "5|z = 0;", "6|}"}},
    {"an empty body, a body on the header's line and one below it",
     "while (x-- > 0) {}\nwhile (x-- > 0);\nif (a) x = 1;\nelse\n  x = 2;\nfor (i = 0; i < 3; i++)\n  s += i;",
     {"1|while (x-- > 0) {", "1|}", "2|while (x-- > 0) {", "2|}", "3|if (a) {", "3|x = 1;", "3|}", "4|else {",
      "5|x = 2;", "5|}", "6|for (i = 0; i < 3; i++) {", "7|s += i;", "7|}"}},
    {"do ... while (c) repeats until the condition does not hold",
     "do {\n  k++;\n} while (k <= 10);\ndo x++; while (x < 3);\ndo\n{\n  y--;\n}\nwhile (!(y > 0));",
     {"1|do {", "2|k++;", "3|} while not (!(k <= 10));", "4|do {", "4|x++;", "4|} while not (!(x < 3));", "5|do {",
      "7|y--;", "9|} while not (y > 0);"}},
    {"the program's own do-loop keeps its condition; a negated name loses its !",
     "Do { \nx = 1;\n} while not ( x > 3 ) ; // end repeat \ndo { y = 1; } while (!done);",
     {"1|do {", "2|x = 1;", "3|} while not ( x > 3 ); // end repeat", "4|do {", "4|y = 1;", "4|} while not (done);"}},
    {"a negated call loses its !; a negation of part of the condition is no negation of all of it",
     "do { y = 1; } while (!it.hasNext());\ndo { y = 2; } while (!a && b);",
     {"1|do {", "1|y = 1;", "1|} while not (it.hasNext());", "2|do {", "2|y = 2;", "2|} while not (!(!a && b));"}},
    {"an else-if chain is IFs nested in else sides",
     "if (a == 1) {\n  x = 1;\n} else if (a == 2) {\n  x = 2;\n} else {\n  x = 3;\n}",
     {"1|if (a == 1) {", "2|x = 1;", "3|}", "3|else {", "3|if (a == 2) {", "4|x = 2;", "5|}", "5|else {", "6|x = 3;",
      "7|}", "7|}"}},
    {"stacked labels are one option; a label with nothing to do keeps its option",
     "switch (k) {\n  case 1:\n  case 2:\n    x = 1;\n    break;\n  case 3: x = 3; break;\n  case 4:\n    break;\n"
     "  case 5:\n  default:\n    x = 0; break;\n  case 9:\n}",
     {"1|switch (k) {", "2|case 1, 2:", "4|x = 1;", "5|break;", "6|case 3:", "6|x = 3;", "6|break;", "7|case 4:",
      "8|break;", "9|default:", "11|x = 0;", "11|break;", "12|case 9:", "12|//", "13|}"}},
    {"an option that runs on into the next stops at the next label; one that leaves the switch, or the last, does not",
     "switch (k) {\n  case 1: return 1;\n  case 2: throw e;\n  case 3:\n    x = 3;\n  case 4:\n    x = 4;\n}",
     {"1|switch (k) {", "2|case 1:", "2|return 1;", "3|case 2:", "3|throw e;", "4|case 3:", "5|x = 3;",
      "stop 6|The case above runs on into this one: end it with break;"}},
    {"a first statement that begins like a label goes onto its label's line, so the label names the option",
     "switch (k) {\n  case 1: // one\n    caseNo = 1;\n    break;\n  default:\n    defaultValue = 2;\n}",
     {"1|switch (k) {", "2|case 1: caseNo = 1;", "4|break;", "5|default: defaultValue = 2;", "7|}"}},
    {"comments after braces stand neither between a label and such a statement nor out of their place below it",
     "switch (k) {\n  case 1:\n  { // one\n    caseNo = 1;\n    break; }\n  default: {\n    defaultValue = 2;\n"
     "    { // t\n      c = 1; d = 2;\n    }\n  }\n}",
     {"1|switch (k) {", "2|case 1: caseNo = 1;", "5|break;", "6|default: defaultValue = 2;", "9|c = 1;", "9|d = 2;",
      "12|}"}},
    {"keywords are whole words outside strings and comments",
     "iffy = 1;\ns = \"if (x) {\";\ndouble[] d = {1.5, 2};\ndone = true; // while (x) {\nwhileCount++;",
     {"1|iffy = 1;", "2|s = \"if (x) {\";", "3|double[] d = {1.5, 2};", "4|done = true; // while (x) {",
      "5|whileCount++;"}},
    {"comments stay where they are: lines as lines, after code on the code's line, none after a block's brace",
     "// head\nif (a) { // pos\n  /* two\n     lines */\n  x = 1; /* starts\n  ends */\n} // end if\ny = 2;",
     {"1|// head", "2|if (a) {", "3|/* two", "4|lines */", "5|x = 1; /* starts", "6|ends */",
      "7|} // end if", "8|y = 2;"}},
    {"a condition over two lines is one line",
     "if (a > 0 &&\n    b > 0) {\n  x = 1;\n}",
     {"1|if (a > 0 && b > 0) {", "3|x = 1;", "4|}"}},
    {"a statement goes on over the next line when that begins with a comparison",
     "c = a\n    > b;\nd = a\n    <= b;\nx = 1;",
     {"1|c = a > b;", "3|d = a <= b;", "5|x = 1;"}},
    {"a do block without its while stops there",
     "do {\n  x++;\n}\ny = 1;",
     {"1|do {", "2|x++;", "stop 3|End this do block with while (condition);"}},
    {"a header without parentheses stops at its line",
     "x = 1;\nwhile x > 0\ny = 1;",
     {"1|x = 1;", "stop 2|Write the condition of this while in parentheses"}},
};

// Java gets the shared rows, then one of its own showing that forEach, which is a keyword in PHP,
// stays an ordinary name here.
TEST(FrontEndJavaPhp, JavaPutsEachFormInPlainLines) {
    Check(false, kBoth);
    // foreach is PHP's alone: in Java it is a name.
    Check(false, {{"forEach is a name", "forEach = 0;\nwhile (forEach < 3) {\n  forEach++;\n}",
                   {"1|forEach = 0;", "2|while (forEach < 3) {", "3|forEach++;", "4|}"}}});
}
// PHP gets the shared rows, then forms only PHP has. elseif becomes an else holding an if, and the
// ":" syntax with endif, endwhile, endforeach and endswitch becomes braces, with foreach written
// as for. # comments are kept, and a heredoc stops the run.
TEST(FrontEndJavaPhp, PhpPutsEachFormInPlainLines) {
    Check(true, kBoth);
    Check(true, {
        {"elseif is an else side holding an IF",
         "if ($a > 0) {\n  $x = 1;\n} elseif ($a < 0) {\n  $x = 2;\n} else {\n  $x = 0;\n}",
         {"1|if ($a > 0) {", "2|$x = 1;", "3|}", "3|else {", "3|if ($a < 0) {", "4|$x = 2;", "5|}", "5|else {",
          "6|$x = 0;", "7|}", "7|}"}},
        {"the alternative syntax with endif, endwhile, endforeach and endswitch",
         "if ($a):\n  $x = 1;\nelseif ($b):\n  $x = 2;\nelse:\n  $x = 3;\nendif;\nwhile ($i < 3):\n  $i++;\nendwhile;\n"
         "foreach ($v as $e):\n  $s += $e;\nendforeach;\nswitch ($k):\n  case 1:\n    $x = 1;\n    break;\nendswitch;",
         {"1|if ($a) {", "2|$x = 1;", "3|}", "3|else {", "3|if ($b) {", "4|$x = 2;", "5|}", "5|else {", "6|$x = 3;",
          "7|}", "7|}", "8|while ($i < 3) {", "9|$i++;", "10|}", "11|for ($v as $e) {", "12|$s += $e;", "13|}",
          "14|switch ($k) {", "15|case 1:", "16|$x = 1;", "17|break;", "18|}"}},
        {"# comments", "# head\n$x = 1; # one", {"1|# head", "2|$x = 1; # one"}},
        {"a heredoc or nowdoc stops at its line, its text never read as code",
         "$a = 1;\nif ($a) {\n  $s = <<<EOT\n  }\n  if (x) {\n  EOT;\n}\n$t = \"<<<\"; $u = <<<'N'\nN;",
         {"1|$a = 1;", "2|if ($a) {", "stop 3|Write the text of this heredoc as a quoted string"}},
        {"<<< in a string or a comment is no heredoc", "$t = \"<<<A\"; // <<<B\n$u = 1;",
         {"1|$t = \"<<<A\"; // <<<B", "2|$u = 1;"}},
        {"an elseif after no if stops at its line", "$x = 1;\nelseif ($a) {\n$x = 2;\n}",
         {"1|$x = 1;", "stop 2|This elseif follows no if: write if (condition) before it"}},
        {"an alternative-syntax block without its end word stops at its header",
         "while ($i < 3):\n  $i++;\n$y = 1;",
         {"1|while ($i < 3) {", "2|$i++;", "3|$y = 1;",
          "stop 1|The block opened with \":\" on this line needs its endwhile; to end it"}},
    });
}

}  // namespace
}  // namespace tz::test
