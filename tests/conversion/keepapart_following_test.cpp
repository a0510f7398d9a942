// The check before the mending follows, during a conversion, only what the
// records written since its last look name. Its answers must be those of a
// look at the whole chart, and the charts it leaves those the whole look
// leaves: random programs in every language converted into an empty chart,
// then a second program converted at a random element of the first one's
// chart (which moves the chart's existing columns and makes the mending
// work), each run once following the changes with every answer checked
// against the whole chart, once looking at the whole chart every time.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "conversion/SourceTexts.h"
#include "insertion/BranchWidening.h"
#include "insertion/KeepApart.h"
#include "store/ProjectText.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

// The code of a random chart in a language, as its generator writes it.
std::string randomProgram(unsigned seed, int lang, int depth) {
    RandomChartOptions o = OptionsForLanguage(lang);
    o.maxDepth = depth;
    const std::vector<ChartRow> rows = RandomChart(seed, o).make();
    ProgramFixture f(Folder::Bare);
    BuildRowsChart(f.c, rows);
    return GeneratedBody(f.c, lang);
}

struct Outcome {
    std::string project;           // the chart's project text
    std::vector<std::string> shown;  // the boxes shown
    long followed = 0, differing = 0;
};

// `first` converted from the start symbol, then `second` (when given) at the
// element of record `at` (taken modulo the records there are).
Outcome convert(bool follow, int lang, const std::string& first, const std::string& second, long at) {
    keepapart::FollowChanges(follow);
    keepapart::CompareWithWholeChart(follow);
    const long followed = keepapart::AnswersFollowed(), differing = keepapart::AnswersDiffering();
    ProgramFixture f;
    DrawFromStartSymbol(f.c, lang, first);
    if (!second.empty()) {
        const long count = f.c.store.recordCount(F_GENER);
        f.c.store.get(F_GENER, 1 + at % count);
        f.c.mesa.controlfuenteText = second;
        StartConversion(f.c);
    }
    keepapart::FollowChanges(true);
    keepapart::CompareWithWholeChart(false);
    Outcome o;
    o.project = BuildProjectText(f.c.store);
    for (const auto& box : f.host.shown) o.shown.push_back(box.title + ": " + box.text);
    o.followed = keepapart::AnswersFollowed() - followed;
    o.differing = keepapart::AnswersDiffering() - differing;
    return o;
}

// Gives how many answers followed the changes.
long expectAlike(int lang, const std::string& first, const std::string& second, long at) {
    const Outcome followed = convert(true, lang, first, second, at);
    const Outcome whole = convert(false, lang, first, second, at);
    EXPECT_EQ(followed.differing, 0) << "answers differ from the whole chart's";
    EXPECT_EQ(whole.followed, 0);
    EXPECT_TRUE(followed.project == whole.project) << "the charts differ";
    EXPECT_EQ(followed.shown, whole.shown);
    return followed.followed;
}

TEST(KeepApartFollowingChanges, RandomProgramsConvertAsWithWholeChartLooks) {
    for (int lang = 1; lang <= 5; ++lang) {
        long followed = 0;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE("language " + std::to_string(lang) + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed * 7919u + static_cast<unsigned>(lang));
            const std::string first = randomProgram(seed, lang, 4);
            const std::string second = randomProgram(seed + 1000, lang, 3);
            followed += expectAlike(lang, first, second, static_cast<long>(rng() % 100000));
            if (HasFailure()) return;
        }
        EXPECT_GT(followed, 0) << "no answer followed the changes in language " << lang;
    }
}

// A long text of every structure, nested, in each language: the case the
// following is for.
TEST(KeepApartFollowingChanges, LongNestedTextsConvertAsWithWholeChartLooks) {
    for (int lang = 1; lang <= 5; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        std::string text;
        for (int n = 0; n < 12; ++n) text += SourceBlock(lang);
        EXPECT_GT(expectAlike(lang, text, SourceBlock(lang) + SourceBlock(lang), 7 * lang + 40), 0);
    }
}

// One change of each kind that can bring a chart's branches together, made
// through the work files' writes as the layout makes them, on a CASE of
// three options converted from Java: the look that follows the changes must
// find what the whole chart's look finds, through the record the change
// wrote (the element, its kind record, or the connector).
struct Change {
    const char* what;
    std::function<void(Context&)> make;
    bool mends = true;  // false: two options then pull one segment back and forth, and it ends where it was
    // Made first, with a look after it that finds the chart apart.
    std::function<void(Context&)> before;
};

long recordOf(Context& c, const std::string& key, int kind = 0) {
    for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
        c.store.get(F_GENER, n);
        if (c.store.ElementBuffer.Key.trimmed() == key && (kind == 0 || c.store.ElementBuffer.Kind == kind)) return n;
    }
    ADD_FAILURE() << "no element " << key;
    return 1;
}

void moveElement(Context& c, const std::string& key, double dx, int kind = 0) {
    const long n = recordOf(c, key, kind);
    c.store.get(F_GENER, n);
    room::MoveElementBy(c, n, dx);
}

