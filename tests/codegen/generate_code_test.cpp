// The generated code of small charts in the five languages, line by line.
#include <gtest/gtest.h>

#include "codegen/CodegenFixture.h"

using namespace tz;
using test::ChartRow;
using K = test::ChartBuilder;
using Lines = std::vector<std::string>;

namespace {

// Returns the lines every program starts with for a language. Only Delphi, FoxPro and Visual Basic
// are named, so Java, PHP and any other value all get the Java class header; for example,
// header(Php) gives the two Java lines.
Lines header(int lang) {
    switch (lang) {
        case Delphi: return {"Program Program1;", "Begin"};
        case FoxPro: return {"Function(Program1)"};
        case VisualBasic: return {"Sub Program1()"};
        default: return {"Class Program1{", "      public static void main (String args[]) {"};
    }
}

// PHP writes Java's texts but for two blanks after the slashes of its FOR and CASE ends.
Lines phpFromJava(Lines lines) {
    // Only lines equal to these two exact strings change. Other Java lines, such as " }  // end if
    // " with its trailing blank, pass to PHP unchanged; for example, " } // end for" becomes " }
    // //  end for".
    for (std::string& l : lines) {
        if (l == " } // end for") l = " } //  end for";
        if (l == " } // end switch") l = " } //  end switch";
    }
    return lines;
}

// One chart and its expected code bodies without the header lines. The PHP body is not stored but
// derived from java by phpFromJava, and name becomes the instance name of the test, so it must
// stay a valid test-name identifier.
struct Scenario {
    const char* name;
    std::vector<ChartRow> chart;
    Lines delphi, fox, vb, java;
};

// The static vector is built on the first call and shared by the instantiation's range, its name
// generator and every test body. The reference keeps each Scenario's Lines at one address, which
// the body pointers rely on.
const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"StartOnly", {}, {}, {}, {}, {}},
        {"SequenceLoopAndEnd",
         {{"2", K::Process, "a = 1\r\nb = 2"}, {"3", K::While, "i < 10", true}, {"31", K::Process, "i = i + 1"},
          {"4", K::End}},
         {"a = 1;", "b = 2;", "While i < 10 Do ", "Begin", "i = i + 1;", "End;", "End.  { end program }"},
         {"a = 1", "b = 2", "Do while i < 10", "i = i + 1", "Enddo", "Return nil"},
         {"a = 1", "b = 2", "Do while i < 10", "i = i + 1", "loop", "End"},
         {"a = 1;", "b = 2;", "While (i < 10) {", "i = i + 1;", " }; // end while ", "       }", "    }"}},
        {"IfWithBothSides",
         {{"2", K::If, "x > 0", true}, {"211", K::Process, "p"}, {"221", K::Process, "q"}, {"3", K::Process, "r"}},
         {"If x > 0 then", "Begin", "p;", "   end", "Else", "   Begin", "q;", "End;", "r;"},
         {"If x > 0", "p", "Else", "q", "Endif", "r"},
         {"If x > 0 then", "p", "Else", "q", "End If", "r"},
         {"If (x > 0) {", "p;", "  }", "Else {", "q;", " }  // end if", "r;"}},
        {"TrueSideEndsInLoop",
         {{"2", K::If, "x > 0", true}, {"211", K::While, "y < 5", true}, {"2111", K::Process, "y = y + 1"},
          {"221", K::Process, "z = 0"}},
         {"If x > 0 then", "Begin", "While y < 5 Do ", "Begin", "y = y + 1;", "End;", "   end", "Else", "   Begin",
          "z = 0;", "End;"},
         {"If x > 0", "Do while y < 5", "y = y + 1", "Enddo", "Else", "z = 0", "Endif"},
         {"If x > 0 then", "Do while y < 5", "y = y + 1", "loop", "Else", "z = 0", "End If"},
         {"If (x > 0) {", "While (y < 5) {", "y = y + 1;", " }; // end while ", " }", "Else { ", "z = 0;",
          " }  // end if "}},
        {"OpenStructuresLeftByTheWalk",
         {{"2", K::While, "go"}, {"21", K::Process, "a"}, {"3", K::If, "x"}, {"311", K::Process, "b"},
          {"4", K::Process, "c"}},
         {"While go Do ", "Begin", "a;", "???", "If x then", "Begin", "b;", "???", "c;"},
         {"Do while go", "a", "???", "If x", "b", "???", "c"},
         {"Do while go", "a", "???", "If x then", "b", "???", "c"},
         {"While (go) {", "a;", "???", "If ( x ) {", "b;", "???", "c;"}},
        {"ClosedCaseThenElement",
         {{"2", K::Case, "k", true}, {"21", K::Option, "1", true}, {"211", K::Process, "x"},
          {"22", K::Option, "2", true}, {"221", K::Process, "y"}, {"3", K::Process, "z"}},
         {"Case k Of", "1 :", "Begin", "x;", "End;", "2 :", "Begin", "y;", "End;", "End; ", "z;"},
         {"Do case k", "case 1", "x", " // case branch end", "case 2", "y", " // case branch end", "EndCase ", "z"},
         {"select case k", "case 1", "x", " ' case branch end", "case 2", "y", " ' case branch end", "End select ",
          "z"},
         {"Switch (k) {", "case 1 :", "x;", "break;", "case 2 :", "y;", "break;", " } // end switch", "z;"}},
        {"CaseInsideForEndsTheChart",
         {{"2", K::For, "i = 1 to 3", true}, {"21", K::Case, "k", true}, {"211", K::Option, "1", true},
          {"2111", K::Process, "a"}, {"212", K::Option, "2", true}, {"2121", K::Process, "b"}},
         {"For i = 1 to 3 do", "Begin", "Case k Of", "1 :", "Begin", "a;", "End;", "2 :", "Begin", "b;", "End;",
          "End; ", "End; "},
         {"For i = 1 to 3", "Do case k", "case 1", "a", " // case branch end", "case 2", "b", " // case branch end",
          "EndCase ", "Next "},
         {"For i = 1 to 3", "Select case k", "case 1", "a", " ' case branch end", "case 2", "b",
          " ' case branch end", "End select ", "Next ' Entrar variable aqu\xED"},
         {"For (i = 1 to 3) {", "Switch (k) {", "case 1 :", "a;", "break;", "case 2 :", "b;", "break;",
          " } // end switch", " } // end for"}},
        {"RepeatForAndIfAfterAscents",
         {{"2", K::Repeat, "n = 0", true}, {"21", K::Process, "n = n - 1"}, {"3", K::For, "j", true},
          {"31", K::Process, "s"}, {"4", K::If, "t", true}, {"411", K::For, "k", true}, {"4111", K::Process, "u"}},
         {"Repeat ", "Begin", "n = n - 1;", "Until n = 0", "For j do", "Begin", "s;", "End; ", "If t then", "Begin",
          "For k do ", "Begin ", "u;", "End; ", "End;"},
         {"Do While .T.  ", "n = n - 1", "If n = 0", "Exit do", "Endif", "Enddo", "For j", "s", "Next ", "If t",
          "For k", "u", "Next ", "Endif"},
         {"Do  ", "n = n - 1", "Loop Until n = 0", "For j", "s", "Next ' input var here", "If t then", "For k", "u",
          "Next ' Entrar variable aqu\xED", "End If"},
         {"Do { ", "n = n - 1;", "} while not ( n = 0 ) ; // end repeat ", "For ( j ) {", "s;", " } // end for",
          "If ( t ) {", "For (k) {", "u;", " } // end for", " }  // end if "}},
        // An else side behind an empty true side still comes after an ELSE,
        // whatever its first element is.
        {"ElseSideBehindEmptyTrueSide",
         {{"2", K::If, "x"}, {"221", K::Process, "e = 1"}},
         {"If x then", "Begin", "   end", "Else", "   Begin", "e = 1;"},
         {"If x", "Else", "e = 1"},
         {"If x then", "Else", "e = 1"},
         {"If (x) {", "  }", "Else {", "e = 1;"}},
        {"OpenCaseLastOptionEndsTheChart",
         {{"2", K::Case, "k"}, {"21", K::Option, "1"}, {"211", K::Process, "a"}, {"22", K::Option, "2"},
          {"221", K::Process, "b"}},
         {"Case k Of", "1 :", "Begin", "a;", "???", "2 :", "Begin", "b;", "End;"},
         {"Do case k", "case 1", "a", "???", "case 2", "b", " // case branch end"},
         {"select case k", "case 1", "a", "???", "case 2", "b", " ' case branch end"},
         {"Switch (k) {", "case 1 :", "a;", "???", "case 2 :", "b;", "break;"}},
        {"ClosedIfInsideOpenLoopEndsTheChart",
         {{"2", K::While, "w"}, {"21", K::If, "f", true}, {"2111", K::Process, "g"}},
         {"While w Do ", "Begin", "If f then", "Begin", "g;", "End;"},
         {"Do while w", "If f", "g", "Endif"},
         {"Do while w", "If f then", "g", "End If"},
         {"While (w) {", "If (f) {", "g;", " }  // end if "}},
        // An IF with an else side gets its END IF even while open; a closed
        // REPEAT ending the chart gets its UNTIL.
        {"OpenIfWithElseSideThenTrailingRepeat",
         {{"2", K::If, "x"}, {"211", K::Process, "a"}, {"221", K::Process, "b"}, {"3", K::Repeat, "n > 0", true},
          {"31", K::Process, "c"}},
         {"If x then", "Begin", "a;", "   end", "Else", "   Begin", "b;", "End;", "Repeat ", "Begin", "c;",
          "Until n > 0"},
         {"If x", "a", "Else", "b", "Endif", "Do While .T.  ", "c", "If n > 0", "Exit do", "Endif", "Enddo"},
         {"If x then", "a", "Else", "b", "End If", "Do  ", "c", "Loop Until n > 0"},
         {"If (x) {", "a;", "  }", "Else {", "b;", " }  // end if", "Do { ", "c;",
          "} while not ( n > 0 ) ; // end repeat "}},
        {"EmptyLoopFollowedOnItsLevel",
         {{"2", K::While, "w", true}, {"3", K::Process, "a"}},
         {"While w Do ", "Begin", "a;"},
         {"Do while w", "a"},
         {"Do while w", "a"},
         {"While (w) {", "a;"}},
    };
    return all;
}

