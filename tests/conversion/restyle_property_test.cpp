// Random charts written as code in each language by the program's own
// generator, rewritten by a seeded restyler the ways people write the same
// program (see Restyler.h), and converted back: the restyled text converts to
// the chart the generator's plain text converts to (comments taken out of
// both), and that chart is the original one, as far as the round trip's own
// rules allow (see RoundTripRules.h). A failure prints the seed, the
// variations applied and the restyled text.
//
// The number of charts per language and the first seed can be raised for a
// long run by hand:
//   TRAZALIN_RESTYLE_CHARTS=5000 TRAZALIN_RESTYLE_SEED=1 core_tests --gtest_filter='Restyle*'
// TRAZALIN_RESTYLE_ALL=1 also applies the variations kept out below;
// TRAZALIN_RESTYLE_ONLY="name,name" applies only those named (a chart
// feature named there is kept, the others are left out too);
// TRAZALIN_RESTYLE_DEPTH sets how deep structures nest (3 unless set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "codegen/CodeGen.h"
#include "conversion/ChartOracle.h"
#include "conversion/CommentStrippers.h"
#include "conversion/LanguageFixture.h"
#include "conversion/GeneratedCode.h"
#include "conversion/RandomChart.h"
#include "conversion/Restyler.h"
#include "conversion/RoundTripRules.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

// Variations (and chart features) not converted yet, per language, each with
// its reason: they stay in the restyler and run with TRAZALIN_RESTYLE_ALL=1.
const std::map<int, std::map<std::string, std::string>> kNotYet = {
    {1, {}},
    {2, {}},
    {3, {}},
    {4, {}},
    {5, {}},
};

long fromEnvironment(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
}

const char* languageName(int lang) {
    static const char* names[] = {"", "Pascal", "FoxPro", "Visual Basic", "Java", "PHP"};
    return names[lang];
}

void build(Context& c, const std::vector<ChartRow>& chart) {
    BuildRowsChart(c, chart);
    c.store.get(F_GENER, 1);
}

struct Converted {
    std::string last;  // the last box shown
    std::map<std::string, ChartElement> chart;
};

Converted convert(int lang, const std::string& text) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, lang, text);
    Converted out;
    if (!f.host.shown.empty()) out.last = f.host.shown.back().title + ": " + f.host.shown.back().text;
    out.chart = ChartOf(f.c);
    return out;
}

std::string joined(const std::vector<std::string>& v, const char* sep) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : sep) + s;
    return out;
}

// Per language: how many charts came back right, and the failures seen (the
// first few in full).
struct Tally {
    long charts = 0, plainFailures = 0, restyleFailures = 0;
    std::map<std::string, long> failuresByVariation;
    std::map<std::string, long> changedBy;  // charts whose text each variation changed
};

TEST(RestyleProperty, RestyledCodeConvertsToTheChartOfThePlainCode) {
    const long charts = fromEnvironment("TRAZALIN_RESTYLE_CHARTS", 200);
    const long firstSeed = fromEnvironment("TRAZALIN_RESTYLE_SEED", 1);
    const bool all = fromEnvironment("TRAZALIN_RESTYLE_ALL", 0) != 0;
    const long showAtMost = fromEnvironment("TRAZALIN_RESTYLE_SHOWN", 3);  // failures shown in full, per language
    for (int lang = 1; lang <= 5; ++lang) {
        std::set<std::string> off;
        if (!all)
            for (const auto& [name, why] : kNotYet.at(lang)) off.insert(name);
        const std::vector<restyle::Variation> variations = restyle::VariationsOf(lang);
        if (const char* only = std::getenv("TRAZALIN_RESTYLE_ONLY"); only && *only) {
            const std::string list = std::string(",") + only + ",";
            off.clear();
            for (const char* feature : {"keywords in names and strings", "pascal downto"})
                if (list.find(std::string(",") + feature + ",") == std::string::npos) off.insert(feature);
            for (const restyle::Variation& v : variations)
                if (list.find(std::string(",") + v.name + ",") == std::string::npos) off.insert(v.name);
        }
        Tally tally;
        int shown = 0;
        for (long seed = firstSeed; seed < firstSeed + charts; ++seed) {
            RandomChartOptions o = OptionsForLanguage(lang);
            o.maxDepth = static_cast<int>(fromEnvironment("TRAZALIN_RESTYLE_DEPTH", 3));
            o.keywordNames = !off.count("keywords in names and strings");
            o.downto = o.downto && !off.count("pascal downto");
            if (lang == 3) o.programEnd = "End";
            const std::vector<ChartRow> rows = RandomChart(static_cast<unsigned>(seed), o).make();
            ProgramFixture original(Folder::Bare);
            build(original.c, rows);
            const std::string plainText = GeneratedBody(original.c, lang);
            const auto expected = roundtrip::DescribeRoundTrip(roundtrip::ExpectedBack(ChartOf(original.c), lang));
            ++tally.charts;

            const Converted plain = convert(lang, plainText);
            const auto plainBack = roundtrip::DescribeRoundTrip(roundtrip::AllowForTheRules(plain.chart, lang));
            if (plain.last != "Trazalin: Conversion Completed" || plainBack != expected) {
                ++tally.plainFailures;
                if (shown++ < showAtMost)
                    ADD_FAILURE() << languageName(lang) << ", seed " << seed << ": the plain code does not convert back ("
                                  << plain.last << ")\n"
                                  << plainText << "\nexpected:\n"
                                  << joined(expected, "\n") << "\nconverted:\n"
                                  << joined(plainBack, "\n");
                continue;
            }

            const restyle::Restyled styled = restyle::Apply(plainText, static_cast<unsigned>(seed), variations, off, restyle::ContinuationOf(lang));
            for (const std::string& v : styled.applied) ++tally.changedBy[v];
            const Converted back = convert(lang, styled.text);
            const auto strip = CommentStripperOf(lang);
            const auto want = DescribeChart(WithoutComments(plain.chart, strip));
            const auto got = DescribeChart(WithoutComments(back.chart, strip));
            if (back.last != plain.last || got != want) {
                ++tally.restyleFailures;
                for (const std::string& v : styled.applied) ++tally.failuresByVariation[v];
                if (shown++ < showAtMost)
                    ADD_FAILURE() << languageName(lang) << ", seed " << seed << " (" << joined(styled.applied, ", ")
                                  << "): " << back.last << "\n"
                                  << styled.text << "\nplain:\n"
                                  << plainText << "\nexpected:\n"
                                  << joined(want, "\n") << "\nconverted:\n"
                                  << joined(got, "\n");
            }
        }
        std::ostringstream variationsSeen;
        for (const auto& [name, n] : tally.failuresByVariation) variationsSeen << " " << name << ": " << n << ";";
        std::ostringstream changed;
        for (const auto& [name, n] : tally.changedBy) changed << " " << name << ": " << n << ";";
        std::cout << languageName(lang) << ": " << tally.charts << " charts, " << tally.plainFailures
                  << " plain round trips failed, " << tally.restyleFailures << " restyled failed"
                  << (tally.restyleFailures ? " (variations in the failures:" + variationsSeen.str() + ")" : "")
                  << "\n  charts each variation changed:" << changed.str() << "\n";
        EXPECT_EQ(tally.plainFailures, 0) << languageName(lang);
        EXPECT_EQ(tally.restyleFailures, 0) << languageName(lang);
    }
}

}  // namespace
}  // namespace tz::test
