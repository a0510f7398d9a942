// Charts of nested structures, CASE among them, built by seeded random presses
// and closes: after every action no two element images overlap, every line
// meets the elements it joins, and the canvas shows what the files hold. A
// failure prints the seed and the actions, in the notation of the fixed cases
// below, so that it can be kept as one of them.
//
// The same holds for charts converted from nested CASE texts in Pascal and
// Visual Basic, inside loops and IFs. Structures nest six deep. The numbers of
// charts and texts, the first seeds and the depth can be raised for a long
// run by hand:
//   TRAZALIN_PROPERTY_CHARTS=20000 TRAZALIN_PROPERTY_SEED=1
//   TRAZALIN_PROPERTY_TEXTS=2000 TRAZALIN_PROPERTY_TEXT_SEED=1
//   TRAZALIN_PROPERTY_DEPTH=7 core_tests --gtest_filter='NestedCase*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "closing/Closing.h"
#include "conversion/Driver.h"
#include "insertion/RoomChecks.h"
#include "support/Presses.h"

namespace tz::test {
namespace {

const char* paletteName(int code) {
    switch (code) {
        case Box: return "box";
        case While: return "WHILE";
        case Repeat: return "REPEAT";
        case If: return "IF";
        case Case: return "CASE";
        case For: return "FOR";
        default: return "?";
    }
}

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

// One chart on a fresh diagram, driven action by action.
struct Chart : ProgramFixture {
    std::vector<std::string> actions;

    std::vector<ElementRecord> elements() const { return allRecords<ElementRecord>(c.store, F_GENER); }

    // select K, choose S, press: (T) 400 right of the element's X and 100 below
    // its Y, (F) 400 left of it.
    void press(const std::string& key, int code, char side) {
        std::ostringstream a;
        a << "select " << key << ", " << paletteName(code) << " (" << side << ")";
        actions.push_back(a.str());
        clickElement(c, key);
        const ElementRecord e = c.store.ElementBuffer;
        pressCanvas(c, code, side == 'T' ? e.X + 400 : e.X - 400, e.Y + 100);
    }
    // A right-button press on a structure's symbol.
    void close(const std::string& key) {
        actions.push_back("close " + key);
        clickElement(c, key);
        switch (c.store.ElementBuffer.Kind) {
            case 3: CloseIfStructure(c); break;
            case 4: CloseWhileStructure(c); break;
            case 5: CloseRepeatStructure(c); break;
            case 7: CloseCaseStructure(c); break;
            case 9: CloseForStructure(c); break;
            default: break;
        }
    }

    // Every broken rule of the chart as it stands, empty when it is sound.
    std::vector<std::string> problems() const {
        std::vector<std::string> out = OverlapProblems(c);
        for (std::string& p : LineProblems(c)) out.push_back(std::move(p));
        return out;
    }
    std::string report(const std::string& what) const {
        std::ostringstream o;
        o << what << "\n";
        for (const std::string& p : problems()) o << "  " << p << "\n";
        o << "after:";
        for (const std::string& a : actions) o << "\n  " << a;
        return o.str();
    }
};

// The structures above an element (and the element itself when it is one).
int depth(const Chart& chart, const std::string& key) {
    int n = 0;
    for (const ElementRecord& e : chart.elements()) {
        const std::string k = e.Key.trimmed();
        if (isStructure(e.Kind) && key.compare(0, k.size(), k) == 0) ++n;
    }
    return n;
}

class RandomCharts {
public:
    RandomCharts(uint32_t seed, int maxDepth) : rng_(seed), maxDepth_(maxDepth) {}

