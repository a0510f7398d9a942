// Making room moves the options before the trigger's right and back left
// when a level's side stays on the left; where nothing can tell the two
// apart, only the options that really move are moved. Both ways must leave
// the same program: twin charts grown by the same presses, one made with the
// fold and one without, compared after every press (records as held and as
// on disk, buffers, positions, the scene and the lookup state), and the same
// random programs converted both ways. Some charts have their CASE heads'
// records moved behind their options', some positions off the whole number
// and some lines that the options before the trigger's share with the rest:
// there the fold must see that it differs and give way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "insertion/BranchWidening.h"
#include "insertion/Insertion.h"
#include "store/ProjectText.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramState.h"
#include "support/Presses.h"
#include "support/ShiftSelection.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

// The whole program, the lookup state with it, its work folder's name left out.
std::string everything(Context& c) {
    const LookupState& l = c.mesa;
    std::string state = stateOf(c);
    for (size_t at; (at = state.find(c.g.WorkFolder)) != std::string::npos;) state.erase(at, c.g.WorkFolder.size());
    return state + "|" + l.KindTag + "|" + l.KindRecordKey + "|" + l.AltKindRecordKey + "|" +
           std::to_string(l.SearchLineIndex) + "|" + l.LineOwnerKey + "|" + l.ShiftStartKey + "|" + l.ShiftEndKey +
           "|" + l.ParentKey + "|" + l.OptionKey + "|" + l.BranchSide + "|" + l.SavedBranchSide + "|" +
           l.SidePrefixKey;
}

// Two charts made by the same presses: `a` with the fold, `b` without.
class Twins : public SeededDraws {
public:
    explicit Twins(uint32_t seed) : SeededDraws(seed) {}
    ProgramFixture a, b;

    template <class Fn>
    void both(Fn&& fn) {
        room::FoldOutAndBack(true);
        fn(a.c);
        room::FoldOutAndBack(false);
        fn(b.c);
        room::FoldOutAndBack(true);
    }
    // Changes made to both charts alike, with the fold's way of no account.
    template <class Fn>
    void alike(Fn&& fn) {
        fn(a.c);
        fn(b.c);
    }
};

enum class Twist { None, HeadsAfterOptions, Fractions, SharedLine, StubReached };

// Each CASE head's record trades places with its last option's, kind
// records and all, as a project written in another order reads.
void headsAfterOptions(Context& c) {
    const std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
    for (size_t h = 0; h < all.size(); ++h) {
        if (all[h].Kind != 7) continue;
        const std::string head = all[h].Key.trimmed();
        for (size_t o = all.size(); o-- > h + 1;) {
            const std::string key = all[o].Key.trimmed();
            if (all[o].Kind != 8 || key.size() != head.size() + 1 || key.compare(0, head.size(), head) != 0) continue;
            const long hr = static_cast<long>(h) + 1, orr = static_cast<long>(o) + 1;
            c.store.get(F_GENER, hr);
            const ElementRecord headRecord = c.store.ElementBuffer;
            c.store.get(F_GENER, orr);
            c.store.put(F_GENER, hr);
            c.store.ElementBuffer = headRecord;
            c.store.put(F_GENER, orr);
            c.store.get(F_CASOG, headRecord.RecordNumber);
            c.store.CaseBuffer.ElementRecordNumber = static_cast<int16_t>(orr);
            c.store.put(F_CASOG, headRecord.RecordNumber);
            c.store.get(F_CASOE, all[o].RecordNumber);
            c.store.CaseOptionBuffer.ElementRecordNumber = static_cast<int16_t>(hr);
            c.store.put(F_CASOE, all[o].RecordNumber);
            break;
        }
    }
}

// Every sideways position off the whole number and near the left edge,
// where 700 added and taken away again often leaves another number.
void fractions(Context& c) {
    const auto off = [](long n) { return -199.92f - 3.7f * static_cast<float>(n % 50); };
    for (long r = 1; r <= c.store.recordCount(F_GENER); ++r) {
        c.store.get(F_GENER, r);
        c.store.ElementBuffer.X = off(r);
        c.store.put(F_GENER, r);
    }
    for (long r = 1; r <= c.store.recordCount(F_LINEA); ++r) {
        c.store.get(F_LINEA, r);
        c.store.ConnectorBuffer.X1 = off(r + 7);
        c.store.ConnectorBuffer.X2 = off(r + 3);
        c.store.put(F_LINEA, r);
    }
    long n = 0;
    for (ControlArray* a : {&c.scene.si, &c.scene.casos, &c.scene.OPCION, &c.scene.TEXTO, &c.scene.LINEAS})
        for (Control& k : a->items()) {
            k.Left = off(++n);
            k.X1 = off(++n);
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
            if (twist == Twist::HeadsAfterOptions) t.alike(headsAfterOptions);
            if (twist == Twist::Fractions) t.alike(fractions);
        }
        if (twist == Twist::SharedLine && i % 10 == 9) t.alike(sharedLines);
        if (twist == Twist::StubReached && i % 10 == 9) t.alike(stubsReached);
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
        {"CASE heads behind their options", Twist::HeadsAfterOptions, true, false},
        {"positions off the whole number", Twist::Fractions, false, true},
        {"lines shared by the options before the trigger's and the rest", Twist::SharedLine, false, true},
        {"a CASE's stub reached from its first option", Twist::StubReached, false, true},
    };
    for (const Row& row : rows) {
        const room::FoldCount before = room::OutAndBackFolds();
        for (uint32_t seed = 5500001; seed < 5500001 + 30; ++seed) {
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
