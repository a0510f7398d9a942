// Listing a 5,000-element chart as pseudocode.
#include <benchmark/benchmark.h>

#include "shell/StartUp.h"
#include "SyntheticChart.h"
#include "pseudocode/Pseudocode.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace {

// Each run builds its own context in a fresh temporary folder, with both the work folder and the
// store pointing at it, then times only the listing; the lines counter reads what the last pass
// left.
void BM_EncodePseudocode_5000(benchmark::State& state) {
    tz::test::TempDir dir;
    tz::test::TestHost host;
    tz::Context c(host, tz::ProgramAnswers());
    c.g.WorkFolder = dir.folder();
    c.store.folder = dir.folder();
    tz::bench::buildSyntheticChart(c, 5000);
    for (auto _ : state) {
        tz::EncodePseudocode(c);
        benchmark::DoNotOptimize(c.utiles.listacod.items.size());
    }
    state.counters["lines"] = static_cast<double>(c.utiles.listacod.ListCount());
}
BENCHMARK(BM_EncodePseudocode_5000)->Unit(benchmark::kMillisecond);

}  // namespace
