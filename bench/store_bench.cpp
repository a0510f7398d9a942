// Store lookups on a 5,000-element chart.
#include <benchmark/benchmark.h>

#include "SyntheticChart.h"
#include "store/Queries.h"

namespace {

// Times key lookups and the search for the chart's bottom on one synthetic chart, built on first
// use and kept in a function-local static so building stays untimed. The benchmarks share its
// context, so the search key and selection one of them leaves carry into the next.
tz::bench::SyntheticProgram& chart() {
    static tz::bench::SyntheticProgram big;
    return big;
}

void BM_FindElementByKey_LastOf5000(benchmark::State& state) {
    tz::Context& c = chart().c;
    c.mesa.SearchKey = chart().lastKey;
    for (auto _ : state) {
        tz::FindElementByKey(c);
        benchmark::DoNotOptimize(c.mesa.Found);
    }
    // After timing, the run is marked as failed unless the last lookup found the key and left the
    // element file at record 5001.
    if (c.mesa.Found != 1 || c.store.position(tz::F_GENER) != 5001) state.SkipWithError("last key not found");
}
BENCHMARK(BM_FindElementByKey_LastOf5000)->Unit(benchmark::kMicrosecond);

void BM_FindElementByKey_MissOf5000(benchmark::State& state) {
    tz::Context& c = chart().c;
    c.mesa.SearchKey = "no such key";
    for (auto _ : state) {
        tz::FindElementByKey(c);
        benchmark::DoNotOptimize(c.mesa.Found);
    }
}
BENCHMARK(BM_FindElementByKey_MissOf5000)->Unit(benchmark::kMicrosecond);

// With the last element selected, so the lookup that restores it scans the whole file.
void BM_FindChartBottom_5000(benchmark::State& state) {
    tz::Context& c = chart().c;
    c.mesa.SearchKey = chart().lastKey;
    tz::FindElementByKey(c);
    for (auto _ : state) {
        tz::FindChartBottom(c);
        benchmark::DoNotOptimize(c.mesa.ChartBottom);
    }
}
BENCHMARK(BM_FindChartBottom_5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
