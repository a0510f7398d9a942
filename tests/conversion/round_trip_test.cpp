// Charts generated as code in each language and converted back: the chart
// comes back with the same keys, kinds, closed structures and texts. The only
// differences allowed are those the generator's texts and the conversion's own
// rules make, each taken out by name below:
//   - texts come back in upper case;
//   - Pascal, Java and PHP statements come back with the ";" the generator adds;
//   - the generator's line that ends a CASE option (FoxPro and Visual Basic
//     comments, Java and PHP "break;") comes back as box text, or as a box of
//     its own after a structure;
//   - Java and PHP conditions come back inside their parentheses (a do-loop's
//     without the "not" the generator writes before them);
//   - FoxPro's CASE head comes back without its selector ("Do case" keeps none);
//   - FoxPro's REPEAT is written, and comes back, as an endless WHILE whose
//     last element is an IF with the condition and "Exit do";
//   - Pascal's "end" before Else after a true side that ends in a structure
//     comes back as a box "END" at the end of that side;
//   - the end symbol is not converted (the program's last lines are left out).
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "codegen/CodeGen.h"
#include "conversion/ChartOracle.h"
#include "conversion/GeneratedCode.h"
#include "conversion/Driver.h"
#include "conversion/RoundTripRules.h"
#include "conversion/LanguageFixture.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

struct Row {
    const char* key;
    int kind;
    const char* text;
};

using namespace roundtrip;

struct RoundTripCase {
    const char* name;
    std::vector<Row> chart;  // every structure closed; an end symbol follows
};

// The chart as the program's files hold it, written by the test chart builder.
void build(Context& c, const std::vector<Row>& chart) {
    BuildRowsChart(c, chart);
    c.store.get(F_GENER, 1);
}

const RoundTripCase kCases[] = {
    {"loops and a CASE two deep, a FOR three deep",
     {
         {"2", 2, "a = 1"},
         {"3", 4, "a < 10"},
         {"31", 3, "a > 5"},
         {"3111", 2, "b = 1"},
         {"3121", 9, "i = 1 to 3"},
         {"31211", 2, "s = s + i"},
         {"32", 5, "a = 0"},
         {"321", 2, "a = a - 1"},
         {"4", 7, "k"},
         {"41", 8, "1"},
         {"411", 2, "c = 1"},
         {"42", 8, "2"},
         {"421", 4, "c < 3"},
         {"4211", 2, "c = c + 1"},
         {"5", 2, "d = 4"},
     }},
    {"a true side ending in a structure, structures in a REPEAT",
     {
         {"2", 9, "i = 1 to 9"},
         {"21", 3, "i > 2"},
         {"2111", 4, "j < i"},
         {"21111", 5, "j = 0"},
         {"211111", 2, "j = j - 1\r\nt = j"},
         {"2121", 2, "x = 0"},
         {"3", 5, "n > 3"},
         {"31", 7, "n"},
         {"311", 8, "1"},
         {"3111", 3, "m > 0"},
         {"311111", 2, "m = 1"},
         {"312", 8, "2"},
         {"3121", 9, "m = 1 to 2"},
         {"31211", 2, "p = m"},
         {"32", 2, "n = n + 1"},
     }},
    {"a CASE of three options in a WHILE, a CASE on a true side",
     {
         {"2", 4, "x < 5"},
         {"21", 7, "x"},
         {"211", 8, "1"},
         {"2111", 3, "y > 1"},
         {"211111", 2, "y = 2"},
         {"211121", 2, "y = 3"},
         {"212", 8, "2"},
         {"2121", 5, "y = 9"},
         {"21211", 2, "y = y + 1"},
         {"213", 8, "3"},
         {"2131", 2, "y = 0"},
         {"22", 2, "x = x + 1"},
         {"3", 3, "z > 0"},
         {"311", 7, "z"},
         {"3111", 8, "1"},
         {"31111", 2, "w = 1"},
         {"3112", 8, "2"},
         {"31121", 2, "w = 2"},
         {"321", 4, "z < 0"},
         {"3211", 2, "z = z + 1"},
     }},
    {"IF in IF, CASE in CASE, a REPEAT ending in an IF",
     {
         {"2", 3, "a = 1"},
         {"211", 3, "b = 1"},
         {"21111", 2, "c = 1"},
         {"21121", 2, "c = 2"},
         {"221", 7, "d"},
         {"2211", 8, "1"},
         {"22111", 7, "e"},
         {"221111", 8, "1"},
         {"2211111", 2, "f = 1"},
         {"221112", 8, "2"},
         {"2211121", 2, "f = 2"},
         {"2212", 8, "2"},
         {"22121", 2, "f = 3"},
         {"3", 9, "i = 1 to 2"},
         {"31", 7, "i"},
         {"311", 8, "1"},
         {"3111", 2, "g = 2"},
         {"312", 8, "2"},
         {"3121", 5, "g > 1"},
         {"31211", 3, "g = 0"},
         {"3121111", 2, "g = 1"},
         {"4", 5, "h = 0"},
         {"41", 2, "h = h - 1"},
         {"42", 3, "h > 5"},
         {"4211", 2, "h = 5"},
     }},
};

TEST(RoundTrip, GeneratedCodeConvertsBackToItsChart) {
    for (const RoundTripCase& t : kCases) {
        for (int lang = 1; lang <= 5; ++lang) {
            SCOPED_TRACE(std::string(t.name) + ", language " + std::to_string(lang));
            ProgramFixture original(Folder::Bare);
            build(original.c, t.chart);
            const std::string text = GeneratedBody(original.c, lang);

            ProgramFixture back;
            DrawFromStartSymbol(back.c, lang, text);
            ASSERT_FALSE(back.host.shown.empty());
            EXPECT_EQ(back.host.shown.back().text, "Conversion Completed") << back.host.shown.back().title << "\n" << text;
            EXPECT_EQ(DescribeRoundTrip(AllowForTheRules(ChartOf(back.c), lang)), DescribeRoundTrip(ExpectedBack(ChartOf(original.c), lang)))
                << text;
        }
    }
}

}  // namespace
}  // namespace tz::test
