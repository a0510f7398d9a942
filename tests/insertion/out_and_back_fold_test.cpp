// Making room moves the options before the trigger's right and back left
// when a level's side stays on the left, and the trigger's option and the
// later ones left and back right when a right side follows a left one (or a
// new IF finds no side); where nothing can tell the two apart, only the
// options that really move are moved. Both ways must leave
// the same program: twin charts grown by the same presses, one made with the
// fold and one without, compared after every press (records as held and as
// on disk, buffers, positions, the scene and the lookup state), the set-ups
// asked directly on charts of random keys, and the same random programs
// converted both ways. Some charts have positions off the whole number, some
// lines that the options before the trigger's share with the rest, some a
// CASE's stub reached from its options (its record's key now and then set in
// by a blank), some canvas lines drawn off the whole number where their
// records are whole, some CASE heads after their options in the file: there
// the fold must see that it differs and give way. The canvas is compared to
// the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "insertion/BranchWidening.h"
#include "insertion/Insertion.h"
#include "insertion/RoomChecks.h"
#include "layout/Shift.h"
#include "store/ProjectText.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramState.h"
#include "support/Presses.h"
#include "support/ShiftSelection.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

// The canvas positions a pass moves, every bit of them: a double moved out
// and back may differ from where it stood past the digits a state shows.
std::string canvasBits(Context& c) {
    std::string out;
    Scene& s = c.scene;
    for (const ControlArray* a : {&s.INICIO, &s.trabajo, &s.si, &s.mientras, &s.ini_repe, &s.repite, &s.casos,
                                  &s.OPCION, &s.POR, &s.TEXTO, &s.cajatexto, &s.LINEAS})
        for (const Control& k : a->items())
            for (const double v : {k.Left, k.X1, k.X2}) {
                char text[32];
                std::snprintf(text, sizeof text, "%a,", v);
                out += text;
            }
    return out;
}

// The whole program, the lookup state with it, its work folder's name left out.
std::string everything(Context& c) {
    const LookupState& l = c.mesa;
    std::string state = stateOf(c) + canvasBits(c);
    for (size_t at; (at = state.find(c.g.WorkFolder)) != std::string::npos;) state.erase(at, c.g.WorkFolder.size());
    return state + "|" + l.KindTag + "|" + l.KindRecordKey + "|" + l.AltKindRecordKey + "|" +
           std::to_string(l.SearchLineIndex) + "|" + l.LineOwnerKey + "|" + l.ShiftStartKey + "|" + l.ShiftEndKey +
           "|" + l.ParentKey + "|" + l.OptionKey + "|" + l.BranchSide + "|" + l.SavedBranchSide + "|" +
           l.SidePrefixKey;
}

// Two charts made by the same presses: `a` with the fold, `b` without.
class Twins : public TwinCharts {
public:
    using TwinCharts::TwinCharts;

    template <class Fn>
    void both(Fn&& fn) {
        room::FoldOutAndBack(true);
        fn(a.c);
        room::FoldOutAndBack(false);
        fn(b.c);
        room::FoldOutAndBack(true);
    }
};

enum class Twist { None, Fractions, SharedLine, StubReached, StubReachedKeysInset };

// Every sideways position off the whole number and near the left edge,
// where 700 added and taken away again often leaves another number.
void fractions(Context& c) {
    const auto off = [](long n) { return -199.92f - 3.7f * static_cast<float>(n % 50); };
    const auto each = [&](FileNo f, auto&& set) {
        for (long r = 1; c.store.get(f, r); ++r) {
            set(r);
            c.store.put(f, r);
        }
    };
    each(F_GENER, [&](long r) { c.store.ElementBuffer.X = off(r); });
    each(F_LINEA, [&](long r) { c.store.ConnectorBuffer.X1 = off(r + 7), c.store.ConnectorBuffer.X2 = off(r + 3); });
    long n = 0;
    for (ControlArray* a : {&c.scene.si, &c.scene.casos, &c.scene.OPCION, &c.scene.TEXTO, &c.scene.LINEAS})
        for (Control& k : a->items()) k.Left = off(++n), k.X1 = off(++n);
}

