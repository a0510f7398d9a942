// Each action on charts of five shapes (ChartShapes.h: flat, deep, case,
// mixed, loops) at 1,000, 5,000, 10,000 and 20,000 elements, so that the
// growth with the chart's size shows.
// The actions: a box pressed at the end of the chart, a new
// option at a CASE head, Undo of a press, Open, the listing, the code in each
// of the five languages and the paint of the first screen of the canvas.
// "OptionAtCaseAgain" presses one new option after another at the same head
// without opening the chart again in between, as a user goes on working: each
// press then finds the chart the one before it left.
//
// The press and Undo also run as "Wall/...", timed by the clock on the wall:
// the snapshot and the work files are written to the work folder, a fresh
// folder under TMPDIR, so TMPDIR must lie on a real disk (not a tmpfs) for
// these to say what a user waits.
//
//   trazalin_bench --benchmark_filter=Scale
//   TMPDIR=/some/disk/folder trazalin_bench --benchmark_filter=Wall
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChartShapes.h"
#include "PressedChart.h"
#include "closing/Closing.h"
#include "codegen/CodeGen.h"
#include "state/Context.h"
#include "insertion/ColumnPasses.h"
#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "pseudocode/Pseudocode.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "support/ProgramFixture.h"

#if __has_include(<QtGui/QImage>)
#define TZ_SCALE_PAINT 1
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "shell/FrontUnitsQt.h"
#include "shell/ScenePainterQt.h"
#endif

namespace {

using tz::bench::pressAt;
using tz::bench::elements;
using tz::bench::lastBox;
using tz::bench::firstCase;
using tz::bench::selectElement;

constexpr int Box = 1;
using tz::bench::chartFile;

struct Opened : tz::test::ProgramFixture {
    std::string file;
    bool ok = false;
    Opened(const std::string& shape, long size) {
        tz::bench::ensureShape(shape);
        file = chartFile(shape, size);
        ok = tz::OpenProject(c, file);
    }
};



enum class Action { PressAtEnd, OptionAtCase, Undo, Open, Listing, Code, Paint, OptionAtCaseAgain };

#ifdef TZ_SCALE_PAINT
QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "scale_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication a(argc, argv);
    return a;
}

// What the canvas paints of a 1024 x 768 window at the place the canvas stands.
struct Screen {
    tz::front::ScenePainter painter;
    QImage image{1024, 768, QImage::Format_RGB32};
    void paint(tz::Context& c) {
        using tz::front::px;
        const QRect view(px(-c.mesa.Picture1.Left), px(-c.mesa.Picture1.Top), image.width(), image.height());
        QPainter p(&image);
        p.translate(-view.topLeft());
        p.fillRect(view, Qt::black);
        painter.paint(p, c.scene, view);
    }
};
#endif

// Windows > Code in one of the five languages (1..5).
void generate(tz::Context& c, int language) {
    switch (language) {
        case 1: tz::SwitchToDelphiAndGenerate(c); break;
        case 2: tz::SwitchToFoxProAndGenerate(c); break;
        case 3: tz::SwitchToVisualBasicAndGenerate(c); break;
        case 4: tz::SwitchToJavaAndGenerate(c); break;
        default: tz::SwitchToPhpAndGenerate(c); break;
    }
}

