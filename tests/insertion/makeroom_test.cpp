// Making room after an insertion: the walk up the key path and the set-ups
// that widen IF sides and CASE option columns.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "insertion/BranchWidening.h"
#include "insertion/MakeRoom.h"
#include "store/ProjectText.h"
#include "support/ChartBuilder.h"
#include "insertion/RoomChecks.h"

namespace tz::test {
namespace {

using MakeRoom = RoomChart;

TEST_F(MakeRoom, IfInsideTrueSidesWidensOnlyTheInnerSide) {
    press("1", If);
    press("2", If, 'T');
    EXPECT_EQ(col("211"), M + 1400);  // the outer true side made room: +700
    press("211", If, 'T');
    // The inner true side widens; the outer level is on the same side: no flip.
    EXPECT_EQ(col("211"), M + 1400);
    EXPECT_EQ(col("21111"), M + 2800);
    EXPECT_EQ(line(ifOf("211").TrueLine).X2, M + 2800);
    expectSound();
}

TEST_F(MakeRoom, IfOnTrueSideOfAnIfOnAFalseSideFlipsTheOuterSide) {
    press("1", If);
    press("2", If, 'F');
    EXPECT_EQ(col("221"), M - 1400);
    press("221", If, 'T');
    // The inner true side moves +700, then the outer false side -1400 with all of it.
    EXPECT_EQ(col("2"), M);
    EXPECT_EQ(col("221"), M - 2800);
    EXPECT_EQ(col("22111"), M - 1400);
    EXPECT_EQ(el("22111").Y, 2200);
    const ConnectorRecord across = line(ifOf("2").FalseLine);
    EXPECT_EQ(across.X1, M);
    EXPECT_EQ(across.X2, M - 2800);
    const ConnectorRecord inner = line(ifOf("221").TrueLine);
    EXPECT_EQ(inner.X1, M - 2550);
    EXPECT_EQ(inner.X2, M - 1400);
    expectSound();
}

TEST_F(MakeRoom, CaseOnAnElseSideTakesOptionsToItsRightAndWidensTheSide) {
    press("1", If);
    press("2", Case, 'F');
    EXPECT_EQ(col("221"), M - 700);
    EXPECT_EQ(caseOf("221").Side.str(), "I");

    press("221", Box);
    EXPECT_EQ(col("2211"), M - 700);  // the first option: the head's column, nothing moves
    EXPECT_EQ(col("22111"), M - 700);

    press("221", Box);
    // The head steps one column left (outer column step), the new option goes
    // right of the subtree, and the else side then widens by 700.
    EXPECT_EQ(col("221"), M - 2100);
    EXPECT_EQ(col("2211"), M - 1400);
    EXPECT_EQ(col("22111"), M - 1400);
    EXPECT_EQ(col("2212"), M - 700);
    EXPECT_EQ(col("22121"), M - 700);
    EXPECT_EQ(el("22121").Y, 2900);
    EXPECT_EQ(line(ifOf("2").FalseLine).X2, M - 2100);
    EXPECT_EQ(caseOf("221").BranchCount, 2);
    expectSound();

    // A box as the third option: the walk passes the option and the head and
    // widens the else side by 700.
    press("221", Box);
    EXPECT_EQ(col("221"), M - 2100);
    EXPECT_EQ(col("2211"), M - 2100);
    EXPECT_EQ(col("2212"), M - 1400);
    EXPECT_EQ(col("2213"), M - 700);
    EXPECT_EQ(col("22131"), M - 700);
    EXPECT_EQ(caseOf("221").NextBranchX, M);
    expectSound();
}

// Past a CASE head inside an option, the walk treats the next ancestor (here
// a WHILE) as an option level. The CASE that lookup asks for does not exist:
// the level must go on with the CASE it already held, so that the new option
// and its element move together.
TEST_F(MakeRoom, AMissedCaseLookupKeepsTheCaseItHeld) {
    press("1", Case);
    press("2", While);      // option 21 with WHILE 211
    press("211", Case);     // CASE 2111 in the loop body
    press("2111", Case);    // option 21111 with CASE 211111, the last CASE record
    press("2111", Box);     // option 21112 with box 211121
    ASSERT_TRUE(has("211121"));
    EXPECT_EQ(col("211121"), col("21112"));
    expectSound();
}

TEST_F(MakeRoom, ATopLevelElementMakesNoRoom) {
    press("1", If);
    const std::string before = BuildProjectText(c);
    c.mesa.SearchKey = c.mesa.TriggerKey = "2";
    FindElementByKey(c);
    MakeRoomForInsertion(c);
    EXPECT_EQ(BuildProjectText(c), before);
}

// The set-ups on charts written directly.
class SetUps : public RoomChart {
protected:
    void SetUp() override {
        RoomChart::SetUp();
        b = std::make_unique<ChartBuilder>(c);
    }
    std::unique_ptr<ChartBuilder> b;
    using K = ChartBuilder;
};

TEST_F(SetUps, FalseSide1400MovesTheWholeSide) {
    b->element("2", K::If, M, 800).condition([](ConditionRecord& r) { r.FalseLine = 1; });
    b->line(1, "2", "**2", M, 1050, M - 700, 1050);
    b->line(2, "**1", "**", M - 700, 1050, M - 700, 1500);
    b->element("221", K::Process, M - 700, 1500);
    b->element("222", K::Case, M - 700, 2200);
    b->element("2221", K::Option, M - 950, 2850);
    b->element("223", K::Process, M - 700, 3600);
    for (const char* trigger : {"222", "223"}) {
        SCOPED_TRACE(trigger);
        c.mesa.SearchKey = c.mesa.SidePrefixKey = "22";
        c.mesa.TriggerKey = trigger;
        WidenIfFalseSide1400(c);
    }
    // A CASE at the trigger or not, each pass moves the whole side.
    EXPECT_EQ(col("221"), M - 3500);
    EXPECT_EQ(col("222"), M - 3500);
    EXPECT_EQ(col("2221"), M - 3500);
    EXPECT_EQ(col("223"), M - 3500);
    EXPECT_EQ(line(1).X1, M);
    EXPECT_EQ(line(1).X2, M - 3500);
    EXPECT_EQ(line(2).X1, M - 3500);
    EXPECT_EQ(c.mesa.ParentKey, "2");
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "223");  // the element at TriggerKey
}

TEST_F(SetUps, OptionRunsMoveByTheirRange) {
    // CASE 9 with options 91 .. 93 (a last character "9": the range ends at ":").
    b->element("9", K::Case, M, 800);
    for (int i = 1; i <= 3; ++i) {
        const std::string o = "9" + std::to_string(i);
        b->element(o, K::Option, M - 250 + 700 * (i - 1), 1450);
        b->element(o + "1", K::Process, M + 700 * (i - 1), 2200);
    }
    b->element(":", K::Process, M, 2900);
    auto cols = [&] {
        return std::vector<double>{col("91"), col("911"), col("92"), col("93"), col("931"), col(":")};
    };
    auto expectMoved = [&](std::vector<double> dx) {
        const std::vector<double> base{M, M, M + 700, M + 1400, M + 1400, M};
        std::vector<double> want;
        for (size_t i = 0; i < base.size(); ++i) want.push_back(base[i] + dx[i]);
        EXPECT_EQ(cols(), want);
    };

    c.mesa.OptionKey = "92";
    ShiftOptionsFromRight700(c);
    expectMoved({0, 0, 700, 700, 700, 0});
    ShiftOptionsFromLeft700(c);
    expectMoved({0, 0, 0, 0, 0, 0});
    ShiftOptionsAfterRight700(c);
    expectMoved({0, 0, 0, 700, 700, 0});
    EXPECT_EQ(c.mesa.ParentKey, "9");
    EXPECT_EQ(c.store.CaseBuffer.Key.trimmed(), "9");  // the CASE read back

    c.mesa.TriggerKey = "931";
    ShiftOptionsBeforeLeft700(c);  // options 91 and 92
    expectMoved({-700, -700, -700, 700, 700, 0});
    c.mesa.TriggerKey = "911";
    ShiftOptionsBeforeLeft700(c);  // the trigger in the first option: nothing
    expectMoved({-700, -700, -700, 700, 700, 0});

    c.mesa.BranchSide = "izquierda";
    ShiftAllOptions700(c);
    expectMoved({0, 0, 0, 1400, 1400, 0});
    c.mesa.BranchSide = "";
    ShiftAllOptions700(c);
    expectMoved({-700, -700, -700, 700, 700, 0});
}

// A run of options that may part IF sides from their IFs looks only at the
// IFs whose keys begin the keys that bound it: runs of every kind over the
// charts of random programs, from options and with CASEs and triggers taken
// at random (a CASE held that does not hold the run, as making room can find
// one, parts sides), leave each chart as a look at every IF of it leaves it.
void runAtRandom(Context& c, std::mt19937& rng, const std::vector<std::string>& cases,
                 const std::vector<std::string>& options, const std::vector<std::string>& all) {
    void (*const runs[])(Context&) = {ShiftOptionsFromRight700, ShiftOptionsAfterRight700, ShiftOptionsFromLeft700,
                                      ShiftOptionsBeforeLeft700};
    auto any = [&](const std::vector<std::string>& keys) {
        return keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng)];
    };
    room::LookUp(c, any(cases));
    room::ReadKind(c, "ca", any(cases));
    c.mesa.OptionKey = any(options);
    c.mesa.TriggerKey = any(all);
    runs[std::uniform_int_distribution<int>(0, 3)(rng)](c);
}

