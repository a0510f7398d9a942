// What the completion of a run says beyond "Conversion Completed": structures
// the text left open, and texts cut to fit their records, so that the chart on
// the canvas is the chart that is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/ChartOracle.h"
#include "conversion/ConversionText.h"
#include "conversion/LanguageFixture.h"

namespace tz::test {
namespace {

using V = std::vector<std::string>;
using FoxProCompletion = PastedProgramTest<2>;

TEST_F(FoxProCompletion, StructuresLeftOpenAreNamedWithTheirLines) {
    const V boxes = convert({"x = 0", "", "DO WHILE x < 3", "  IF x > 1", "    y = 1", "  ENDIF", "  FOR i = 1 TO 2",
                             "    x = x + i"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Trazalin: Conversion Completed\r\nThe text ends with structures still open: the WHILE of line "
                        "3, the FOR of line 7. Close them in the text, or on the chart.");
    // A text that closes everything completes with the plain words.
    EXPECT_EQ(convert({"DO WHILE x < 3", "  x = x + 1", "ENDDO"}).back(), "Trazalin: Conversion Completed");
}

TEST_F(FoxProCompletion, LongConditionsAreCutAsTheRecordKeepsThemAndSaidOnce) {
    const std::string condition = "a_rather_long_variable_name > 1 AND another_rather_long_name < 2 AND third_one = 3";
    ASSERT_GT(condition.size(), 70u);
    const V boxes = convert({"IF " + condition, "  y = 1", "ENDIF", "IF " + condition, "  y = 2", "ENDIF"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Trazalin: Conversion Completed\r\nA condition longer than 70 characters (or a CASE selector "
                        "longer than 15) was cut to fit, first on line 1.");
    const V elements = chart();
    ASSERT_GE(elements.size(), 2u);
    EXPECT_EQ(elements[1], "2 3 " + conv::Upper(condition.substr(0, 70)));
    // The canvas shows what the record keeps.
    ElementRecord e;
    e.fromBytes(c.store.peek(F_GENER, 2));
    EXPECT_EQ(c.scene.TEXTO[e.CaptionIndex].Text, conv::Upper(condition.substr(0, 70)));
}

using PascalCompletion = PastedProgramTest<1>;

TEST_F(PascalCompletion, ALongCaseSelectorIsCutToFifteen) {
    const V boxes = convert({"case a_long_selector_name of", "  1: x := 1;", "  2: x := 2;", "end;"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("was cut to fit, first on line 1."), std::string::npos) << boxes[0];
    EXPECT_EQ(chart().at(1), "2 7 A_LONG_SELECTOR");
}

// A REPEAT's UNTIL condition gets its text when the loop closes: the canvas
// shows what its record keeps (70 characters), in every language that has one.
TEST(RepeatCompletion, ALongUntilConditionShowsWhatTheRecordKeeps) {
    const std::string condition = "alpha_beta_gamma_delta + epsilon_zeta_eta_theta < iota_kappa_lambda_mu_nu_xi";
    ASSERT_GT(condition.size(), 70u);
    const struct {
        int language;
        std::string text;
    } rows[] = {
        {1, "repeat\r\n  x := x + 1;\r\nuntil " + condition + ";"},
        {3, "Do\r\n  x = x + 1\r\nLoop Until " + condition},
        {4, "do {\r\n  x++;\r\n} while (" + condition + ");"},
        {5, "do {\r\n  $x++;\r\n} while ($" + condition + ");"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.language);
        ProgramFixture f;
        DrawFromStartSymbol(f.c, r.language, r.text);
        const ChartElement loop = ChartOf(f.c).at("2");
        ASSERT_EQ(loop.kind, 5);
        EXPECT_TRUE(loop.closed);
        EXPECT_LE(loop.caption.size(), 70u) << loop.caption;
        EXPECT_EQ(conv::TrimBlanks(loop.caption), loop.text);
        // And the run says so, naming the line that closed the loop.
        ASSERT_FALSE(f.host.shown.empty());
        EXPECT_NE(f.host.shown.back().text.find("was cut to fit, first on line 3."), std::string::npos)
            << f.host.shown.back().text;
    }
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

// A label's value ends at the colon that ends the label: a scope operator or a
// colon in a quoted string is part of the value.
TEST(CaseLabelValue, EndsAtTheColonThatEndsTheLabel) {
    const struct {
        int language;
        std::string text;
        std::string value;
    } rows[] = {
        {5, "switch ($k) {\r\n  case Foo::BAR:\r\n    $x = 1;\r\n    break;\r\n}", "FOO::BAR"},
        {4, "switch (k) {\r\n  case \"a:b\":\r\n    x = 1;\r\n    break;\r\n}", "\"A:B\""},
        {4, "switch (k) {\r\n  case 2:\r\n    x = 1;\r\n    break;\r\n}", "2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        ProgramFixture f;
        DrawFromStartSymbol(f.c, r.language, r.text);
        std::string values;
        for (const auto& [key, e] : ChartOf(f.c))
            if (e.kind == 8) values += "[" + e.text + "]";
        EXPECT_EQ(values, "[" + r.value + "]");
    }
}

}  // namespace
}  // namespace tz::test