void run(benchmark::State& state, const std::string& shape, Action a, int language) {
    const long size = state.range(0);
    // TZ_BENCH_NO_SKIPS: every column pass made one by one, to compare what
    // the actions leave (TZ_BENCH_OUT) with the passes made at once.
    tz::passes::AllowSkips(!std::getenv("TZ_BENCH_NO_SKIPS"));
#ifdef TZ_SCALE_PAINT
    std::optional<Screen> screen;
    if (a == Action::Paint) {
        guiApp();
        screen.emplace();
    }
#endif
    Opened p(shape, size);
    tz::Context& c = p.c;
    if (!p.ok) {
        state.SkipWithError("the chart does not open");
        return;
    }
    const bool again = a == Action::OptionAtCaseAgain;
    const std::string key = a == Action::OptionAtCase || again ? firstCase(c) : lastBox(c);
    if (key.empty()) {
        state.SkipWithError("the chart has no CASE");
        return;
    }
    if (again && selectElement(c, key)) {
        // The first press after the chart was opened is another action's.
        const tz::ElementRecord e = c.store.ElementBuffer;
        pressAt(c, Box, e.X + 400, e.Y + 100);
    }
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = true;
        if (a != Action::Listing && a != Action::Code && a != Action::Paint && !again) ok = tz::OpenProject(c, p.file);
        if (ok && (a == Action::PressAtEnd || a == Action::OptionAtCase || again || a == Action::Undo))
            ok = selectElement(c, key);
        if (ok && a == Action::Undo) {
            const tz::ElementRecord e = c.store.ElementBuffer;
            pressAt(c, Box, e.X + 400, e.Y + 100);
        }
        p.host.shown.clear();
        const tz::ElementRecord e = c.store.ElementBuffer;
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the chart does not open again");
            break;
        }
        switch (a) {
            case Action::PressAtEnd: pressAt(c, Box, e.X + 400, e.Y + 100); break;
            case Action::OptionAtCase:
            case Action::OptionAtCaseAgain: pressAt(c, Box, e.X + 400, e.Y + 100); break;
            case Action::Undo: tz::UndoLastChange(c); break;
            case Action::Open: ok = tz::OpenProject(c, p.file); break;
            case Action::Listing: tz::EncodePseudocode(c); break;
            case Action::Code: generate(c, language); break;
            case Action::Paint:
#ifdef TZ_SCALE_PAINT
                screen->paint(c);
#endif
                break;
        }
        if (!ok || !p.host.shown.empty()) {
            state.SkipWithError(ok ? p.host.shown.back().text.c_str() : "refused");
            break;
        }
    }
    state.counters["elements"] = static_cast<double>(elements(c));
    state.SetComplexityN(size);
    // What the action left, for comparing two builds: TZ_BENCH_OUT names a folder.
    if (const char* out = std::getenv("TZ_BENCH_OUT"); out && *out) {
        std::string text;
        auto lines = [&](const std::vector<std::string>& l) {
            for (const std::string& s : l) text += s + "\n";
        };
        if (a == Action::Code) lines(c.menupri.listacod.items);
#ifdef TZ_SCALE_PAINT
        else if (a == Action::Paint)
            screen->image.save(QString::fromStdString(std::string(out) + "/paint-" + shape + "-" + std::to_string(size) + ".png"));
#endif
        else {
            text = tz::BuildProjectText(c.store);
            lines(c.utiles.listacod.items);
            lines(c.utiles.PseudocodeLineKeys);
        }
        tz::writeFileAtomically(std::string(out) + "/" + std::to_string(static_cast<int>(a)) + "-" +
                                    std::to_string(language) + "-" + shape + "-" + std::to_string(size),
                                text);
    }
}

void registerAll() {
    struct Named {
        const char* name;
        Action a;
        int language;
    };
    static const Named kActions[] = {
        {"PressAtEnd", Action::PressAtEnd, 0}, {"OptionAtCase", Action::OptionAtCase, 0},
        {"OptionAtCaseAgain", Action::OptionAtCaseAgain, 0},
        {"Undo", Action::Undo, 0},             {"Open", Action::Open, 0},
        {"Listing", Action::Listing, 0},       {"CodeDelphi", Action::Code, 1},
        {"CodeFoxPro", Action::Code, 2},       {"CodeVisualBasic", Action::Code, 3},
        {"CodeJava", Action::Code, 4},         {"CodePhp", Action::Code, 5},
#ifdef TZ_SCALE_PAINT
        {"Paint", Action::Paint, 0},
#endif
    };
    for (const std::string& shape : tz::bench::scaleShapes())
        for (const auto& [name, a, language] : kActions) {
            if ((a == Action::OptionAtCase || a == Action::OptionAtCaseAgain) &&
                (std::string(shape) == "flat" || std::string(shape) == "deep"))
                continue;
            auto* b = benchmark::RegisterBenchmark(
                (std::string("Scale/") + name + "/" + shape).c_str(),
                [shape = std::string(shape), a = a, language = language](benchmark::State& s) {
                    run(s, shape, a, language);
                });
            for (long size : tz::bench::scaleSizes()) b->Arg(size);
            // The quick actions take more turns, so that one slow turn on a busy
            // machine weighs less in the mean.
            const bool quick = a == Action::Listing || a == Action::Code || a == Action::Paint;
            b->Unit(benchmark::kMillisecond)->Iterations(quick ? 20 : 5)->Complexity();
            if (a != Action::PressAtEnd && a != Action::OptionAtCase && a != Action::OptionAtCaseAgain &&
                a != Action::Undo)
                continue;
            auto* w = benchmark::RegisterBenchmark(
                (std::string("Wall/") + name + "/" + shape).c_str(),
                [shape = std::string(shape), a = a, language = language](benchmark::State& s) {
                    run(s, shape, a, language);
                });
            for (long size : tz::bench::scaleSizes()) w->Arg(size);
            w->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime()->Complexity();
        }
}
const bool registered = (registerAll(), true);

}  // namespace