// The canvas lines' ends alone off the whole number, their records whole
// (until a press draws them again): an end drawn where its record does not
// say is asked on its own.
void shownFractions(Context& c) {
    long n = 0;
    for (Control& k : c.scene.LINEAS.items()) k.X1 = -199.92 - 3.7 * static_cast<double>(++n % 50), k.X2 = k.X1 - 1;
}

// Every CASE record's key with a blank before it, as a hand-edited project
// may hold it: the key is the same one without the blanks at either end.
void caseKeysInset(Context& c) {
    for (long r = 1; c.store.get(F_CASOG, r); ++r) {
        c.store.CaseBuffer.Key = " " + c.store.CaseBuffer.Key.trimmed();
        c.store.put(F_CASOG, r);
    }
}

// The out line of every box in a CASE's first option that has a next line
// linked to the out line of a box in a later option of the same CASE, as a
// hand-edited project may join them: a pass over all the options moves that
// line once, the passes over the two parts each move it.
void sharedLines(Context& c) {
    const std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
    for (const ElementRecord& head : all) {
        if (head.Kind != 7) continue;
        const std::string k = head.Key.trimmed();
        long early = 0;
        double late = 0;
        for (const ElementRecord& e : all) {
            const std::string key = e.Key.trimmed();
            if (e.Kind != 2 || key.size() <= k.size() + 1 || key.compare(0, k.size(), k) != 0) continue;
            c.store.get(F_TRABAJ, e.RecordNumber);
            if (!(c.store.ProcessBuffer.OutLine > 0)) continue;
            if (key[k.size()] == '1' && early == 0) early = static_cast<long>(c.store.ProcessBuffer.OutLine);
            if (key[k.size()] > '1') late = c.store.ProcessBuffer.OutLine;
        }
        if (early == 0 || late == 0) continue;
        c.mesa.SearchLineIndex = static_cast<double>(early);
        FindConnectorByIndex(c);
        if (c.mesa.Found != 1) continue;
        c.store.ConnectorBuffer.NextLink = "**" + std::to_string(static_cast<long>(late));
        c.store.putBack(F_LINEA);
    }
}

// The out line of the first box in each CASE's first option with a next
// line linked to the CASE's stub: the option's segment, which reaches the
// stub, is re-stretched before the box moves the stub and after.
void stubsReached(Context& c) {
    const std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
    for (const ElementRecord& head : all) {
        if (head.Kind != 7 || !c.store.get(F_CASOG, head.RecordNumber) || !(c.store.CaseBuffer.OutLine > 0)) continue;
        const long stub = static_cast<long>(c.store.CaseBuffer.OutLine);
        const std::string option = head.Key.trimmed() + "1";
        for (const ElementRecord& e : all) {
            const std::string key = e.Key.trimmed();
            if (e.Kind != 2 || key.size() <= option.size() || key.compare(0, option.size(), option) != 0) continue;
            c.store.get(F_TRABAJ, e.RecordNumber);
            c.mesa.SearchLineIndex = c.store.ProcessBuffer.OutLine;
            FindConnectorByIndex(c);
            if (c.mesa.Found != 1) continue;
            c.store.ConnectorBuffer.NextLink = "**" + std::to_string(stub);
            c.store.putBack(F_LINEA);
            break;
        }
    }
}

void grow(Twins& t, int presses, Twist twist) {
    for (int i = 0; i < presses; ++i) {
        const std::vector<ElementRecord> all = t.elementsOf(t.a.c);
        const ElementRecord& e = all[static_cast<size_t>(t.pick(static_cast<int>(all.size())))];
        if (i == presses / 2) {
            if (twist == Twist::Fractions) t.alike(fractions);
        }
        if (twist == Twist::SharedLine && i % 10 == 9) t.alike(sharedLines);
        if ((twist == Twist::StubReached || twist == Twist::StubReachedKeysInset) && i % 10 == 9) t.alike(stubsReached);
        if (twist == Twist::StubReachedKeysInset && i % 10 == 9) t.alike(caseKeysInset);
        if (t.pick(10) == 0) {
            t.both([&](Context& c) { rightPressSymbol(c, e); });
        } else {
            PressDrawnBelow(t, e);
            t.a.host.shown.clear();
            t.b.host.shown.clear();
        }
        const std::string same = everything(t.a.c), other = everything(t.b.c);
        ASSERT_TRUE(same == other) << "press " << i << " at " << e.Key.trimmed();
    }
}

