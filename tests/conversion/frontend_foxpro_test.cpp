// The FoxPro front end: the plain lines it hands the classifier, and whole
// programs written as FoxPro users write them, converted to the chart of the
// same program written plainly.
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
    const conv::PlainForm p = conv::PlainFormFoxPro(raw);
    if (form) *form = p;
    V out;
    for (const conv::PlainLine& l : p.lines)
        out.push_back(std::to_string(l.sourceLine) + (l.statement ? "= " : ": ") + l.text);
    return out;
}

TEST(FoxProFrontEnd, PlainLines) {
    struct Case {
        const char* what;
        V raw;
        V want;
    } cases[] = {
        {"blank lines count", {"x = 1", "", "  ", "y = 2"}, {"1= x = 1", "4= y = 2"}},
        {"continuation joins", {"IF a > 0 AND ;", "   b > 0", "x = 1 + ;  && sum", "  2"},
         {"1: IF a > 0 AND b > 0", "3= x = 1 + 2"}},
        {"THEN is no part of the condition", {"IF a > 0 THEN", "if b then && note", "IF thenCount > 0"},
         {"1: IF a > 0", "2: if b && note", "3: IF thenCount > 0"}},
        {"IF( gets its blank", {"IF(x > 1)"}, {"1: IF (x > 1)"}},
        {"keywords are whole words", {"otherwiseFlag = .T.", "FORMAT = 1", "casey = 2", "ENDIFX = 3", "next_i = 4"},
         {"1= otherwiseFlag = .T.", "2= FORMAT = 1", "3= casey = 2", "4= ENDIFX = 3", "5= next_i = 4"}},
        {"structure words, one cut to four letters written in full", {"DO WHILE x", "DO CASE", "OTHERWISE", "ENDC", "ENDDO", "SCAN"},
         {"1: DO WHILE x", "2: DO CASE", "3: OTHERWISE", "3: *", "4: ENDCASE", "5: ENDDO", "6: SCAN"}},
        {"blanks and tabs after a line", {"IF a > 0\t", "ELSE  ", "ENDIF \t", "x = 1 && note\t"},
         {"1: IF a > 0", "2: ELSE", "3: ENDIF", "4= x = 1 && note"}},
        {"a ; inside a literal or comment continues nothing", {"x = 'a;'", "* note ;", "  still note", "y = [;]"},
         {"1= x = 'a;'", "2: * note ;", "3:   still note", "4= y = [;]"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(plain(t.raw), t.want);
    }
}

// A SCAN with a clause picks records no loop of the chart can: the run stops
// at its line with what to write instead; a SCAN alone is a loop.
TEST(FoxProFrontEnd, AScanWithAClauseStopsAtItsLine) {
    for (const char* head : {"SCAN FOR active", "scan while qty > 0", "SCAN ALL", "SCAN NEXT 5 FOR x"}) {
        conv::PlainForm p;
        plain({"x = 1", "", head, "  y = 2", "ENDSCAN"}, &p);
        EXPECT_EQ(p.stopLine, 3) << head;
        EXPECT_EQ(p.stopMessage.rfind("Write this SCAN as DO WHILE", 0), 0u) << head;
        EXPECT_EQ(p.lines.size(), 1u) << head;
    }
    conv::PlainForm p;
    plain({"SCAN  && all of them", "  y = 2", "ENDSCAN"}, &p);
    EXPECT_EQ(p.stopLine, 0);
}

TEST(FoxProFrontEnd, AnEmptyCaseKeepsItsOptionWithAnEmptyComment) {
    EXPECT_EQ(plain({"DO CASE", "CASE k = 1", "  x = 1", "CASE k = 2", "", "OTHERWISE", "  x = 3", "CASE k = 4",
                     "ENDCASE"}),
              (V{"1: DO CASE", "2: CASE k = 1", "3=   x = 1", "4: CASE k = 2", "4: *", "6: OTHERWISE", "7=   x = 3",
                 "8: CASE k = 4", "8: *", "9: ENDCASE"}));
    // A comment already fills an option.
    EXPECT_EQ(plain({"DO CASE", "CASE k = 1", "* nothing", "CASE k = 2", "x = 2", "ENDCASE"}).size(), 6u);
}

using FoxProWritten = PastedProgramTest<2>;

TEST_F(FoxProWritten, ContinuedLinesThenAndNamesThatBeginLikeKeywords) {
    EXPECT_EQ(convert({"otherwiseFlag = .F.", "IF a > 0 AND ;", "   b > 0 THEN", "  otherwiseFlag = .T.", "ELSE",
                       "  casey = 1", "ENDIF"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 2 OTHERWISEFLAG = .F.", "3 3 A > 0 AND B > 0", "311 2 OTHERWISEFLAG = .T.",
                          "321 2 CASEY = 1"}));
}

TEST_F(FoxProWritten, AnEmptyCaseKeepsItsOption) {
    EXPECT_EQ(convert({"DO CASE", "", "CASE k = 1", "  x = 1", "CASE k = 2", "OTHERWISE", "  x = 3", "ENDCASE"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 7", "21 8 K = 1", "211 2 X = 1", "22 8 K = 2", "221 2 *", "23 8 OTHERWISE",
                          "231 2 X = 3"}));
}

}  // namespace
}  // namespace tz::test