// The option's (or the head's) kind record, edited and written back.
void editKindRecord(Context& c, const std::string& key, int kind, const std::function<void(WorkFiles&)>& edit) {
    c.store.get(F_GENER, recordOf(c, key, kind));
    const long r = c.store.ElementBuffer.RecordNumber;
    const FileNo f = kind == 7 ? F_CASOG : F_CASOE;
    c.store.get(f, r);
    edit(c.store);
    c.store.put(f, r);
}

std::string caseKey(Context& c) {
    for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
        c.store.get(F_GENER, n);
        if (c.store.ElementBuffer.Kind == 7) return c.store.ElementBuffer.Key.trimmed();
    }
    ADD_FAILURE() << "no CASE";
    return "";
}

// `followed`: how many answers followed the changes; `whole`: how many came
// from a look at the whole chart.
std::string afterChange(bool follow, const Change& change, long& followed, long& differing, long& whole) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, 4,
                        "x = 0;\r\nswitch (k) {\r\n  case 1:\r\n    a = 1;\r\n    break;\r\n  case 2:\r\n"
                        "    a = 2;\r\n    break;\r\n  case 3:\r\n    a = 3;\r\n    break;\r\n}\r\ny = 1;\r\n");
    EXPECT_EQ(f.host.shown.back().text, "Conversion Completed");
    keepapart::FollowChanges(follow);
    keepapart::CompareWithWholeChart(follow);
    const long before = keepapart::AnswersFollowed(), differed = keepapart::AnswersDiffering(),
               wholeBefore = keepapart::AnswersFromWholeChart();
    // As between two lines of a run: the first look reads the whole chart.
    f.c.g.ConversionRunning = true;
    KeepBranchesApart(f.c);
    if (change.before) {
        change.before(f.c);
        const std::string moved = BuildProjectText(f.c.store);
        KeepBranchesApart(f.c);
        EXPECT_TRUE(BuildProjectText(f.c.store) == moved) << "the first change was mended";
    }
    change.make(f.c);
    const std::string changed = BuildProjectText(f.c.store);
    KeepBranchesApart(f.c);
    // One mending leaves nothing for the next.
    const std::string once = BuildProjectText(f.c.store);
    KeepBranchesApart(f.c);
    EXPECT_TRUE(BuildProjectText(f.c.store) == once) << "the mending left something to mend";
    f.c.g.ConversionRunning = false;
    f.c.store.stopFollowingWrites();
    keepapart::FollowChanges(true);
    keepapart::CompareWithWholeChart(false);
    followed = keepapart::AnswersFollowed() - before;
    differing = keepapart::AnswersDiffering() - differed;
    whole = keepapart::AnswersFromWholeChart() - wholeBefore;
    const std::string mended = BuildProjectText(f.c.store);
    if (change.mends) EXPECT_FALSE(mended == changed) << "nothing was mended";
    return mended;
}

