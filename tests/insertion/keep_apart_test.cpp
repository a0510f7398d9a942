// The mending of a chart whose branches stand on top of each other, on charts
// written directly.
#include <gtest/gtest.h>

#include <string>

#include "insertion/BranchWidening.h"
#include "insertion/KeepApart.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

constexpr double M = 150350;  // the main column
using K = ChartBuilder;

// Looks made as while a conversion runs, each answer also compared with the
// whole chart's: end() ends them, expectFollowed checks what they answered.
struct FollowedLooks {
    explicit FollowedLooks(ProgramFixture& fixture) : f(fixture) {
        keepapart::CompareWithWholeChart(true);
        f.c.g.ConversionRunning = true;
    }
    void end() {
        f.c.g.ConversionRunning = false;
        f.c.store.stopFollowingWrites();
        keepapart::CompareWithWholeChart(false);
    }
    void expectFollowed(long atLeast) const {
        EXPECT_GE(keepapart::AnswersFollowed() - followed, atLeast) << "the looks did not follow the writes";
        EXPECT_EQ(keepapart::AnswersDiffering(), differing) << "an answer differs from the whole chart's";
    }
    ProgramFixture& f;
    const long followed = keepapart::AnswersFollowed(), differing = keepapart::AnswersDiffering();
};

// A CASE of 80 options, each over its first element, one column apart, but
// the 80th (key character 128) on the 79th's column (key character 127): the
// later option moves, by character code.
TEST(KeepBranchesApart, TheLaterOptionMovesFromKeyCharacter128On) {
    ProgramFixture f(Folder::Bare);
    ChartBuilder b(f.c);
    b.element("2", K::Case, M, 800);
    auto option = [](int n) { return "2" + std::string(1, static_cast<char>(48 + n)); };
    auto column = [](int n) { return M + 700 * (n < 80 ? n - 1 : 78); };
    for (int n = 1; n <= 80; ++n) {
        b.element(option(n), K::Option, column(n) - 250, 1450);
        b.element(option(n) + "1", K::Process, column(n), 2200);
    }
    b.select(option(80) + "1");
    const double frame = f.c.scene.MARCA.Left;
    Mesa& m = f.c.mesa;
    m.SearchKey = "kept";
    m.ParentKey = "kept";
    m.OptionKey = "kept";
    m.BranchSide = "kept";
    const LookupState lookups = m;

    KeepBranchesApart(f.c);

    const WorkFiles& s = f.c.store;
    auto x = [&](const std::string& key) { return elementWithKey(s, key).X; };
    EXPECT_EQ(x(option(79)), column(79) - 250);
    EXPECT_EQ(x(option(79) + "1"), column(79));
    EXPECT_EQ(x(option(80)), column(79) + 450);
    EXPECT_EQ(x(option(80) + "1"), column(79) + 700);
    EXPECT_EQ(f.c.scene.OPCION[80].Left, column(79) + 450);
    // The selection is given back as it stands now, framed there; the lookup
    // variables, all of them, as they were.
    EXPECT_EQ(s.ElementBuffer.Key.trimmed(), option(80) + "1");
    EXPECT_EQ(s.ElementBuffer.X, column(79) + 700);
    EXPECT_EQ(f.c.scene.MARCA.Left, frame + 700);
    EXPECT_TRUE(m.lookupState() == lookups);
    EXPECT_EQ(m.SearchKey, "kept");
}

// An option a column right of its element, on the next option's column, and
// another two columns right of its own: each goes back over its element,
// which stays; the option between them, over its element, stays too.
TEST(KeepBranchesApart, OptionsAWholeColumnAwayGoBackOverTheirElements) {
    ProgramFixture f(Folder::Bare);
    ChartBuilder b(f.c);
    b.element("2", K::Case, M, 800);
    const double option[] = {M + 700, M + 700, M + 2800}, element[] = {M, M + 700, M + 1400};
    for (int n = 1; n <= 3; ++n) {
        const std::string key = "2" + std::to_string(n);
        b.element(key, K::Option, option[n - 1] - 250, 1450);
        b.element(key + "1", K::Process, element[n - 1], 2200);
    }
    KeepBranchesApart(f.c);
    const WorkFiles& s = f.c.store;
    for (int n = 1; n <= 3; ++n) {
        const std::string key = "2" + std::to_string(n);
        SCOPED_TRACE(key);
        const ElementRecord o = elementWithKey(s, key);
        EXPECT_EQ(o.X, element[n - 1] - 250);
        EXPECT_EQ(f.c.scene.OPCION[o.ControlIndex].Left, element[n - 1] - 250);
        EXPECT_EQ(elementWithKey(s, key + "1").X, element[n - 1]);
    }
}

