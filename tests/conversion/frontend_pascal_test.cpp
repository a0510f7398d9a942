// The Pascal front end: the plain lines it hands the classifier, and programs
// written as Pascal users write them, converted to the chart of the same
// program written plainly (one statement a line, begin/end blocks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/FrontEnd.h"
#include "conversion/LanguageFixture.h"

namespace tz::test {
namespace {

using V = std::vector<std::string>;

// The plain lines as "line: text", a statement marked with "=".
V plain(const std::vector<std::string>& raw, conv::PlainForm* form = nullptr) {
    // Runs the Pascal front end on the editor lines. Each plain line is printed as its source
    // line, then "= " for a statement or ": " for anything else (structure word, begin, end,
    // comment, label), then its text. When form is given, the whole PlainForm is copied out so a
    // test can also read stopLine and stopMessage.
    const conv::PlainForm p = conv::PlainFormPascal(raw);
    if (form) *form = p;
    V out;
    for (const conv::PlainLine& l : p.lines)
        out.push_back(std::to_string(l.sourceLine) + (l.statement ? "= " : ": ") + l.text);
    return out;
}

TEST(PascalFrontEnd, PlainLines) {
    struct Case {
        const char* what;
        V raw;
        V want;
    } cases[] = {
        {"end else begin",
         {"if a > 0 then begin", "  x := 1;", "end else begin", "  x := 2;", "end;"},
         {"1: if a > 0 then", "1: begin", "2= x := 1;", "3: else", "3: begin", "4= x := 2;", "5: end;"}},
        {"one-line if and else", {"if c then x := 1 else x := 2;"},
         {"1: if c then", "1: begin", "1= x := 1;", "1: else", "1: begin", "1= x := 2;", "1: end;"}},
        {"a statement on the line after then", {"while i < 3 do", "  if i = 1 then", "    x := i;", "y := 1;"},
         {"1: while i < 3 do", "1: begin", "2: if i = 1 then", "2: begin", "3= x := i;", "3: end;", "3: end;",
          "4= y := 1;"}},
        {"else if chain", {"if a then x := 1", "else if b then x := 2", "else x := 3;"},
         {"1: if a then", "1: begin", "1= x := 1;", "2: else", "2: begin", "2: if b then", "2: begin",
          "2= x := 2;", "3: else", "3: begin", "3= x := 3;", "3: end;", "3: end;"}},
        {"downto and names that begin like keywords", {"for i := 10 downto 1 do repeatCount := i;"},
         {"1: for i := 10 downto 1 do", "1: begin", "1= repeatCount := i;", "1: end;"}},
        {"one-line case labels and else", {"case k of", "  1: x := 1;", "  2, 3: begin x := 2; end;", "else x := 0;", "end;"},
         {"1: case k of", "2: 1:", "2: begin", "2= x := 1;", "2: end;", "3: 2, 3:", "3: begin", "3= x := 2;",
          "3: end;", "4: else", "4: begin", "4= x := 0;", "4: end;", "5: end;"}},
        {"repeat, comments and strings",
         {"repeat  { count }", "  // alone", "  s := 'end; else';", "until (i > 5) or done;"},
         {"1: repeat { count }", "2:   // alone", "3= s := 'end; else';", "4: until (i > 5) or done"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(plain(t.raw), t.want);
    }
}

// Each case gives a text, the editor line where the run must stop, and how many plain lines came
// before the stopped construct.
TEST(PascalFrontEnd, WhatCannotBePutPlainlyStopsAtItsLine) {
    struct Case {
        V raw;
        long line;
        size_t linesBefore;
    } cases[] = {
        {{"x := 1;", "if a > 0", "  x := 2;"}, 2, 1},                   // no THEN
        {{"x := 1;", "if a then begin", "  x := 2;", "end;", "else x := 3;"}, 5, 1},  // ";" before else
        {{"while a do", "begin", "  x := 1;"}, 2, 0},                   // no END
    };
    for (const Case& t : cases) {
        conv::PlainForm p;
        plain(t.raw, &p);
        // Every case has at least three lines, so t.raw[1] exists. Printing it labels a failure
        // with the second line of its text.
        EXPECT_EQ(p.stopLine, t.line) << t.raw[1];
        EXPECT_FALSE(p.stopMessage.empty());
        // The size check is only a bound: it allows up to four lines beyond linesBefore. This lets
        // a header already split into several plain lines before the stop pass without fixing
        // exactly how many are made.
        EXPECT_LE(p.lines.size(), t.linesBefore + 4);
    }
}

// The chart of a text, converted from a new diagram.
class PascalWritten : public PastedProgramTest<1> {
protected:
    // Clears host.shown and runs SetUp again so each call converts into a fresh diagram. The last
    // message of the conversion goes in front of the chart, or "?" when none came. Two texts then
    // compare equal only if both the outcome and every chart line match.
    V chartOf(const V& lines) {
        host.shown.clear();
        SetUp();
        const V boxes = convert(lines);
        V out = chart();
        out.insert(out.begin(), boxes.empty() ? "?" : boxes.back());
        return out;
    }
};

// Each case is converted twice: once written plainly, one statement a line with begin and end
// blocks, and once as Pascal users write it. The two results must match line for line.
TEST_F(PascalWritten, ConvertsAsThePlainProgram) {
    struct Case {
        const char* what;
        V written, plainly;
    } cases[] = {
        {"end else begin inside a loop",
         {"while i < 9 do begin", "  if a then begin", "    x := 1;", "  end else begin", "    x := 2;", "  end;",
          "  i := i + 1;", "end;"},
         {"while i < 9 do", "begin", "if a then", "begin", "x := 1;", "end", "else", "begin", "x := 2;", "end;",
          "i := i + 1;", "end;"}},
        {"one-line if-else and a body on the next line",
         {"if c then x := 1 else x := 2;", "while i < 3 do", "  i := i + 1;", "y := 0;"},
         {"if c then", "begin", "x := 1;", "end", "else", "begin", "x := 2;", "end;", "while i < 3 do", "begin",
          "i := i + 1;", "end;", "y := 0;"}},
        {"else-if chain",
         {"if a then", "  x := 1", "else if b then", "  x := 2", "else", "  x := 3;"},
         {"if a then", "begin", "x := 1;", "end", "else", "begin", "if b then", "begin", "x := 2;", "end", "else",
          "begin", "x := 3;", "end;", "end;"}},
        {"downto and repeatCount",
         {"repeatCount := 0;", "for i := 10 downto 1 do", "  repeatCount := repeatCount + i;"},
         {"repeatCount := 0;", "for i := 10 downto 1 do", "begin", "repeatCount := repeatCount + i;", "end;"}},
        {"one-line case labels",
         {"case k of", "  1: x := 1;", "  2: x := 2;", "end;"},
         {"case k of", "1:", "begin", "x := 1;", "end;", "2:", "begin", "x := 2;", "end;", "end;"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // The plain text is charted first and must complete. A mismatch on the next line then
        // points at the written form, not at two texts failing alike.
        const V want = chartOf(t.plainly);
        EXPECT_EQ(want.front(), "Trazalin: Conversion Completed");
        EXPECT_EQ(chartOf(t.written), want);
    }
}

// Comments between a structure's words: none leaves a structure open or adds a
// box of code or is doubled, a comment on a line alone is kept (one after an
// END, which would fall into the box below it, is left out); a true side that
// ends in a structure gets no box "END" before its else.
TEST_F(PascalWritten, CommentsBetweenAStructuresWordsKeepItsShape) {
    // The text puts comments of all three Pascal kinds, { }, (* *) and //, between the words of a
    // for, a case and an if-else. It also puts a while with its body on the header's line inside
    // the true side.
    const V boxes = convert({"for i := 1 to 2 do", "begin", "  case k of", "    1: begin", "      x := 1;", "    end;",
                             "    2: x := 2;", "    { after the option }", "  end; // the case", "end;", "if a then", "begin",
                             "  while b do b := b - 1;", "end // the true side", "(* before else *) { twice }", "else",
                             "begin", "  y := 2;", "end;"});
    EXPECT_EQ(boxes.back(), "Trazalin: Conversion Completed");
    // The chart keeps "{ after the option }" as a box after x := 2 in option 2. The two comments
    // on the line before else join into one box at the end of the true side. "// the case" and "//
    // the true side", which follow an END, appear nowhere, and captions come out upper-cased.
    EXPECT_EQ(chart(), (V{"1 6", "2 9 I := 1 TO 2", "21 7 K", "211 8 1", "2111 2 X := 1;", "212 8 2", "2121 2 X := 2;",
                          "2122 2 { AFTER THE OPTION }",
                          "3 3 A", "311 4 B", "3111 2 B := B - 1;", "312 2 (* BEFORE ELSE *) { TWICE }",
                          "321 2 Y := 2;"}));
}

// downto stays in the for caption with both bounds, as "I := 10 DOWNTO 1". The statement on the
// line after do becomes the loop's one box, "21 2 S := S + I;".
TEST_F(PascalWritten, DowntoKeepsItsBoundsInTheForCaption) {
    convert({"for i := 10 downto 1 do", "  s := s + i;"});
    EXPECT_EQ(chart(), (V{"1 6", "2 9 I := 10 DOWNTO 1", "21 2 S := S + I;"}));
}

}  // namespace
}  // namespace tz::test