TEST(OutAndBackFold, PressesLeaveWhatThePassesOutAndBackLeave) {
    const struct Row {
        const char* what;
        Twist twist;
        bool foldsMade, foldsTakenBack;  // which of the fold's ways the rows must see
    } rows[] = {
        {"charts as pressed", Twist::None, true, false},
        {"positions off the whole number", Twist::Fractions, false, true},
        {"lines shared by the options before the trigger's and the rest", Twist::SharedLine, false, true},
        {"a CASE's stub reached from its first option", Twist::StubReached, false, true},
        {"a CASE's stub reached, its record's key set in by a blank", Twist::StubReachedKeysInset, false, true},
    };
    for (const Row& row : rows) {
        const room::FoldCount before = room::OutAndBackFolds();
        for (uint32_t seed = 5500001; seed < 5500001 + 16; ++seed) {
            SCOPED_TRACE(std::string(row.what) + ", seed " + std::to_string(seed));
            Twins t(seed);
            grow(t, 60 + t.pick(60), row.twist);
            if (::testing::Test::HasFailure()) return;
        }
        const room::FoldCount after = room::OutAndBackFolds();
        if (row.foldsMade) EXPECT_GT(after.made, before.made) << row.what << ": no fold was made";
        if (row.foldsTakenBack) EXPECT_GT(after.takenBack, before.takenBack) << row.what << ": no fold gave way";
    }
}

// The set-ups asked directly, on charts of keys drawn at random and written
// in the order drawn (IF sides that a run of options may part, CASEs
// standing where an IF's side stem is, CASE heads after their options,
// boxes whose out lines go on to other lines, options whose segments reach
// their CASE's stub, CASE heads with and without options of their own, now
// and then a position off the whole number, a canvas line's ends alone off
// it, or CASE records' keys set in by a blank), with a CASE held, a trigger
// and a count taken at random: each fold, or the passes it gives way to,
// leaves what the passes out and back leave.
void chartOfRandomKeys(Context& c, std::mt19937& rng, std::vector<std::string>& cases, std::vector<std::string>& all,
                       std::mt19937& options) {
    ChartBuilder b(c);
    auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const int kinds[] = {ChartBuilder::If, ChartBuilder::Case, ChartBuilder::Option, ChartBuilder::Option,
                         ChartBuilder::Process, ChartBuilder::Process};
    const bool off = draw(4) == 0;
    float line = 1;
    for (int n = 0; n < 50; ++n) {
        std::string key = "2";
        for (int length = draw(5); length > 0; --length) key += static_cast<char>('0' + draw(4));
        const int kind = kinds[draw(6)];
        const float x = static_cast<float>(M + 700 * (n % 7)) + (off ? 0.37f : 0.0f);
        auto e = b.element(key, kind, x, static_cast<float>(800 + 700 * n));
        all.push_back(key);
        if (kind == ChartBuilder::Case) {
            cases.push_back(key);
            const float stub = line++;
            b.line(stub, key, "", x, 0, x, 100);
            const int16_t count = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 2)(options));
            e.caseHead([&](CaseRecord& r) {
                r.OutLine = stub;
                r.BranchCount = count;
            });
        } else if (kind == ChartBuilder::Option) {
            const float in = line++, segment = line++;
            b.line(in, "**" + std::to_string(static_cast<int>(segment)), "", x, 0, x, 100);
            b.line(segment, key, "", x - 350, 0, x, 0);
            e.option([&](CaseOptionRecord& r) { r.InLine = in; });
        } else if (kind == ChartBuilder::Process) {
            const float out = line++;
            const std::string next = draw(3) == 0 ? "**" + std::to_string(1 + draw(static_cast<int>(line))) : "";
            b.line(out, key, next, x, 0, x, 100);
            e.process([&](ProcessRecord& r) { r.OutLine = out; });
        }
    }
}

