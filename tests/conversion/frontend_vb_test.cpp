// The Visual Basic front end: texts as people write them, and the plain lines
// (with the editor line each comes from) that the line classifier is given.
#include <gtest/gtest.h>

#include <sstream>

#include "conversion/FrontEnd.h"

namespace tz::test {
namespace {

using conv::PlainForm;

// Splits the text at each '\n' with std::getline, so each string's index plus one is its editor
// line. For example, "x = 1\n\nIf" gives "x = 1", "" and "If", keeping the blank line that the
// expected numbers count. A final '\n' adds no empty line after it, an empty text gives no lines,
// and a '\r' before a '\n' stays in the line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    // The loop ends when getline has nothing more to read; a last line without a '\n' is still
    // taken.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// "n|text" for every plain line, and "stop n|message" for a stop.
std::vector<std::string> Plain(const std::string& text) {
    // Converts all the lines in one call; the result carries the plain lines, each with the editor
    // line it came from, plus a stop line and message that this helper reads as a stop only when
    // the line is nonzero.
    const PlainForm p = conv::PlainFormVisualBasic(Lines(text));
    std::vector<std::string> out;
    // sourceLine is the editor line the plain line comes from, so one typed line split at ':'
    // repeats its number, as in "2|If a > 0 Then", "2|b = 2", "2|End If". A line continued with "
    // _" carries the number of its first line.
    for (const auto& l : p.lines) out.push_back(std::to_string(l.sourceLine) + "|" + l.text);
    // A nonzero stopLine adds one last entry after the plain lines made before the stop. So a row
    // expecting a stop lists, for example, "1|x = 1" and then "stop 2|Add Then at the end of the
    // If". With stopLine zero the message is not read at all.
    if (p.stopLine) out.push_back("stop " + std::to_string(p.stopLine) + "|" + p.stopMessage);
    return out;
}

// One case of the table: name describes the case and is shown in the trace, text is the whole
// source with '\n' between its lines, and plain is what Plain must return for it, stop entry
// included.
struct Row {
    const char* name;
    const char* text;
    std::vector<std::string> plain;
};

// The expected lines show keywords rewritten as well as split: a Loop While condition comes back
// as Loop Until Not (...), and a one-line If gains an End If of its own on the same source line.
TEST(FrontEndVisualBasic, PutsEachFormInPlainLines) {
    // Adjacent string literals in a row's text join into one text, so one row's source may run
    // over several lines of this file.
    const Row rows[] = {
        {"statements divided by \":\" one a line; a one-line If after \":\" takes the rest; \":=\" divides nothing",
         "For c = 1 To 4: s = s + c: Next c ' sum\nx = 1: If a > 0 Then b = 2: c = 3\nMsgBox Prompt:=\"a: b\": y = 2\n"
         "Do: k = k + 1: Loop Until k > 5\nStart:",
         {"1|For c = 1 To 4", "1|s = s + c", "1|Next c ' sum", "2|x = 1", "2|If a > 0 Then", "2|b = 2", "2|c = 3",
          "2|End If", "3|MsgBox Prompt:=\"a: b\"", "3|y = 2", "4|Do", "4|k = k + 1", "4|Loop Until k > 5",
          "5|Start:"}},
        {"Next j, i closes the inner loop, then the outer",
         "For i = 1 To 3\n  For j = 1 To 2\n    s = s + j\nNext j, i ' both",
         {"1|For i = 1 To 3", "2|For j = 1 To 2", "3|s = s + j", "4|Next j", "4|Next i ' both"}},
        {"plain lines pass as typed, blank lines counted",
         "x = 1\n\nIf x > 0 Then\n  y = 2\nEnd If",
         {"1|x = 1", "3|If x > 0 Then", "4|y = 2", "5|End If"}},
        {"Loop While repeats until the negated condition",
         "Do\n  k = k + 1\nLoop While k <= 10",
         {"1|Do", "2|k = k + 1", "3|Loop Until Not (k <= 10)"}},
        {"Loop While Not takes the Not off; Loop Until stays",
         "Do\nx = 1\nLoop While Not (a Or b)\nDo\nx = 2\nLoop while not done\nDo\nx = 3\nLoop Until x > 3\n"
         "Do\nrs.MoveNext\nLoop While Not rs.EOF And Not IsEmpty(x)\nDo\nx = 4\nLoop While Not IsEmpty(x)",
         {"1|Do", "2|x = 1", "3|Loop Until a Or b", "4|Do", "5|x = 2", "6|Loop Until done", "7|Do", "8|x = 3",
          "9|Loop Until x > 3", "10|Do", "11|rs.MoveNext", "12|Loop Until Not (Not rs.EOF And Not IsEmpty(x))",
          "13|Do", "14|x = 4", "15|Loop Until IsEmpty(x)"}},
        {"Do Until is a WHILE of the negated condition",
         "Do Until a > 5\n  a = a + 1\nLoop\nDo until Not (b)\nb = f()\nloop",
         {"1|Do While Not (a > 5)", "2|a = a + 1", "3|Loop", "4|Do While b", "5|b = f()", "6|loop"}},
        {"a bare Do ... Loop repeats until Exit Do",
         "Do\n  If x > 3 Then Exit Do\n  x = x + 1\nLoop",
         {"1|Do", "2|If x > 3 Then", "2|Exit Do", "2|End If", "3|x = x + 1", "4|Loop Until False"}},
        {"a one-line If, with Else and several statements",
         "If a > 0 Then x = 1\nIf a > 0 Then x = 1: y = 2 Else z = 3 ' note\nw = 4",
         {"1|If a > 0 Then", "1|x = 1", "1|End If", "2|If a > 0 Then ' note", "2|x = 1", "2|y = 2", "2|Else",
          "2|z = 3", "2|End If", "3|w = 4"}},
        {"a one-line If inside a one-line If",
         "If a Then If b Then x = 1 Else x = 2",
         {"1|If a Then", "1|If b Then", "1|x = 1", "1|Else", "1|x = 2", "1|End If", "1|End If"}},
        {"Then inside a string or a name is no keyword",
         "If s = \"Then\" Then\n  x = 1\nEnd If\nIf IsThenable Then y = 2",
         {"1|If s = \"Then\" Then", "2|x = 1", "3|End If", "4|If IsThenable Then", "4|y = 2", "4|End If"}},
        {"continuation lines are one line, numbered by the first",
         "If a > 0 And _\n   b > 0 Then\n  x = 1 + _\n      2\nEnd If",
         {"1|If a > 0 And b > 0 Then", "3|x = 1 + 2", "5|End If"}},
        {"an ElseIf chain is IFs nested in Else sides, closed together",
         "If a = 1 Then\n  x = 1\nElseIf a = 2 Then\n  x = 2\nElseIf a = 3 Then\n  x = 3\nElse\n  x = 4\nEnd If",
         {"1|If a = 1 Then", "2|x = 1", "3|Else", "3|If a = 2 Then", "4|x = 2", "5|Else", "5|If a = 3 Then", "6|x = 3",
          "7|Else", "8|x = 4", "9|End If", "9|End If", "9|End If"}},
        {"statements after Else on its line, and Else If as an If inside the Else",
         "If a Then\nx = 1\nElse x = 2\nEnd If\nIf b Then\nx = 3\nElse If c Then\nx = 4\nEnd If\nEnd If",
         {"1|If a Then", "2|x = 1", "3|Else", "3|x = 2", "4|End If", "5|If b Then", "6|x = 3", "7|Else",
          "7|If c Then", "8|x = 4", "9|End If", "10|End If"}},
        {"a Case with statements on its line, an empty Case kept as an option",
         "Select Case k\n  Case 1: x = 1\n  Case 2\n  Case Else\n    x = 3\nEnd Select",
         {"1|Select Case k", "2|Case 1", "2|x = 1", "3|Case 2", "3|'", "4|Case Else", "5|x = 3", "6|End Select"}},
        {"a Case whose first statement is a structure is not empty",
         "Select Case k\nCase 1\nIf a Then\nx = 1\nEnd If\nCase 2\nDo\nx = 2\nLoop Until x\nEnd Select",
         {"1|Select Case k", "2|Case 1", "3|If a Then", "4|x = 1", "5|End If", "6|Case 2", "7|Do", "8|x = 2",
          "9|Loop Until x", "10|End Select"}},
        {"an empty Case Else at the end, a Case with only a comment is not empty",
         "Select Case k\nCase 1\n' nothing yet\nCase Else\nEnd Select",
         {"1|Select Case k", "2|Case 1", "3|' nothing yet", "4|Case Else", "4|'", "5|End Select"}},
        {"tabs and runs of blanks between keywords are one blank",
         "If\ta > 0\tThen\n\tx = 1\nEnd\tIf\nDo\n  x = x - 1\nLoop  While\tx > 0",
         {"1|If a > 0 Then", "2|x = 1", "3|End If", "4|Do", "5|x = x - 1", "6|Loop Until Not (x > 0)"}},
        {"comment lines and REM lines stay as typed",
         "' head\nREM If x Then\nx = 1 ' one",
         {"1|' head", "2|REM If x Then", "3|x = 1 ' one"}},
        {"a structure in a one-line If stops at its line",
         "x = 1\nIf a Then For i = 1 To 3: s = s + i: Next",
         {"1|x = 1", "2|If a Then",
          "stop 2|Write this If on lines of its own, ending with End If: a one-line If holds only simple statements"}},
        {"an If without Then stops at its line", "x = 1\nIf x > 5\ny = 1\nEnd If",
         {"1|x = 1", "stop 2|Add Then at the end of the If"}},
        {"a condition on both ends of a Do stops at the Loop",
         "Do While a\nx = 1\nLoop Until b",
         {"1|Do While a", "2|x = 1",
          "stop 3|A Do with While or Until on its line ends with a Loop alone: write the condition on the Do or on the "
          "Loop, not on both"}},
        {"what the program writes itself stays as it is",
         "Do while a < 10\nDo  \nselect case k\ncase 1\nb = 1\n' case branch end\nEnd select \nLoop Until b = 1\nloop",
         {"1|Do while a < 10", "2|Do", "3|select case k", "4|case 1", "5|b = 1", "6|' case branch end",
          "7|End select", "8|Loop Until b = 1", "9|loop"}},
    };
    for (const Row& r : rows) {
        // SCOPED_TRACE names the row in any failure reported below, since the rows themselves
        // carry no number.
        SCOPED_TRACE(r.name);
        // Comparing whole vectors reports missing, extra and reordered lines in one message.
        // EXPECT_EQ rather than ASSERT_EQ lets the later rows still run after a failing one.
        EXPECT_EQ(Plain(r.text), r.plain);
    }
}

}  // namespace
}  // namespace tz::test
