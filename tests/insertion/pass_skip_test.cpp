// Column passes that settle are made at once, by the whole distance, both in a
// press at a CASE head and in the mending of branches that stand on top of
// each other. Each chart here takes that jump; the same actions with the jump
// forbidden, every pass made one by one, must leave the same files, buffers,
// file positions, scene and message boxes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../bench/PressedChart.h"
#include "closing/Closing.h"
#include "insertion/ColumnPasses.h"
#include "insertion/RoomChecks.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/ProjectLoad.h"
#include "layout/Shift.h"
#include "store/ProjectText.h"

namespace tz::test {
namespace {

struct Outcome {
    std::string text;
    passes::PassState state;
    std::vector<std::string> shown;
    long jumps = 0;
};

class Chart : public RoomChart {
public:
    void TestBody() override {}
    using RoomChart::press;
    using RoomChart::options;
    using RoomChart::elements;
    using RoomChart::el;
    // Changes one number of the element's record, as a hand edit of the file would.
    void damage(const std::string& key, const std::function<void(ElementRecord&)>& edit) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        ASSERT_EQ(c.mesa.Found, 1) << key;
        edit(c.store.ElementBuffer);
        c.store.putBack(F_GENER);
    }
    // Saves the chart and opens it again, as the user would after the edit.
    void reopen() {
        const std::string file = dir.file("EDITED.TZL");
        ASSERT_TRUE(writeFileAtomically(file, BuildProjectText(c.store)));
        ASSERT_TRUE(OpenProject(c, file));
    }
    // The scene built again from the work files as they stand: for damage
    // that Open refuses in a file (two elements of one image).
    void rebuild() { ShowLoadedChart(c); }
};

Outcome run(bool jumps, const std::function<void(Chart&)>& setUp, const std::function<void(Chart&)>& act) {
    Chart f;
    setUp(f);
    f.host.shown.clear();
    passes::AllowSkips(jumps);
    const long before = passes::SkipsMade();
    act(f);
    passes::AllowSkips(true);
    Outcome o;
    o.jumps = passes::SkipsMade() - before;
    o.text = BuildProjectText(f.c.store);
    o.state = passes::Take(f.c);
    for (const auto& box : f.host.shown) o.shown.push_back(box.text);
    return o;
}

void expectSame(const Outcome& jumped, const Outcome& stepped) {
    EXPECT_GT(jumped.jumps, 0) << "the chart did not take the jump";
    EXPECT_EQ(stepped.jumps, 0);
    EXPECT_TRUE(jumped.text == stepped.text) << "the project texts differ";
    EXPECT_TRUE(jumped.state.positions == stepped.state.positions) << "the positions differ";
    EXPECT_TRUE(jumped.state.bytes == stepped.state.bytes) << "the records or buffers differ";
    EXPECT_EQ(jumped.state.where, stepped.state.where);
    EXPECT_TRUE(jumped.state.controls == stepped.state.controls) << "the scene differs";
    EXPECT_EQ(jumped.shown, stepped.shown);
}

struct Row {
    const char* what;
    std::function<void(Chart&)> setUp;
    std::function<void(Chart&)> act;
};

TEST(ColumnPassJumps, LeaveTheChartAsEveryPassMadeOneByOne) {
    constexpr double kFar = 300 * 700;
    const Row rows[] = {
        // A new option at a head whose last option stands far right: the
        // passes at the head move the columns back, many at a time.
        {"CASE head, an option far right",
         [&](Chart& f) {
             f.press("1", Case);
             f.options("2", 2);
             f.damage("22", [&](ElementRecord& e) { e.X += kFar; });
             f.reopen();
         },
         [](Chart& f) { f.press("2", Box); }},
        {"CASE head on an IF side, an option far left",
         [&](Chart& f) {
             f.press("1", If);
             f.press("2", Case, 'T');
             f.options("211", 2);
             f.damage("2112", [&](ElementRecord& e) { e.X -= kFar; });
             f.reopen();
         },
         [](Chart& f) { f.press("211", Box); }},
        // An option whose image index names another option's image: the
        // mending asks for the same move again and again.
        {"nested CASE, an option with another's image",
         [](Chart& f) {
             f.press("1", Case);
             f.press("2", Case);
             f.options("211", 3);
             f.options("2", 2);
             int other = 0;
             for (const ElementRecord& e : f.elements())
                 if (e.Key.trimmed() == "2113") other = e.ControlIndex;
             f.damage("2111", [&](ElementRecord& e) { e.ControlIndex = static_cast<int16_t>(other); });
             f.rebuild();
         },
         [](Chart& f) { f.press("2", Box); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        expectSame(run(true, r.setUp, r.act), run(false, r.setUp, r.act));
    }
}


// A new option at the head of a CASE that holds the whole chart moves every
// column back under the centre line, the passes made as one: on charts of
// random presses (the benchmark's mixed shape, small) it leaves what every
// pass made one by one leaves. Where one column stands at a fraction of a
// twip, one sum of the whole distance rounds otherwise than the steps: the
// passes are made one by one, and leave the same.
TEST(ColumnPassJumps, ANewOptionAtAHeadHoldingTheChartLeavesWhatThePassesOneByOneLeave) {
    const auto pressed = [](uint32_t seed, const char* key, float x) {
        return [=](Chart& f) {
            bench::PressedChart chart(f.c, 240, seed);
            if (key) {
                f.damage(key, [&](ElementRecord& e) { e.X = x; });
                f.reopen();
            }
        };
    };
    const auto newOption = [](Chart& f) { f.press("2", Box); };
    for (const uint32_t seed : {29u, 3u, 11u}) {
        SCOPED_TRACE(seed);
        expectSame(run(true, pressed(seed, nullptr, 0), newOption), run(false, pressed(seed, nullptr, 0), newOption));
    }
    for (const float x : {-199.92f, -198.83f}) {
        SCOPED_TRACE(x);
        const Outcome fast = run(true, pressed(29, "211", x), newOption),
                      slow = run(false, pressed(29, "211", x), newOption);
        EXPECT_TRUE(fast.text == slow.text) << "the project texts differ";
        EXPECT_TRUE(fast.state.positions == slow.state.positions) << "the positions differ";
        EXPECT_TRUE(fast.state.controls == slow.state.controls) << "the scene differs";
    }
}


// The benchmark's other shapes, small: a CASE whose options hold a run of
// boxes and a WHILE of more (case), towers of WHILEs in the options (deep),
// and WHILEs holding CASEs of IFs (loops). New options at the head leave
// what the passes one by one leave.
TEST(ColumnPassJumps, ANewOptionOnTheBenchmarksShapesLeavesWhatThePassesOneByOneLeave) {
    const auto next = [](std::string key) {
        key.back() = static_cast<char>(key.back() + 1);
        return key;
    };
    const auto close = [](Chart& f, const std::string& key, void (*how)(Context&)) {
        ASSERT_TRUE(bench::selectElement(f.c, key)) << key;
        how(f.c);
    };
    const auto newOptions = [](Chart& f) {
        for (int i = 0; i < 4; ++i) f.press("2", Box);
    };
    const Row rows[] = {
        {"case",
         [&](Chart& f) {
             f.press("1", Case);
             for (char o = '1'; o < '5'; ++o) {
                 f.press("2", Box);
                 std::string box = std::string("2") + o + "1";
                 for (int i = 0; i < 4; ++i, box = next(box)) f.press(box, Box);
                 f.press(box, While);
                 const std::string loop = next(box);
                 f.press(loop, Box);
                 f.press(loop + "1", Box);
                 close(f, loop, CloseWhileStructure);
             }
         },
         newOptions},
        {"deep",
         [&](Chart& f) {
             f.press("1", Case);
             for (char o = '1'; o < '4'; ++o) {
                 f.press("2", While);
                 const std::string outer = std::string("2") + o + "1";
                 std::string k = outer;
                 for (int d = 1; d < 5; ++d, k += "1") f.press(k, While);
                 f.press(k, Box);
                 f.press(k + "1", Box);
                 for (std::string w = k; w.size() >= outer.size(); w.pop_back()) close(f, w, CloseWhileStructure);
                 f.press(outer, Box);
             }
         },
         newOptions},
        {"loops",
         [&](Chart& f) {
             f.press("1", Case);
             for (char o = '1'; o < '4'; ++o) {
                 f.press("2", While);
                 const std::string loop = std::string("2") + o + "1", head = loop + "1";
                 f.press(loop, Case);
                 for (char p = '1'; p < '4'; ++p) {
                     f.press(head, If);
                     const std::string cond = head + p + "1";
                     f.press(cond, Box, 'T');
                     f.press(cond, Box, 'F');
                     close(f, cond, CloseIfStructure);
                 }
                 close(f, head, CloseCaseStructure);
                 close(f, loop, CloseWhileStructure);
             }
         },
         newOptions},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        expectSame(run(true, r.setUp, r.act), run(false, r.setUp, r.act));
    }
}


// Passes that move a position by a growing amount never settle: the jump is
// made only when two passes in a row moved every position alike. (Such a pass
// breaks the passes' contract; the check is what keeps the chart whole if one
// ever does.)
TEST(ColumnPassJumps, PassesThatMoveUnevenlyAreMadeOneByOne) {
    for (const double growth : {100.0, -100.0}) {
        Chart f;
        f.press("1", Box);
        const double start = f.el("2").X;
        int made = 0;
        const long before = passes::SkipsMade();
        RepeatColumnPass(f.c, 10, [&] {
            ++made;
            f.damage("2", [&](ElementRecord& e) { e.X += static_cast<float>(700 + growth * made); });
        });
        EXPECT_EQ(passes::SkipsMade(), before) << growth;
        EXPECT_EQ(made, 10);
        EXPECT_EQ(f.el("2").X, start + 10 * 700 + growth * 55) << growth;
    }
}


// The settling passes keep one state whole and compare the later ones with it
// in place. That comparison must answer as comparing a full copy would, and
// give the same positions, whatever differs: on charts of random presses,
// after a pass, and after each kind of change a pass might make.
TEST(ColumnPassJumps, InPlaceComparisonAnswersAsACopy) {
    struct Change {
        const char* what;
        std::function<void(Chart&)> make;
    };
    auto element = [](Chart& f, long n) {
        f.c.store.get(F_GENER, 1 + n % f.c.store.recordCount(F_GENER));
        return f.c.store.position(F_GENER) - 1;
    };
    const Change changes[] = {
        {"nothing", [](Chart&) {}},
        {"a column pass",
         [](Chart& f) {
             f.c.mesa.ShiftStartKey = "2";
             f.c.mesa.ShiftEndKey = "3";
             ShiftRangeLeft700(f.c);
         }},
        {"an element's X",
         [&](Chart& f) {
             const long n = element(f, 3);
             f.c.store.ElementBuffer.X += 700;
             f.c.store.put(F_GENER, n);
         }},
        {"an element's Y",
         [&](Chart& f) {
             const long n = element(f, 5);
             f.c.store.ElementBuffer.Y += 1;
             f.c.store.put(F_GENER, n);
         }},
        {"a line's X2 and its owner",
         [](Chart& f) {
             f.c.store.get(F_LINEA, 1);
             f.c.store.ConnectorBuffer.X2 += 700;
             f.c.store.put(F_LINEA, 1);
             f.c.store.get(F_LINEA, f.c.store.recordCount(F_LINEA));
             f.c.store.ConnectorBuffer.OwnerKey = KeyText("9");
             f.c.store.putBack(F_LINEA);
         }},
        {"the last byte of a file without positions (its buffer and position kept)",
         [](Chart& f) {
             WorkFiles& s = f.c.store;
             const long n = s.recordCount(F_TRABAJ), at = s.position(F_TRABAJ);
             std::vector<uint8_t> rec(s.peek(F_TRABAJ, n), s.peek(F_TRABAJ, n) + ProcessRecord::Length);
             rec.back() ^= 1;
             s.putBytes(F_TRABAJ, n, rec.data());
             s.setPosition(F_TRABAJ, at);
         }},
        {"a buffer", [](Chart& f) { f.c.store.IfBuffer.TrueLine += 1; }},
        {"a buffer's position", [](Chart& f) { f.c.store.CaseBuffer.NextBranchX += 700; }},
        {"a file's position", [](Chart& f) { f.c.store.setPosition(F_IF, f.c.store.position(F_IF) + 1); }},
        {"a record more",
         [](Chart& f) {
             f.c.store.get(F_LINEA, 1);
             f.c.store.put(F_LINEA, f.c.store.recordCount(F_LINEA) + 1);
         }},
        {"a control's Left", [](Chart& f) { f.c.scene.LINEAS.items().back().Left += 1; }},
        {"a control's Top", [](Chart& f) { f.c.scene.TEXTO.items().back().Top += 1; }},
        {"the frame", [](Chart& f) { f.c.scene.MARCA.Y2 += 1; }},
        {"a control more", [](Chart& f) { f.c.scene.LINEAS.items().emplace_back(); }},
        {"the lookup state", [](Chart& f) { f.c.mesa.SearchKey += "1"; }},
    };
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + ", seed " + std::to_string(seed));
            Chart f;
            std::mt19937 rng(seed);
            f.press("1", Case);
            static constexpr int kCodes[] = {Box, Box, If, Case, While};
            for (int i = 0; i < 40; ++i) {
                const std::vector<ElementRecord> all = f.elements();
                const ElementRecord& e = all[rng() % all.size()];
                f.press(e.Key.trimmed(), kCodes[rng() % std::size(kCodes)], rng() % 2 ? 'T' : 'F');
            }
            const passes::PassState kept = passes::Take(f.c);
            change.make(f);
            const passes::PassState now = passes::Take(f.c);
            std::vector<double> positions;
            const bool same = passes::SameApartFromPositions(f.c, kept, positions);
            EXPECT_EQ(same, kept.sameApartFromPositions(now));
            if (same) EXPECT_TRUE(positions == now.positions);
        }
    }
}

}  // namespace
}  // namespace tz::test