// While a conversion runs, the check before the mending reads only what the
// records written since its last look name, and finds the images a moved
// one meets among those of the pieces of the chart it reaches. Two images
// that meet over a part of either must be found wherever the pieces' edges
// fall: the second option's element moved far right, then the third's onto
// part of it, at places a quarter column apart over more than 20,000 twips.
TEST(KeepBranchesApart, FollowingTheWritesFindsImagesMeetingAnywhereAcross) {
    for (int k = 0; k < 80; ++k) {
        const double dx = 2450 + 256.0 * k;
        SCOPED_TRACE("moved " + std::to_string(dx));
        ProgramFixture f(Folder::Bare);
        ChartBuilder b(f.c);
        b.element("2", K::Case, M, 800);
        for (int n = 1; n <= 3; ++n) {
            const std::string option = "2" + std::to_string(n);
            b.element(option, K::Option, M + 700 * (n - 1) - 250, 1450);
            b.element(option + "1", K::Process, M + 700 * (n - 1), 2200);
        }
        auto move = [&](const std::string& key, double by) {
            const long n = b.select(key);
            room::MoveElementBy(f.c, n, by);
        };
        FollowedLooks looks(f);
        KeepBranchesApart(f.c);  // the first look reads the whole chart
        move("221", dx);
        KeepBranchesApart(f.c);
        move("231", dx - 400);
        const double moved = elementWithKey(f.c.store, "231").X;
        KeepBranchesApart(f.c);
        looks.end();
        looks.expectFollowed(2);
        EXPECT_NE(elementWithKey(f.c.store, "231").X, moved) << "the two images were left on each other";
        if (HasFailure()) return;
    }
}

// An image moved so that it meets another image, which stood still, in a
// piece of the chart the moved image did not stand in before its move, or
// stands in beyond its first few: the look finds the two from the moved
// image's side. One reaches many pieces across and is moved so that only its
// far end meets; one is moved across into pieces far off; one is moved down,
// within its columns, onto the other.
TEST(KeepBranchesApart, FollowingTheWritesFindsAMovedImageInEveryPieceItReaches) {
    struct Case {
        const char* name;
        double width, thirdX, thirdY, dx, dy;
    };
    const Case cases[] = {
        {"wide, moved across", 90000, M + 94650, 2200, 7100, 0},  // ends 3,950 twips left of "231"
        {"moved across into other pieces", 500, 185000, 2200, 34150, 0},
        {"moved down", 500, M + 1100, 6200, 0, 4000},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ProgramFixture f(Folder::Bare);
        ChartBuilder b(f.c);
        b.element("2", K::Case, M, 800);
        int second = 0;
        for (int n = 1; n <= 3; ++n) {
            const std::string option = "2" + std::to_string(n);
            const double x = n < 3 ? M + 700 * (n - 1) : t.thirdX, y = n < 3 ? 2200 : t.thirdY;
            // The third option stands on its column; its element, where it stands elsewhere, not whole
            // columns off it.
            b.element(option, K::Option, (n < 3 ? x : M + 1400) - 250, 1450);
            const ChartBuilder::Element e = b.element(option + "1", K::Process, x, y);
            if (n == 2) second = e.elementRecord().ControlIndex;
        }
        f.c.scene.trabajo[second].Width = t.width;
        FollowedLooks looks(f);
        KeepBranchesApart(f.c);  // the first look reads the whole chart, apart
        const double stood = elementWithKey(f.c.store, "231").X;
        // Not by whole columns: the second option is not apart from its element.
        if (t.dx != 0) room::MoveElementBy(f.c, b.select("221"), t.dx);
        if (t.dy != 0) {
            const long n = b.select("221");
            f.c.store.ElementBuffer.Y += static_cast<float>(t.dy);
            f.c.store.put(F_GENER, n);
            f.c.scene.trabajo[second].Top += t.dy;
        }
        KeepBranchesApart(f.c);
        looks.end();
        looks.expectFollowed(1);
        EXPECT_GT(elementWithKey(f.c.store, "231").X, stood) << "the two images were left on each other";
    }
}

}  // namespace
}  // namespace tz::test
