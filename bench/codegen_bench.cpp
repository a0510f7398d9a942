// Windows > Code on a chart of 5,000 elements, in each of the five languages.
#include <benchmark/benchmark.h>

#include "SyntheticChart.h"
#include "codegen/CodeGen.h"
#include "state/Context.h"

namespace {

void BM_GenerateCodeFor5000(benchmark::State& state) {
    tz::bench::SyntheticProgram p;
    tz::Context& c = p.c;
    c.store.get(tz::F_GENER, 1);
    c.g.TargetLanguage = static_cast<int>(state.range(0));
    for (auto _ : state) tz::GenerateCode(c);
    state.counters["lines"] = static_cast<double>(c.menupri.listacod.ListCount());
}
BENCHMARK(BM_GenerateCodeFor5000)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
