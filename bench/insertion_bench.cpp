// Canvas presses on large charts, each with its undo snapshot: a process box
// at the end of a long chart; a new option at the top CASE head of a deep chart
// that random presses made; and a press on a chart whose file had one CASE
// option's image index changed by hand.
#include <benchmark/benchmark.h>

#include <string>

#include "PressedChart.h"
#include "SyntheticChart.h"
#include "state/Context.h"
#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"

namespace {

void BM_InsertBoxAtEnd(benchmark::State& state) {
    tz::bench::SyntheticProgram p(static_cast<int>(state.range(0)));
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
        // stays at about its size.
        tz::InsertChosenStructure(c, 0, 0);
        if (!host.shown.empty()) {
            state.SkipWithError(host.shown.back().text.c_str());
            break;
        }
    }
    state.counters["elements"] = static_cast<double>(c.store.recordCount(tz::F_GENER));
}
// The top level of the 10,000-element chart holds 102 elements: eight more fit below its limit.
BENCHMARK(BM_InsertBoxAtEnd)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(8);

// A chart made by presses, kept as a project file so that every measured
// press starts from the same chart.
struct PressedProgram : tz::test::ProgramFixture {
    std::string file;
    PressedProgram(long elements, uint32_t seed) {
        tz::bench::PressedChart chart(c, elements, seed);
        file = dir.folder() + "chart.pro";
        tz::writeFileAtomically(file, tz::BuildProjectText(c.store));
    }
    // Opens the chart again and selects the element at `key`; false when the
    // file does not open or has no such element.
    bool reopen(const std::string& key) {
        host.shown.clear();
        return tz::OpenProject(c, file) && tz::bench::selectElement(c, key);
    }
};

void pressEach(benchmark::State& state, PressedProgram& p, const std::string& key, int code) {
    tz::Context& c = p.c;
    for (auto _ : state) {
        state.PauseTiming();
        if (!p.reopen(key)) {
            state.SkipWithError("the chart does not open again");
            break;
        }
        const tz::ElementRecord e = c.store.ElementBuffer;
        state.ResumeTiming();
        tz::bench::pressAt(c, code, e.X + 400, e.Y + 100);
    }
    state.counters["elements"] = static_cast<double>(c.store.recordCount(tz::F_GENER));
}

void BM_NewOptionAtTopCase(benchmark::State& state) {
    PressedProgram p(state.range(0), 29);
    pressEach(state, p, "2", 1);
}
BENCHMARK(BM_NewOptionAtTopCase)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first CASE option below the top one (a nested option) takes the image
// index of another option in the file.
void BM_PressOnDamagedOption(benchmark::State& state) {
    PressedProgram p(state.range(0), 31);
    tz::Context& c = p.c;
    if (!tz::OpenProject(c, p.file)) {
        state.SkipWithError("the chart does not open");
        return;
    }
    long options[2] = {0, 0};
    int found = 0;
    for (long n = 1; n <= c.store.recordCount(tz::F_GENER) && found < 2; ++n) {
        c.store.get(tz::F_GENER, n);
        if (c.store.ElementBuffer.Kind == 8 && c.store.ElementBuffer.Key.trimmed().size() > 2) options[found++] = n;
    }
    if (found < 2) {
        state.SkipWithError("the chart has too few nested options");
        return;
    }
    c.store.get(tz::F_GENER, options[1]);
    const int other = c.store.ElementBuffer.ControlIndex;
    c.store.get(tz::F_GENER, options[0]);
    c.store.ElementBuffer.ControlIndex = static_cast<int16_t>(other);
    c.store.put(tz::F_GENER, options[0]);
    tz::writeFileAtomically(p.file, tz::BuildProjectText(c.store));
    pressEach(state, p, "2", 1);
}
BENCHMARK(BM_PressOnDamagedOption)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