    // Builds one chart of `count` actions; false, with the report, at the first
    // action after which the chart is not sound.
    bool run(Chart& chart, int count, std::string& report) {
        std::string last = "1";  // the selection: the element inserted last
        for (int i = 0; i < count; ++i) {
            const std::vector<ElementRecord> all = chart.elements();
            if (pick(100) < 25) {
                std::vector<std::string> structures;
                for (const ElementRecord& e : all)
                    if (isStructure(e.Kind)) structures.push_back(e.Key.trimmed());
                if (structures.empty()) continue;
                chart.close(structures[static_cast<size_t>(pick(static_cast<int>(structures.size())))]);
            } else {
                std::string key = pick(2) ? last : all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
                static constexpr int kCodes[] = {Case, Case, Case, If, If, Box, Box, While, Repeat, For};
                int code = kCodes[pick(10)];
                if (depth(chart, key) >= maxDepth_) code = Box;
                const long before = chart.c.store.recordCount(F_GENER);
                chart.press(key, code, pick(2) ? 'T' : 'F');
                if (chart.c.store.recordCount(F_GENER) > before) last = chart.c.store.ElementBuffer.Key.trimmed();
            }
            if (!chart.problems().empty()) {
                report = chart.report("action " + std::to_string(i + 1));
                return false;
            }
        }
        return true;
    }

private:
    std::mt19937 rng_;  // fully specified engine: the same sequence everywhere
    int maxDepth_;      // structures nested at most this deep
    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
};

// Nested CASE texts with IFs and loops among the options' statements, and
// loops and IFs around them. A nested CASE comes right after its option's
// label, or among the option's statements (in Pascal inside the option's
// BEGIN block), before or after them. Structures nest at most `maxDepth` deep.
class NestedCaseText {
public:
    NestedCaseText(uint32_t seed, int language, int maxDepth) : rng_(seed), language_(language), maxDepth_(maxDepth) {}

    std::string program() {
        lines_.clear();
        statement();
        around(1);
        statement();
        std::string text;
        for (const std::string& l : lines_) text += l + "\r\n";
        return text;
    }

private:
    std::mt19937 rng_;
    int language_;  // 1 Pascal, 3 Visual Basic
    int maxDepth_;
    std::vector<std::string> lines_;

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool pascal() const { return language_ == 1; }
    void put(const std::string& l) { lines_.push_back(l); }
    void statement() { put(pascal() ? "x := x + 1;" : "x = x + 1"); }