TEST(OptionRuns, FindTheIfsTheyMayPartByTheirBounds) {
    for (int lang = 1; lang <= 5; ++lang)
        for (unsigned seed = 1; seed <= 6; ++seed) {
            RandomChartOptions o = OptionsForLanguage(lang);
            o.maxDepth = 4;
            std::string text;
            {
                ProgramFixture f(Folder::Bare);
                BuildRowsChart(f.c, RandomChart(seed, o).make());
                text = GeneratedBody(f.c, lang);
            }
            auto chartAfterRuns = [&](bool byBounds) {
                room::FindIfsByBounds(byBounds);
                ProgramFixture f;
                DrawFromStartSymbol(f.c, lang, text);
                std::vector<std::string> cases, options, all;
                for (const ElementRecord& e : allRecords<ElementRecord>(f.c.store, F_GENER)) {
                    all.push_back(e.Key.trimmed());
                    if (e.Kind == 7) cases.push_back(all.back());
                    if (e.Kind == 8) options.push_back(all.back());
                }
                std::mt19937 rng(seed * 10 + static_cast<unsigned>(lang));
                for (int n = 0; n < 40 && !options.empty(); ++n) runAtRandom(f.c, rng, cases, options, all);
                room::FindIfsByBounds(true);
                return BuildProjectText(f.c.store);
            };
            EXPECT_TRUE(chartAfterRuns(true) == chartAfterRuns(false)) << "language " << lang << ", seed " << seed;
        }
    // Charts of keys drawn at random (IFs standing where a run begins, or in
    // the part after a CASE that a run leaves alone, whose sides it reaches).
    for (unsigned seed = 1; seed <= 150; ++seed) {
        auto chartAfterRuns = [&](bool byBounds) {
            room::FindIfsByBounds(byBounds);
            ProgramFixture f;
            ChartBuilder b(f.c);
            std::mt19937 rng(seed);
            std::vector<std::string> cases, options, all;
            const int kinds[] = {ChartBuilder::If, ChartBuilder::If, ChartBuilder::Case, ChartBuilder::Option,
                                 ChartBuilder::Option, ChartBuilder::Process};
            for (int n = 0; n < 40; ++n) {
                std::string key = "2";
                for (int length = std::uniform_int_distribution<int>(0, 4)(rng); length > 0; --length)
                    key += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 3)(rng));
                const int kind = kinds[std::uniform_int_distribution<int>(0, 5)(rng)];
                b.element(key, kind, static_cast<float>(M + 700 * (n % 7)), static_cast<float>(800 + 700 * n));
                all.push_back(key);
                if (kind == ChartBuilder::Case) cases.push_back(key);
                if (kind == ChartBuilder::Option) options.push_back(key);
            }
            for (int n = 0; n < 30 && !cases.empty() && !options.empty(); ++n)
                runAtRandom(f.c, rng, cases, options, all);
            room::FindIfsByBounds(true);
            return BuildProjectText(f.c.store);
        };
        EXPECT_TRUE(chartAfterRuns(true) == chartAfterRuns(false)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tz::test