// The two folds and the passes out and back each stands for.
struct Fold {
    const char* what;
    bool (*fold)(Context&, int);
    const char* side;  // BranchSide while the passes are asked
    void (*back)(Context&);
};
const Fold kFolds[] = {
    // Every option right, then those before the trigger's left.
    {"options before the trigger's out and back", ShiftOptionsFromTriggerOnly, "izquierda", ShiftOptionsBeforeLeft700},
    // Every option left (held back columns and all), then the trigger's and
    // the later ones right.
    {"the trigger's option and the later ones out and back", ShiftOptionsBeforeTriggerOnly, "derecha",
     ShiftOptionsFromRight700},
};

TEST(OutAndBackFold, SetUpsOnChartsOfRandomKeysLeaveWhatThePassesOutAndBackLeave) {
    for (const Fold& way : kFolds) {
        const room::FoldCount before = room::OutAndBackFolds();
        for (unsigned seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE(std::string(way.what) + ", seed " + std::to_string(seed));
            std::string state[2];
            for (const bool fold : {true, false}) {
                ProgramFixture f;
                std::mt19937 rng(seed), options(seed + 7919);
                std::vector<std::string> cases, all;
                chartOfRandomKeys(f.c, rng, cases, all, options);
                if (cases.empty()) break;
                Context& c = f.c;
                if (seed % 3 == 1) shownFractions(c);
                if (seed % 3 == 2) caseKeysInset(c);
                const std::string caseKey = cases[std::uniform_int_distribution<size_t>(0, cases.size() - 1)(rng)];
                std::string trigger = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
                if (std::uniform_int_distribution<int>(0, 2)(rng) > 0) trigger = caseKey + trigger.substr(1);
                const int times = 1 + std::uniform_int_distribution<int>(0, 1)(rng);
                room::LookUp(c, caseKey);
                room::ReadKind(c, "ca", caseKey);
                c.mesa.TriggerKey = trigger;
                c.mesa.BranchSide = way.side;
                c.g.StructureToInsert = times == 2 ? 4 : 1;
                room::FoldOutAndBack(fold);
                if (!way.fold(c, times)) {
                    {
                        shift::RepeatedPasses passes(times);
                        ShiftAllOptions700(c);
                    }
                    const std::string held = room::Trim(c.store.CaseBuffer.Key.str());
                    c.mesa.OptionKey = trigger.substr(0, std::min(trigger.size(), held.size() + 1));
                    shift::RepeatedPasses passes(times);
                    way.back(c);
                }
                room::FoldOutAndBack(true);
                state[fold ? 0 : 1] = everything(c);
            }
            ASSERT_TRUE(state[0] == state[1]);
        }
        EXPECT_GT(room::OutAndBackFolds().made, before.made) << way.what;
    }
}

TEST(OutAndBackFold, RandomProgramsConvertAsWithThePassesOutAndBack) {
    const room::FoldCount before = room::OutAndBackFolds();
    for (int lang = 1; lang <= 5; ++lang)
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("language " + std::to_string(lang) + ", seed " + std::to_string(seed));
            RandomChartOptions o = OptionsForLanguage(lang);
            o.maxDepth = 5;
            o.maxRun = 3;
            std::string text;
            {
                ProgramFixture f(Folder::Bare);
                BuildRowsChart(f.c, RandomChart(seed * 31 + static_cast<unsigned>(lang), o).make());
                text = GeneratedBody(f.c, lang);
            }
            auto converted = [&](bool fold) {
                room::FoldOutAndBack(fold);
                ProgramFixture f;
                DrawFromStartSymbol(f.c, lang, text);
                room::FoldOutAndBack(true);
                std::string shown;
                for (const auto& box : f.host.shown) shown += box.title + ": " + box.text + "\n";
                return everything(f.c) + shown;
            };
            ASSERT_TRUE(converted(true) == converted(false));
        }
    EXPECT_GT(room::OutAndBackFolds().made, before.made);
}

}  // namespace
}  // namespace tz::test