    // The CASE nest, inside loops and IFs (with a statement on the side of an
    // IF that does not hold it) as long as three levels are left for it.
    void around(int depth) {
        const int k = depth + 3 <= maxDepth_ ? pick(3) : 0;
        if (k == 1) {
            loopOpen();
            around(depth + 1);
            loopClose();
        } else if (k == 2) {
            put("if a > 1 then");
            if (pascal()) put("begin");
            const bool onElse = pick(2);
            if (onElse)
                statement();
            else
                around(depth + 1);
            if (pascal()) put("end");
            put("else");
            if (pascal()) put("begin");
            if (onElse)
                around(depth + 1);
            else
                statement();
            if (pascal()) put("end;");
            if (!pascal()) put("end if");
        } else {
            caseBlock(depth);
        }
    }
    // Statements, IFs and loops.
    void body(int depth) {
        for (int n = 1 + pick(2); n > 0; --n) {
            const int k = depth < maxDepth_ ? pick(4) : 0;
            if (k == 1) ifBlock(depth + 1);
            else if (k == 2) loopBlock(depth + 1);
            else statement();
        }
    }
    // A CASE nest holds four CASEs at most, one in another.
    int casesOpen_ = 0;
    void caseBlock(int depth) {
        const int options = 2 + pick(3);
        ++casesOpen_;
        put(pascal() ? "case x of" : "select case x");
        for (int o = 1; o <= options; ++o) {
            const std::string label = std::to_string(o);
            // 0 no nested CASE, 1 right after the label, 2 among the statements
            const int nested = depth < maxDepth_ && casesOpen_ < 4 && pick(5) < 2 ? 1 + pick(2) : 0;
            if (pascal()) {
                put(label + ":");
                if (nested == 1) {
                    caseBlock(depth + 1);
                } else {
                    put("begin");
                    if (nested == 2)
                        caseAmongStatements(depth);
                    else
                        body(depth);
                    put("end;");
                }
            } else {
                put("case " + label);
                if (nested == 2) {
                    caseAmongStatements(depth);
                } else {
                    if (nested == 1) caseBlock(depth + 1);
                    body(depth);
                }
            }
        }
        if (!pascal() && pick(2)) {
            put("case else");
            body(depth);
        }
        put(pascal() ? "end;" : "end select");
        --casesOpen_;
    }
    void caseAmongStatements(int depth) {
        if (pick(2)) body(depth);
        caseBlock(depth + 1);
        if (pick(2)) body(depth);
    }
    void ifBlock(int depth) {
        const bool withElse = pick(2);
        put("if a > 1 then");
        if (pascal()) put("begin");
        body(depth);
        if (pascal()) put(withElse ? "end" : "end;");
        if (withElse) {
            put("else");
            if (pascal()) put("begin");
            body(depth);
            if (pascal()) put("end;");
        }
        if (!pascal()) put("end if");
    }
    // A WHILE or a REPEAT around what comes between opening and closing it.
    std::vector<bool> repeats_;  // of the loops open
    void loopOpen() {
        const bool repeat = pick(2);
        if (repeat) {
            put(pascal() ? "repeat" : "do");
        } else {
            put(pascal() ? "while x < 3 do" : "do while x < 3");
            if (pascal()) put("begin");
        }
        repeats_.push_back(repeat);
    }
    void loopClose() {
        const bool repeat = repeats_.back();
        repeats_.pop_back();
        if (repeat)
            put(pascal() ? "until a > 1;" : "loop until a > 1");
        else
            put(pascal() ? "end;" : "loop");
    }
    void loopBlock(int depth) {
        loopOpen();
        body(depth);
        loopClose();
    }
};

// Every press writes its undo snapshot through to the disk; the many charts
// of these tests keep their work folders in memory where the system has a
// memory file system.
class WorkFoldersInMemory {
public:
    WorkFoldersInMemory() {
        const char* old = std::getenv("TMPDIR");
        had_ = old != nullptr;
        if (had_) old_ = old;
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            ::setenv("TMPDIR", "/dev/shm", 1);
    }
    ~WorkFoldersInMemory() {
        if (had_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    bool had_ = false;
    std::string old_;
};

long fromEnvironment(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(NestedCaseProperty, RandomPressesAndClosesKeepTheChartSound) {
    WorkFoldersInMemory memory;
    const long charts = fromEnvironment("TRAZALIN_PROPERTY_CHARTS", 500);
    const long first = fromEnvironment("TRAZALIN_PROPERTY_SEED", 20261212);
    const int maxDepth = static_cast<int>(fromEnvironment("TRAZALIN_PROPERTY_DEPTH", 6));
    int nestedCases = 0;
    for (long n = 0; n < charts; ++n) {
        const auto seed = static_cast<uint32_t>(first + n);
        Chart chart;
        RandomCharts random(seed, maxDepth);
        std::string report;
        ASSERT_TRUE(random.run(chart, 40, report)) << "seed " << seed << ", " << report;
        for (const ElementRecord& e : chart.elements()) {
            const std::string k = e.Key.trimmed();
            if (e.Kind == 7 && depth(chart, k.substr(0, k.size() - 1)) >= 2) {
                ++nestedCases;
                break;
            }
        }
    }
    // The run reached what it is meant to check.
    EXPECT_GT(nestedCases, charts / 4);
}

// Charts seven to nine deep that once came apart: a range of options made
// from a CASE left over from an earlier shift parted an IF from one of its
// sides, and the side from the lines that lead to it; or making room took a
// loop above a CASE for an option and moved a CASE that does not hold the new
// element.
TEST(NestedCaseProperty, DeeperChartsThatOnceCameApart) {
    WorkFoldersInMemory memory;
    const std::pair<int, uint32_t> charts[] = {{7, 4484}, {7, 52381}, {8, 870}, {8, 4484}, {8, 7257}, {9, 9608724}};
    for (auto [maxDepth, seed] : charts) {
        Chart chart;
        RandomCharts random(seed, maxDepth);
        std::string report;
        EXPECT_TRUE(random.run(chart, 40, report)) << "depth " << maxDepth << ", seed " << seed << ", " << report;
    }
}

// A CASE inside an option of another CASE, at least `levels` deep.
bool holdsNestedCase(const Chart& chart, int levels) {
    for (const ElementRecord& e : chart.elements()) {
        if (e.Kind != 7) continue;
        int cases = 0;
        const std::string k = e.Key.trimmed();
        for (const ElementRecord& a : chart.elements()) {
            const std::string ak = a.Key.trimmed();
            if (a.Kind == 7 && ak.size() <= k.size() && k.compare(0, ak.size(), ak) == 0) ++cases;
        }
        if (cases >= levels) return true;
    }
    return false;
}

bool everyCaseClosed(const Chart& chart) {
    for (const ElementRecord& e : chart.elements())
        if (e.Kind == 7 && peekRecord<CaseRecord>(chart.c.store, F_CASOG, e.RecordNumber).CloseY == 0) return false;
    return true;
}

TEST(NestedCaseProperty, ConvertedNestedCaseTextsAreSound) {
    WorkFoldersInMemory memory;
    const long texts = fromEnvironment("TRAZALIN_PROPERTY_TEXTS", 30);
    // From seed 100 on the run takes in a Visual Basic text (seed 124) that
    // once left a box off the line from the closed CASE before it.
    const long first = fromEnvironment("TRAZALIN_PROPERTY_TEXT_SEED", 100);
    const int maxDepth = static_cast<int>(fromEnvironment("TRAZALIN_PROPERTY_DEPTH", 6));
    for (int language : {1, 3}) {
        int completed = 0, threeLevels = 0;
        std::string firstStopped;  // the first text not converted whole, with the box that ended it
        for (long n = 0; n < texts; ++n) {
            const std::string text = NestedCaseText(static_cast<uint32_t>(first + n), language, maxDepth).program();
            Chart chart;
            clickElement(chart.c, "1");
            chart.c.g.TargetLanguage = language;
            chart.c.mesa.controlfuenteText = text;
            StartConversion(chart.c);
            const bool ran = !chart.host.shown.empty() && chart.host.shown.back().text == "Conversion Completed";
            if (ran && everyCaseClosed(chart))
                ++completed;
            else if (firstStopped.empty())
                firstStopped = (!ran ? chart.host.shown.empty() ? std::string("no box")
                                                                : chart.host.shown.back().title + ": " +
                                                                      chart.host.shown.back().text
                                     : std::string("a CASE left open")) +
                               "\nconverted from:\n" + text;
            if (holdsNestedCase(chart, 3)) ++threeLevels;
            const std::vector<std::string> problems = chart.problems();
            ASSERT_TRUE(problems.empty()) << "language " << language << ", text seed " << first + n << ":\n"
                                          << chart.report("not sound") << "\nconverted from:\n"
                                          << text;
        }
        // Every text is converted whole, its CASEs closed, and many nest CASEs three deep.
        EXPECT_EQ(completed, texts) << "language " << language << ", first not whole: " << firstStopped;
        EXPECT_GT(threeLevels, texts / 4) << "language " << language;
    }
}

// The shapes that used to come apart, each checked after every action.
struct Step {
    const char* key;
    int code;  // 0: close the element
    char side;
};

std::unique_ptr<Chart> expectSoundThroughout(const std::vector<Step>& steps) {
    auto chart = std::make_unique<Chart>();
    for (const Step& s : steps) {
        if (s.code == 0)
            chart->close(s.key);
        else
            chart->press(s.key, s.code, s.side);
        EXPECT_TRUE(chart->problems().empty()) << chart->report("not sound");
        if (::testing::Test::HasFailure()) break;
    }
    return chart;
}

TEST(NestedCaseProperty, ANestedCaseOptionNeverLandsOnAnother) {
    auto chart = expectSoundThroughout({{"1", Case, 'F'}, {"2", If, 'F'}, {"211", Case, 'F'}, {"21121", Box, 'F'},
                                        {"21121", Repeat, 'T'}});
    // The new REPEAT stays the selection, framed where it stands now.
    const Context& c = chart->c;
    const ElementRecord selected = c.store.ElementBuffer;
    EXPECT_EQ(selected.Key.trimmed(), "2112121");
    EXPECT_EQ(peekRecord<ElementRecord>(c.store, F_GENER, c.store.position(F_GENER) - 1), selected);
    EXPECT_EQ(c.scene.MARCA.Left, c.scene.ini_repe[selected.ControlIndex].Left - 50);
    EXPECT_EQ(selected.X, elementWithKey(c.store, "211212").X + 250);

    expectSoundThroughout({{"1", If, 'F'}, {"2", Case, 'F'}, {"221", Case, 'T'}, {"22111", Repeat, 'F'},
                           {"22111", Repeat, 'F'}});
}

TEST(NestedCaseProperty, AWideningInnerOptionPushesTheOuterOptionsRight) {
    expectSoundThroughout({{"1", Case, 'F'}, {"2", Case, 'T'}, {"211", While, 'T'}, {"2", For, 'F'},
                           {"221", Repeat, 'F'}, {"211", If, 'F'}, {"21111", If, 'T'}});
}

TEST(NestedCaseProperty, AnIfKeepsItsElseSide) {
    expectSoundThroughout({{"1", If, 'F'}, {"2", If, 'F'}, {"221", Case, 'F'}, {"221", Case, 'T'},
                           {"22111", Repeat, 'F'}, {"22111", Case, 'F'}});
}

// The UNTIL symbol shown by a REPEAT's close lands on an option of a CASE
// further down another branch.
TEST(NestedCaseProperty, AClosedRepeatsUntilSymbolKeepsClearOfOtherBranches) {
    expectSoundThroughout({{"1", Case, 'F'}, {"2", If, 'T'}, {"211", Case, 'F'}, {"21121", Box, 'T'},
                           {"2112111", If, 'F'}, {"21121", Repeat, 'T'}, {"2112112", Case, 'T'},
                           {"211211211", Box, 'F'}, {"2112121", Repeat, 'F'}, {"211211211", Box, 'T'},
                           {"21121211", Box, 'T'}, {"21121211", 0, ' '}});
}

// A new option of a CASE on an else side inside a loop: a room-making shift
// meant for another CASE takes the option away from its first element.
TEST(NestedCaseProperty, AnOptionStaysOverItsFirstElement) {
    expectSoundThroughout({{"1", Box, 'F'}, {"2", Case, 'T'}, {"3", While, 'T'}, {"311", If, 'F'},
                           {"3111", Case, 'F'}, {"311121", Case, 'F'}, {"311121", While, 'F'}});
}

// A CASE head stepped aside on an else side, its later options on top of each
// other and a segment from its stub left where the head stood.
TEST(NestedCaseProperty, AMovedCaseHeadsStubStillReachesItsOptions) {
    expectSoundThroughout({{"1", Box, 'F'}, {"2", While, 'T'}, {"3", While, 'T'}, {"31", If, 'T'},
                           {"311", Case, 'F'}, {"31121", While, 'F'}, {"3112111", Box, 'T'}, {"31121", Case, 'T'},
                           {"3112111", 0, ' '}, {"3112111", Box, 'T'}, {"3112112", Case, 'T'},
                           {"3112121", Box, 'T'}, {"3112121", Box, 'T'}});
}

// Six deep: two loops around an IF whose else side holds three nested CASEs.
// The second option of the middle CASE made room on a walk that, above every
// option, took a CASE left over from an earlier shift: the range meant for its
// options ran on and took the box after the inner CASE away from the line
// that leads to it from the CASE's closing point.
TEST(NestedCaseProperty, SixDeepTheElementAfterAClosedCaseKeepsItsLine) {
    auto chart = expectSoundThroughout({{"1", Repeat, 'T'}, {"2", Repeat, 'T'}, {"21", If, 'T'}, {"211", Box, 'T'},
                                        {"211", Case, 'F'}, {"21121", Case, 'F'}, {"2112111", Case, 'F'},
                                        {"211211111", Box, 'F'}, {"211211111", Box, 'F'}, {"211211111", 0, ' '},
                                        {"211211111", Box, 'F'}, {"2112111", Box, 'F'}});
    // The box stays in the column of the option that holds it, under the CASE.
    const WorkFiles& s = chart->c.store;
    EXPECT_EQ(elementWithKey(s, "211211112").X, elementWithKey(s, "211211111").X);
    EXPECT_EQ(elementWithKey(s, "211211112").X, elementWithKey(s, "21121111").X + 250);
}

// A new option for a CASE makes room on a walk that, above every option, can
// take a CASE left over from an earlier shift: the options reckoned from that
// CASE ran into the else side of an IF from outside the IF, or stopped short
// of an IF's true side and took the IF without it, and the side and its lines
// came apart. Seven and eight deep: an IF beside nested CASEs in an option (the
// options before the new one), an IF whose sides hold CASEs (the options after
// it), the same under loops and IF sides, and an IF on the way to the new
// element whose true side holds a CASE.
TEST(NestedCaseProperty, AnIfsSidesStayWithTheIf) {
    expectSoundThroughout({{"1", Case, 'F'}, {"2", Case, 'F'}, {"2", Box, 'F'}, {"221", Box, 'T'},
                           {"222", While, 'T'}, {"223", If, 'T'}, {"2231", Case, 'F'}, {"223121", If, 'T'},
                           {"22312111", Box, 'F'}, {"22312111", Box, 'T'}, {"2231211111", Case, 'T'},
                           {"2231211112", Case, 'F'}, {"223121", Repeat, 'F'}});
    expectSoundThroughout({{"1", For, 'F'}, {"2", For, 'T'}, {"21", If, 'F'}, {"211", Case, 'T'},
                           {"21111", Case, 'T'}, {"21111", If, 'T'}, {"2111121", Repeat, 'T'},
                           {"211112111", Case, 'F'}, {"2111121111", Box, 'F'}, {"2111121", Case, 'F'},
                           {"21111", Case, 'F'}, {"2111121111", Box, 'F'}});
    expectSoundThroughout({{"1", Box, 'F'}, {"2", Case, 'F'}, {"3", Box, 'T'}, {"311", Repeat, 'F'},
                           {"312", If, 'F'}, {"3121", Repeat, 'F'}, {"312121", If, 'F'}, {"3121211", Case, 'F'},
                           {"312121121", While, 'F'}, {"312121121", Case, 'F'}, {"31212112121", While, 'F'},
                           {"3121211", For, 'T'}, {"312121111", Case, 'T'}, {"3121211111", Case, 'T'},
                           {"31212112121", Box, 'F'}});
    expectSoundThroughout({{"1", For, 'F'}, {"2", Repeat, 'T'}, {"21", If, 'T'}, {"211", If, 'F'},
                           {"21121", Case, 'F'}, {"2112121", Box, 'F'}, {"2112121", Case, 'T'},
                           {"211212121", If, 'F'}, {"21121212111", Case, 'T'}, {"2112121211111", Box, 'T'},
                           {"211212111", Case, 'F'}, {"211212112", Case, 'T'}, {"2112121211111", Box, 'T'}});
}

// A new option for a CASE inside a loop that lies in an option of another
// CASE: making room went up past the CASE head and took the loop above it for
// an option level, reckoning its ranges from a CASE whose options do not hold
// the new element, and moved a REPEAT off the line that enters it.
TEST(NestedCaseProperty, ALoopAboveACaseIsNoOptionLevel) {
    expectSoundThroughout({{"1", If, 'F'}, {"2", While, 'T'}, {"211", Box, 'F'}, {"2111", If, 'F'},
                           {"2112", Box, 'F'}, {"211221", Case, 'F'}, {"211222", While, 'T'},
                           {"21122211", If, 'T'}, {"211222111", Repeat, 'T'}, {"21122211111", Case, 'F'},
                           {"211222111111", Case, 'T'}, {"211222", Case, 'F'}, {"211222111111", For, 'F'}});
}

// A Pascal text nine deep whose conversion once left an element off the line
// that enters it, for the same reason.
TEST(NestedCaseProperty, ANineDeepConvertedTextStaysSound) {
    WorkFoldersInMemory memory;
    const std::string text = NestedCaseText(960162, 1, 9).program();
    Chart chart;
    clickElement(chart.c, "1");
    chart.c.g.TargetLanguage = 1;
    chart.c.mesa.controlfuenteText = text;
    StartConversion(chart.c);
    ASSERT_FALSE(chart.host.shown.empty());
    EXPECT_EQ(chart.host.shown.back().text, "Conversion Completed");
    EXPECT_TRUE(chart.problems().empty()) << chart.report("not sound") << "\nconverted from:\n" << text;
    EXPECT_TRUE(everyCaseClosed(chart));
}

TEST(NestedCaseProperty, SixDeepConvertedTheElementAfterAClosedCaseKeepsItsLine) {
    WorkFoldersInMemory memory;
    std::string text;
    for (const char* line : {"Do", "Do", "If a > 1 Then", "x = 0", "Else", "Select Case k", "Case 1", "Select Case k",
                             "Case 1", "Select Case k", "Case 1", "x = 1", "Case 2", "x = 2", "End Select", "x = 3",
                             "Case 2", "x = 4", "End Select", "Case 2", "x = 5", "End Select", "End If",
                             "Loop Until a > 1", "Loop Until b > 1"})
        text += std::string(line) + "\r\n";
    Chart chart;
    clickElement(chart.c, "1");
    chart.c.g.TargetLanguage = 3;
    chart.c.mesa.controlfuenteText = text;
    StartConversion(chart.c);
    ASSERT_FALSE(chart.host.shown.empty());
    EXPECT_EQ(chart.host.shown.back().text, "Conversion Completed");
    EXPECT_TRUE(chart.problems().empty()) << chart.report("not sound");
    EXPECT_TRUE(everyCaseClosed(chart));
}

}  // namespace
}  // namespace tz::test
