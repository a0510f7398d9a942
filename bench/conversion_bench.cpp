// The conversion of long source texts: texts of each language (every
// structure, nested) from 1,000 to 16,000 lines, the generator's own code of
// random charts six levels deep at about 1,000, 4,000, 8,000 and 16,000
// lines, and 8,000 statement lines that all go into one process box.
// The time that counts is CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DepthSixText.h"
#include "conversion/Driver.h"
#include "conversion/GeneratedCode.h"
#include "conversion/RandomChart.h"
#include "conversion/SourceTexts.h"
#include "layout/Shift.h"
#include "support/ChartBuilder.h"
#include "state/Context.h"
#include "store/Project.h"
#include "store/ProjectText.h"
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
    const tz::shift::MovedCount before = tz::shift::Moved();
    state.ResumeTiming();
    tz::StartConversion(c);
    state.PauseTiming();
    // What the layout's passes moved: where a text's cost grows faster than
    // its lines, these do.
    const tz::shift::MovedCount after = tz::shift::Moved();
    state.counters["passes"] = static_cast<double>(after.passes - before.passes);
    state.counters["moved"] = static_cast<double>(after.elements - before.elements);
    state.counters["movedLines"] = static_cast<double>(after.lines - before.lines);
    const std::string last = p->host.shown.empty() ? "" : p->host.shown.back().text;
    // With TRAZALIN_BENCH_CHARTS set to a folder, each run's project text and
    // last message are written there, to compare two builds of the program.
    if (const char* out = std::getenv("TRAZALIN_BENCH_CHARTS"); out && *out) {
        const std::string name = std::to_string(language) + "-" + std::to_string(text.size());
        std::ofstream(std::string(out) + "/" + name + ".txt", std::ios::binary) << last << "\n"
                                                                               << tz::BuildProjectText(c.store);
    }
    state.counters["elements"] = static_cast<double>(c.store.recordCount(tz::F_GENER));
    p.reset();
    state.ResumeTiming();
    // Reported once the timing runs again, as the library asks.
    if (last != "Conversion Completed") state.SkipWithError(("run ended with: " + last).c_str());
}

// The opening and closing lines of an endless outer loop of a language.
std::pair<std::string, std::string> outerLoop(int language) {
    switch (language) {
        case 1: return {"while run do\r\nbegin\r\n", "end;\r\n"};
        case 2: return {"do while run\r\n", "enddo\r\n"};
        case 3: return {"Do While run\r\n", "Loop\r\n"};
        case 4: return {"while (run) {\r\n", "}\r\n"};
        default: return {"while ($run) {\r\n", "}\r\n"};
    }
}

// About `lines` lines of the language's blocks, forty blocks to an outer loop,
// so that no level of the chart holds more than a few dozen elements.
std::string NestedSourceText(int language, int lines) {
    const std::string block = tz::test::SourceBlock(language);
    const auto [open, close] = outerLoop(language);
    int perBlock = 0;
    for (char ch : block) perBlock += ch == '\n';
    const int blocks = lines / perBlock;
    std::string text;
    for (int n = 0; n < blocks; n += 40) {
        text += open;
        for (int k = n; k < blocks && k < n + 40; ++k) text += block;
        text += close;
    }
    return text;
}

void BM_Convert2000Lines(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const std::string text = tz::test::SourceText(language, 2000);
    for (auto _ : state) convertOnce(state, language, text);
}
// 1 Pascal, 2 FoxPro, 3 Visual Basic, 4 Java, 5 PHP
BENCHMARK(BM_Convert2000Lines)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: language, lines.
void BM_ConvertNested(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const std::string text = NestedSourceText(language, static_cast<int>(state.range(1)));
    for (auto _ : state) convertOnce(state, language, text);
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}
BENCHMARK(BM_ConvertNested)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1000, 2000, 4000, 8000, 16000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Arguments: language, lines.
void BM_ConvertDepthSix(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const std::string text = tz::bench::DepthSixText(language, static_cast<int>(state.range(1)));
    for (auto _ : state) convertOnce(state, language, text);
    state.counters["lines"] = tz::bench::lineCount(text);
}
BENCHMARK(BM_ConvertDepthSix)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1000, 4000, 8000, 16000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The generator's code of many small random charts of every depth from one to
// five, converted one after another: the time of the lot. With
// TRAZALIN_BENCH_CHARTS set, a digest of each run's last message and project
// text is written there, one line a chart, to compare two builds of the
// program on many charts at once.
uint64_t digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    return h;
}

// Argument: language.
void BM_ConvertRandomCharts(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    constexpr unsigned kCharts = 400;
    std::vector<std::string> texts;
    for (unsigned seed = 1; seed <= kCharts; ++seed) {
        tz::test::RandomChartOptions o = tz::test::OptionsForLanguage(language);
        o.maxDepth = 1 + static_cast<int>(seed % 5);
        o.maxRun = 2 + static_cast<int>(seed % 4);
        ProgramFixture f(tz::test::Folder::Bare);
        tz::test::BuildRowsChart(f.c, tz::test::RandomChart(seed, o).make());
        f.c.store.get(tz::F_GENER, 1);
        texts.push_back(tz::test::GeneratedBody(f.c, language));
    }
    const char* out = std::getenv("TRAZALIN_BENCH_CHARTS");
    std::ofstream digests;
    if (out && *out) digests.open(std::string(out) + "/random-" + std::to_string(language) + ".txt", std::ios::binary);
    for (auto _ : state) {
        for (size_t i = 0; i < texts.size(); ++i) {
            auto p = std::make_unique<ProgramFixture>();
            tz::Context& c = p->c;
            c.mesa.SearchKey = "1";
            tz::FindElementByKey(c);
            c.g.TargetLanguage = language;
            c.mesa.controlfuenteText = texts[i];
            tz::StartConversion(c);
            if (digests.is_open()) {
                state.PauseTiming();
                const std::string last = p->host.shown.empty() ? "" : p->host.shown.back().text;
                digests << (i + 1) << ' ' << std::count(texts[i].begin(), texts[i].end(), '\n') << ' '
                        << std::hex << digest(last + "\n" + tz::BuildProjectText(c.store)) << std::dec << '\n';
                state.ResumeTiming();
            }
        }
    }
}
BENCHMARK(BM_ConvertRandomCharts)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Append8000LinesToOneBox(benchmark::State& state) {
    const std::string text = tz::test::StatementLines(4, 8000);
    for (auto _ : state) convertOnce(state, 4, text);
}
BENCHMARK(BM_Append8000LinesToOneBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
