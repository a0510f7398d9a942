#pragma once
// Shared set-up for the shift tests: a fresh context over a chart built by
// ChartBuilder, the seven members by name, and snapshots of what a shift may
// change (element X, images, captions, connector ends, next option columns).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "state/Context.h"
#include "layout/Shift.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

struct Member {
    const char* name;
    void (*run)(Context&);
    float step;
};

inline const Member kMembers[7] = {
    {"ShiftRangeRight700", &ShiftRangeRight700, 700},
    {"ShiftRangeLeft700", &ShiftRangeLeft700, -700},
    {"ShiftRangeLeft700Guarded", &ShiftRangeLeft700Guarded, -700},
    {"ShiftSideRangeRight700", &ShiftSideRangeRight700, 700},
    {"ShiftSideRangeLeft700", &ShiftSideRangeLeft700, -700},
    {"ShiftSidePrefixLeft1400", &ShiftSidePrefixLeft1400, -1400},
    {"ShiftSidePrefixRight1400", &ShiftSidePrefixRight1400, 1400},
};

inline const Member& member(const std::string& name) {
    for (const Member& m : kMembers)
        if (name == m.name) return m;
    throw std::invalid_argument(name);
}

// What a shift may change, read straight from the files and the scene.
struct Snapshot {
    std::map<std::string, float> elementX;                     // by trimmed key
    std::map<std::string, double> imageLeft, captionLeft;      // by trimmed key
    std::map<std::string, double> tailLeft;                    // REPEAT tails
    std::map<int, std::pair<float, float>> lineRecord;         // LINEA.DAT by index
    std::map<int, std::pair<double, double>> lineScene;        // LINEAS by index
    std::map<std::string, float> nextBranchX;                  // CASOG.DAT by trimmed key
};

inline Snapshot snapshot(Context& c) {
    Snapshot s;
    WorkFiles& w = c.store;
    for (const ElementRecord& e : allRecords<ElementRecord>(w, F_GENER)) {
        const std::string k = e.Key.trimmed();
        s.elementX[k] = e.X;
        if (ControlArray* a = c.scene.imageArray(e.Kind); a && a->IsLoaded(e.ControlIndex))
            s.imageLeft[k] = (*a)[e.ControlIndex].Left;
        ControlArray& cap = e.Kind == 2 ? c.scene.cajatexto : c.scene.TEXTO;
        if (e.Kind != 6 && cap.IsLoaded(e.CaptionIndex)) s.captionLeft[k] = cap[e.CaptionIndex].Left;
        if (e.Kind == 5 && c.scene.repite.IsLoaded(e.ControlIndex)) s.tailLeft[k] = c.scene.repite[e.ControlIndex].Left;
    }
    for (const ConnectorRecord& r : allRecords<ConnectorRecord>(w, F_LINEA)) {
        const int i = static_cast<int>(r.LineIndex);
        s.lineRecord[i] = {r.X1, r.X2};
        if (c.scene.LINEAS.IsLoaded(i)) s.lineScene[i] = {c.scene.LINEAS[i].X1, c.scene.LINEAS[i].X2};
    }
    for (long n = 2; n <= w.recordCount(F_CASOG); ++n) {
        const CaseRecord r = peekRecord<CaseRecord>(w, F_CASOG, n);
        s.nextBranchX[r.Key.trimmed()] = r.NextBranchX;
    }
    return s;
}

// Indices of the lines whose stored ends differ between two snapshots.
inline std::set<int> changedLines(const Snapshot& before, const Snapshot& after) {
    std::set<int> out;
    for (const auto& [i, ends] : after.lineRecord)
        if (before.lineRecord.at(i) != ends) out.insert(i);
    return out;
}

// Keys of the elements whose stored X differs between two snapshots.
inline std::set<std::string> movedElements(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> out;
    for (const auto& [k, x] : after.elementX)
        if (before.elementX.at(k) != x) out.insert(k);
    return out;
}

inline std::set<std::string> movedColumns(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> out;
    for (const auto& [k, x] : after.nextBranchX)
        if (before.nextBranchX.at(k) != x) out.insert(k);
    return out;
}

class ShiftTest : public ::testing::Test, public ProgramFixture {
protected:
    ShiftTest() : ProgramFixture(Folder::Bare) {}
    void SetUp() override { b = std::make_unique<ChartBuilder>(c); }

    // A connector line with generic, distinct ends.
    void line(int index, const std::string& owner, const std::string& next) {
        const float x = 30000.0f + 10.0f * static_cast<float>(index);
        b->line(static_cast<float>(index), owner, next, x, 100.0f * index, x + 3, 100.0f * index + 50);
    }

    void setInputs(const std::string& start, const std::string& end, const std::string& prefix,
                   const std::string& parent, const std::string& trigger = "") {
        c.mesa.ShiftStartKey = start;
        c.mesa.ShiftEndKey = end;
        c.mesa.SidePrefixKey = prefix;
        c.mesa.ParentKey = parent;
        c.mesa.TriggerKey = trigger;
    }

    // Runs each member in turn over the range from `start` to `end`, on the
    // chart as the member before left it, and hands `check` the snapshots taken
    // around the run.
    template <class Check>
    void runEachMember(const std::string& start, const std::string& end, const std::string& prefix, Check check) {
        for (const Member& m : kMembers) {
            SCOPED_TRACE(m.name);
            setInputs(start, end, prefix, "");
            const Snapshot before = snapshot(c);
            m.run(c);
            const Snapshot after = snapshot(c);
            check(m, before, after);
        }
    }

    std::unique_ptr<ChartBuilder> b;
};

}  // namespace tz::test
