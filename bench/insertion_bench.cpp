// One canvas press that appends a process box at the end of a chart of 5,000
// elements, its undo snapshot included.
#include <benchmark/benchmark.h>

#include "SyntheticChart.h"
#include "core/Context.h"
#include "insertion/Insertion.h"

namespace {

void BM_InsertBoxAtEndOf5000(benchmark::State& state) {
    tz::bench::SyntheticProgram p;
    tz::Context& c = p.c;
    tz::test::TestHost& host = p.host;
    // The last top-level structure is closed: its next sibling is the end of the chart.
    long last = 0;
    for (long n = c.store.recordCount(tz::F_GENER); n >= 1 && last == 0; --n) {
        c.store.get(tz::F_GENER, n);
        if (c.store.ElementBuffer.Key.trimmed().size() == 1) last = n;
    }
    c.store.get(tz::F_GENER, last);
    c.g.StructureToInsert = 1;
    for (auto _ : state) {
        // Each press appends after the box the last one made, so the chart
        // stays at about 5,000 elements (and the keys well below their limit).
        tz::InsertChosenStructure(c, 0, 0);
        if (!host.shown.empty()) {
            state.SkipWithError(host.shown.back().text.c_str());
            break;
        }
    }
    state.counters["elements"] = static_cast<double>(c.store.recordCount(tz::F_GENER));
}
BENCHMARK(BM_InsertBoxAtEndOf5000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