// The parameter is an index into scenarios(), not a Scenario, so the table is built only once.
class GenerateCodeTable : public ::testing::TestWithParam<size_t> {};

TEST_P(GenerateCodeTable, WritesTheExpectedLinesInEveryLanguage) {
    const Scenario& s = scenarios()[GetParam()];
    // Each scenario gets a fresh fixture, so no chart from an earlier instance is left in the work
    // files.
    test::CodegenFixture f;
    f.build(s.chart);
    // The array is indexed by lang - 1 below, so its order must be delphi, fox, vb, java, php,
    // with Delphi at 1 and Php at 5 in consecutive order; the fifth entry is filled once php
    // exists.
    const Lines* body[5] = {&s.delphi, &s.fox, &s.vb, &s.java, nullptr};
    // body[4] points at this local, so it must live until the loop ends.
    const Lines php = phpFromJava(s.java);
    body[4] = &php;
    // All five languages run on the same built chart. Each expectation holds only because a
    // generation replaces the listed code instead of appending to the previous language's lines.
    for (int lang = Delphi; lang <= Php; ++lang) {
        Lines expected = header(lang);
        // The expected output is the header followed by the scenario's body. For StartOnly with
        // Delphi, this gives just "Program Program1;" and "Begin".
        expected.insert(expected.end(), body[lang - 1]->begin(), body[lang - 1]->end());
        // The message carries the scenario name and the language number, so a failure says which
        // of the five runs differed.
        EXPECT_EQ(f.generate(lang), expected) << s.name << ", language " << lang;
    }
}

// There is one instance per scenario, from 0 to size - 1. The lambda gives each instance its
// scenario's name, so a failure reads as, for example,
// Charts/GenerateCodeTable.WritesTheExpectedLinesInEveryLanguage/IfWithBothSides.
INSTANTIATE_TEST_SUITE_P(Charts, GenerateCodeTable, ::testing::Range<size_t>(0, scenarios().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return scenarios()[i.param].name; });

}  // namespace
