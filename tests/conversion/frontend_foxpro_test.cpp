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
        {"structure words", {"DO WHILE x", "DO CASE", "OTHERWISE", "ENDDO", "ENDC", "SCAN"},
         {"1: DO WHILE x", "2: DO CASE", "3: OTHERWISE", "4: ENDDO", "5: ENDC", "6: SCAN"}},
        {"a ; inside a literal or comment continues nothing", {"x = 'a;'", "* note ;", "  still note", "y = [;]"},
         {"1= x = 'a;'", "2: * note ;", "3:   still note", "4= y = [;]"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(plain(t.raw), t.want);
    }
}

TEST(FoxProFrontEnd, AnEmptyCaseBeforeAnotherLabelStopsThere) {
    conv::PlainForm p;
    EXPECT_EQ(plain({"DO CASE", "CASE k = 1", "  x = 1", "CASE k = 2", "", "OTHERWISE", "  x = 3", "ENDCASE"}, &p),
              (V{"1: DO CASE", "2: CASE k = 1", "3=   x = 1"}));
    EXPECT_EQ(p.stopLine, 4);
    // A comment fills an option; an empty last CASE means what no CASE means.
    EXPECT_EQ(plain({"DO CASE", "CASE k = 1", "* nothing", "CASE k = 2", "x = 2", "CASE k = 3", "ENDCASE"}, &p).size(), 7u);
    EXPECT_EQ(p.stopLine, 0);
}

using FoxProWritten = PastedProgramTest<2>;

TEST_F(FoxProWritten, ContinuedLinesThenAndNamesThatBeginLikeKeywords) {
    EXPECT_EQ(convert({"otherwiseFlag = .F.", "IF a > 0 AND ;", "   b > 0 THEN", "  otherwiseFlag = .T.", "ELSE",
                       "  casey = 1", "ENDIF"}),
              (V{"Trazalin: Conversion Completed"}));
    EXPECT_EQ(chart(), (V{"1 6", "2 2 OTHERWISEFLAG = .F.", "3 3 A > 0 AND B > 0", "311 2 OTHERWISEFLAG = .T.",
                          "321 2 CASEY = 1"}));
}

TEST_F(FoxProWritten, AnEmptyCaseStopsAtItsEditorLine) {
    EXPECT_EQ(convert({"DO CASE", "", "CASE k = 1", "  x = 1", "CASE k = 2", "OTHERWISE", "  x = 3", "ENDCASE"}),
              (V{"This CASE has no statement and the chart keeps no empty option: write a statement or a comment "
                 "under it: Error on line: 5 ........[CASE K = 2]"}));
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(c.mesa.listaprocesadas.items, (V{"DO CASE", "CASE K = 1", "X = 1", "CASE K = 2"}));
}

}  // namespace
}  // namespace tz::test
