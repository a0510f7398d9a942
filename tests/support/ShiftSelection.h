#pragma once
// What the tests of the sideways passes draw at random: a press below an
// element, the passes a press can run, and a selection for a pass (where it
// starts and ends, the keys it is measured by and the structure pressed).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "insertion/Insertion.h"
#include "layout/Shift.h"
#include "state/Context.h"
#include "state/Records.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

// The sideways passes a press can run.
using SideShift = void (*)(Context&);
inline constexpr SideShift kSideShifts[] = {ShiftRangeRight700,     ShiftRangeLeft700,       ShiftRangeLeft700Guarded,
                                            ShiftSideRangeRight700, ShiftSideRangeLeft700,   ShiftSidePrefixLeft1400,
                                            ShiftSidePrefixRight1400};

// A seeded die, and the element records of the chart it draws from.
class SeededDraws {
public:
    explicit SeededDraws(uint32_t seed) : rng_(seed) {}
    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    static std::vector<ElementRecord> elementsOf(const Context& c) { return allRecords<ElementRecord>(c.store, F_GENER); }

private:
    std::mt19937 rng_;
};

// Two programs that a test changes alike and then compares.
class TwinCharts : public SeededDraws {
public:
    explicit TwinCharts(uint32_t seed) : SeededDraws(seed) {}
    ProgramFixture a, b;

    // The same change made to both.
    template <class Fn>
    void alike(Fn&& fn) {
        fn(a.c);
        fn(b.c);
    }
};

// A press of a drawn structure 400 to the left or right of element e and below
// it (a process box under a key too deep for more), on each of the chart's
// twins (`both`).
template <class Chart>
void PressDrawnBelow(Chart& t, const ElementRecord& e) {
    static constexpr int kCodes[] = {7, 7, 4, 4, 1, 1, 1, 2, 3, 9};
    const int code = e.Key.trimmed().size() > 9 ? 1 : kCodes[t.pick(10)];
    const double x = t.pick(2) ? e.X + 400 : e.X - 400;
    const std::string key = e.Key.trimmed();
    t.both([&](Context& c) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, x, e.Y + 100);
    });
}

struct ShiftSelection {
    std::string start, end, prefix, parent, trigger;
    int structure = 1;

    // Drawn from a chart's keys (`someKey`) and its die (`pick`).
    template <class Chart>
    static ShiftSelection drawn(Chart& t) {
        ShiftSelection s;
        s.start = t.someKey();
        s.end = t.pick(3) ? NextSibling(s.start) : t.someKey();
        s.prefix = t.someKey();
        s.parent = t.someKey();
        s.trigger = t.someKey();
        s.structure = t.pick(2) ? 7 : 1;
        return s;
    }
    void applyTo(Context& c) const {
        c.mesa.ShiftStartKey = start;
        c.mesa.ShiftEndKey = end;
        c.mesa.SidePrefixKey = prefix;
        c.mesa.ParentKey = parent;
        c.mesa.TriggerKey = trigger;
        c.g.StructureToInsert = structure;
    }
};

}  // namespace tz::test
