// Whole texts through the driver and the real line classifiers.
#include "conversion/Driver.h"
#include "insertion/InsertionFixture.h"

using namespace tz;
using tz::test::InsertionFixture;

namespace {

struct TextRun : InsertionFixture {
    // The language has to be set before StartConversion, which reads TargetLanguage for the whole
    // run; the start symbol "1" is selected so the chart grows under it.
    void draw(int language, const std::string& text) {
        c.g.TargetLanguage = language;
        select("1");
        c.mesa.controlfuenteText = text;
        StartConversion(c);
    }
    std::string last() const {
        // Empty when nothing was shown; otherwise the last message as title|text, e.g.
        // "Trazalin|Conversion Completed".
        return host.shown.empty() ? "" : host.shown.back().title + "|" + host.shown.back().text;
    }
    std::string keysAndKinds() const {
        std::string out;
        // Walks the F_GENER records in record order, not key order, and writes each as "key:kind "
        // with a trailing blank, so "1:6 2:2 " is the start symbol and one box.
        for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
            ElementRecord e = element(n);
            out += e.Key.trimmed() + ":" + std::to_string(e.Kind) + " ";
        }
        return out;
    }
};

}  // namespace

TEST(ConversionTexts, FoxProLoopWithItsBody) {
    TextRun r;
    r.draw(2, "x = 3\r\ndo while x > 0\r\n  x = x - 1\r\n  ? x\r\nenddo\r\ny = 1");
    EXPECT_EQ(r.last(), "Trazalin|Conversion Completed");
    // The loop's body is the box keyed 31 under the loop 3, and "y = 1" after ENDDO is a sibling
    // box 4 on the main line.
    EXPECT_EQ(r.keysAndKinds(), "1:6 2:2 3:4 31:2 4:2 ");
    EXPECT_NE(r.record<ConditionRecord>(F_WHILE, r.element("3").RecordNumber).CloseY, 0);
    // Both body lines go into one box, upper-cased and joined by CR LF.
    EXPECT_EQ(r.c.scene.cajatexto[r.element("31").CaptionIndex].Text, "X = X - 1\r\n? X");
}

TEST(ConversionTexts, PascalOneLineBodyOnTheLastLine) {
    // The text does not end with CR LF: the body and the END; queued by the
    // last line are still converted, and the IF is closed.
    TextRun r;
    r.draw(1, "a := 1;\r\nif a > 0 then b := 2;");
    EXPECT_EQ(r.last(), "Trazalin|Conversion Completed");
    // The one-line body "b := 2" becomes box 311, under the IF keyed 3.
    EXPECT_EQ(r.keysAndKinds(), "1:6 2:2 3:3 311:2 ");
    EXPECT_NE(r.record<ConditionRecord>(F_IF, r.element("3").RecordNumber).CloseY, 0);
}

TEST(ConversionTexts, FoxProCaseWithTwoOptionsThenIfElse) {
    TextRun r;
    r.draw(2,
           "do case\r\ncase x = 1\r\n  a = 1\r\ncase x = 2\r\n  a = 2\r\nendcase\r\n"
           "if a > 1\r\n  b = 1\r\nelse\r\n  b = 2\r\nendif");
    EXPECT_EQ(r.last(), "Trazalin|Conversion Completed");
    // Each CASE option (21, 22) holds its own box (211, 221), and the IF's two sides hold 311 and
    // 321.
    EXPECT_EQ(r.keysAndKinds(), "1:6 2:7 21:8 211:2 22:8 221:2 3:3 311:2 321:2 ");
    EXPECT_NE(r.record<CaseRecord>(F_CASOG, r.element("2").RecordNumber).CloseY, 0);
    EXPECT_NE(r.record<ConditionRecord>(F_IF, r.element("3").RecordNumber).CloseY, 0);
}

TEST(ConversionTexts, JavaLoopAndBraces) {
    TextRun r;
    // The opening brace on a line of its own and the do-while closing on the "} while" line both
    // convert.
    r.draw(4, "int i = 0;\r\nwhile (i < 3)\r\n{\r\n  i++;\r\n}\r\ndo {\r\n  i--;\r\n} while (i > 0);");
    EXPECT_EQ(r.last(), "Trazalin|Conversion Completed");
    EXPECT_EQ(r.keysAndKinds(), "1:6 2:2 3:4 31:2 4:5 41:2 ");
}