TEST(KeepApartFollowingChanges, EachChangeIsFoundThroughTheRecordItWrote) {
    auto option = [](Context& c, int n) { return caseKey(c) + std::to_string(n); };
    const Change changes[] = {
        {"the last option and its segment moved a column right, its element left behind",
         [&](Context& c) {
             moveElement(c, option(c, 3), 700, 8);
             c.store.get(F_CASOE, c.store.ElementBuffer.RecordNumber);
             const double line = c.store.CaseOptionBuffer.InLine - 1;
             const Control& l = c.scene.LINEAS[static_cast<int>(line)];
             ASSERT_TRUE(room::SetLineX(c, line, l.X1, l.X2 + 700));
         }},
        {"an option's element moved a column right",
         [&](Context& c) { moveElement(c, option(c, 3) + "1", 700); }},
        {"an option's element moved onto the one of the option before",
         [&](Context& c) { moveElement(c, option(c, 3) + "1", -700); }},
        {"the segment to an option moved, nothing else",
         [&](Context& c) {
             c.store.get(F_GENER, recordOf(c, option(c, 2), 8));
             c.store.get(F_CASOE, c.store.ElementBuffer.RecordNumber);
             const double line = c.store.CaseOptionBuffer.InLine - 1;
             const Control& l = c.scene.LINEAS[static_cast<int>(line)];
             ASSERT_TRUE(room::SetLineX(c, line, l.X1, l.X2 + 700));
         }},
        {"the segments to two options moved, nothing else",
         [&](Context& c) {
             for (int n : {2, 3}) {
                 c.store.get(F_GENER, recordOf(c, option(c, n), 8));
                 c.store.get(F_CASOE, c.store.ElementBuffer.RecordNumber);
                 const double line = c.store.CaseOptionBuffer.InLine - 1;
                 const Control& l = c.scene.LINEAS[static_cast<int>(line)];
                 ASSERT_TRUE(room::SetLineX(c, line, l.X1, l.X2 + 700));
             }
         }},
        {"an option's record names the segment of the next option",
         [&](Context& c) {
             float next = 0;
             editKindRecord(c, option(c, 3), 8, [&](WorkFiles& s) { next = s.CaseOptionBuffer.InLine; });
             editKindRecord(c, option(c, 2), 8, [&](WorkFiles& s) { s.CaseOptionBuffer.InLine = next; });
         },
         false},
        {"the CASE's record names another stub",
         [&](Context& c) { editKindRecord(c, caseKey(c), 7, [](WorkFiles& s) { s.CaseBuffer.OutLine += 1; }); }},
    };
    std::vector<Change> all(std::begin(changes), std::end(changes));
    // An element moved where the last look saw another moved before it.
    all.push_back({"the last option's element moved far right, then the one of the option before onto it",
                   [&](Context& c) { moveElement(c, option(c, 2) + "1", 3700); }, true,
                   [&](Context& c) { moveElement(c, option(c, 3) + "1", 3000); }});
    // The last option's element moved partly onto the one of the option
    // before, from a little to more than a column beyond it: the two images
    // meet over a part of either that the other's left edge does not reach.
    std::vector<std::string> partly;
    for (int dx = 300; dx <= 1300; dx += 100)
        partly.push_back("an option's element moved " + std::to_string(dx) + " twips left");
    for (size_t i = 0; i < partly.size(); ++i)
        all.push_back({partly[i].c_str(),
                       [&, dx = 300.0 + 100.0 * static_cast<double>(i)](Context& c) { moveElement(c, option(c, 3) + "1", -dx); }});
    // The same two images meeting over part of either at many places across
    // the chart: wherever the chart is cut into pieces, some of these meet
    // where one's left edge and the other's lie in different pieces.
    std::vector<std::string> across;
    for (int k = 0; k < 33; ++k)
        across.push_back("the element of the option before moved " + std::to_string(2450 + 256 * k) +
                         " twips right, then the last option's element onto part of it");
    for (size_t k = 0; k < across.size(); ++k) {
        const double dx = 2450.0 + 256.0 * static_cast<double>(k);
        all.push_back({across[k].c_str(), [&, dx](Context& c) { moveElement(c, option(c, 3) + "1", dx - 400); },
                       true, [&, dx](Context& c) { moveElement(c, option(c, 2) + "1", dx); }});
    }
    for (const Change& change : all) {
        SCOPED_TRACE(change.what);
        long followed = 0, differing = 0, whole = 0, unused = 0;
        const std::string byFollowing = afterChange(true, change, followed, differing, whole);
        const std::string byWhole = afterChange(false, change, unused, unused, unused);
        // The first look reads the whole chart; every look after it, those
        // between the mending's moves too, follows the changes.
        EXPECT_EQ(whole, 1) << "a look after the changes did not follow them";
        EXPECT_GE(followed, change.before ? 2 : 1) << "the looks after the changes did not follow them";
        EXPECT_EQ(differing, 0) << "its answer differs from the whole chart's";
        EXPECT_TRUE(byFollowing == byWhole) << "the mended charts differ";
    }
}

// A key rewritten through the work files changes where two elements'
// paths part: the looks after it must see the new key. The element of the
// second option, given a key that continues the first option's element's,
// moved onto that element (the two do not part at the CASE), then given its
// own key back (now they do).
TEST(KeepApartFollowingChanges, AKeyRewrittenIsSeen) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, 4,
                        "switch (k) {\r\n  case 1:\r\n    a = 1;\r\n    break;\r\n  case 2:\r\n"
                        "    a = 2;\r\n    break;\r\n}\r\n");
    ASSERT_EQ(f.host.shown.back().text, "Conversion Completed");
    const std::string first = caseKey(f.c) + "11", second = caseKey(f.c) + "21", continued = first + "9";
    auto rekey = [&](const std::string& from, const std::string& to) {
        const long n = recordOf(f.c, from);
        f.c.store.get(F_GENER, n);
        f.c.store.ElementBuffer.Key = to;
        f.c.store.put(F_GENER, n);
    };
    keepapart::CompareWithWholeChart(true);
    const long followed = keepapart::AnswersFollowed(), differing = keepapart::AnswersDiffering();
    f.c.g.ConversionRunning = true;
    KeepBranchesApart(f.c);
    rekey(second, continued);
    KeepBranchesApart(f.c);
    moveElement(f.c, continued, -700);
    const std::string moved = BuildProjectText(f.c.store);
    KeepBranchesApart(f.c);
    EXPECT_TRUE(BuildProjectText(f.c.store) == moved) << "two elements that do not part were pushed apart";
    rekey(continued, second);
    const std::string parting = BuildProjectText(f.c.store);
    KeepBranchesApart(f.c);
    EXPECT_FALSE(BuildProjectText(f.c.store) == parting) << "two elements that part were left on each other";
    f.c.g.ConversionRunning = false;
    f.c.store.stopFollowingWrites();
    keepapart::CompareWithWholeChart(false);
    EXPECT_GT(keepapart::AnswersFollowed(), followed);
    EXPECT_EQ(keepapart::AnswersDiffering(), differing) << "an answer differs from the whole chart's";
}

}  // namespace
}  // namespace tz::test
