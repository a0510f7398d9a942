// Writing and loading the project text of a 5,000-element chart.
#include <benchmark/benchmark.h>

#include "SyntheticChart.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"

namespace {

// Times writing the project file, building the project text alone in memory, and loading it, all
// on one chart that is built once and shared through a function-local static, so building the
// chart stays out of every measurement.
struct ProjectChart : tz::bench::SyntheticProgram {
    ProjectChart() {
        c.g.ProjectPath = dir.file("BIG.TZL");
        c.g.CurrentElement = 2;
    }
};

ProjectChart& projectChart() {
    static ProjectChart big;
    return big;
}

void BM_WriteProjectFile_5000(benchmark::State& state) {
    tz::Context& c = projectChart().c;
    for (auto _ : state) {
        bool ok = tz::WriteProjectFile(c);
        if (!ok) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteProjectFile_5000)->Unit(benchmark::kMillisecond);

void BM_BuildProjectText_5000(benchmark::State& state) {
    tz::Context& c = projectChart().c;
    for (auto _ : state) benchmark::DoNotOptimize(tz::BuildProjectText(c));
}
BENCHMARK(BM_BuildProjectText_5000)->Unit(benchmark::kMillisecond);

void BM_LoadProject_5000(benchmark::State& state) {
    tz::Context& c = projectChart().c;
    // Written once before timing, so the load has a file to read even when the write benchmark is
    // filtered out.
    tz::WriteProjectFile(c);
    for (auto _ : state) {
        if (!tz::LoadProject(c)) state.SkipWithError("load refused");
    }
}
BENCHMARK(BM_LoadProject_5000)->Unit(benchmark::kMillisecond);

}  // namespace
