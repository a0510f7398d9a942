// The conversion of long source texts: a text of about 2,000 lines of each
// language (every structure, nested), and 8,000 statement lines that all go
// into one process box.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "conversion/Driver.h"
#include "conversion/SourceTexts.h"
#include "core/Context.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"

namespace {

using tz::test::ProgramFixture;

// One Draw of `text` in `language` on a new empty diagram; the run's time only.
void convertOnce(benchmark::State& state, int language, const std::string& text) {
    state.PauseTiming();
    auto p = std::make_unique<ProgramFixture>();
    tz::Context& c = p->c;
    c.mesa.SearchKey = "1";
    tz::FindElementByKey(c);
    c.g.TargetLanguage = language;
    c.mesa.controlfuenteText = text;
    state.ResumeTiming();
    tz::StartConversion(c);
    state.PauseTiming();
    const std::string last = p->host.shown.empty() ? "" : p->host.shown.back().text;
    if (last != "Conversion Completed") state.SkipWithError(("run ended with: " + last).c_str());
    state.counters["elements"] = static_cast<double>(c.store.recordCount(tz::F_GENER));
    p.reset();
    state.ResumeTiming();
}

void BM_Convert2000Lines(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const std::string text = tz::test::SourceText(language, 2000);
    for (auto _ : state) convertOnce(state, language, text);
}
// 1 Pascal, 2 FoxPro, 3 Visual Basic, 4 Java, 5 PHP
BENCHMARK(BM_Convert2000Lines)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Append8000LinesToOneBox(benchmark::State& state) {
    const std::string text = tz::test::StatementLines(4, 8000);
    for (auto _ : state) convertOnce(state, 4, text);
}
BENCHMARK(BM_Append8000LinesToOneBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
