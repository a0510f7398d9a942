// The program's actions timed through its real windows on the offscreen
// platform: each action runs as a window's handler runs it, then the front
// shows the model again and the event loop lays out and paints what changed.
// The five shapes of chart of ChartShapes.h (flat, deep, case, mixed, loops),
// the scale benchmark's charts, at 1,000, 5,000, 10,000 and 20,000 elements;
// "synthetic" (loops, IFs and boxes written straight into the work files,
// SyntheticChart.h) when named. "depthsix" times the conversion instead: the
// generator's code of random charts six levels deep in each language, the
// sizes its lines, pasted into the source window and drawn with its Draw
// button, on a new diagram each turn.
// Each action reports the process's CPU time and the wall-clock time, the
// least of its turns (TZ_BENCH_TURNS, 5); the work folder lies under TMPDIR.
//
// Open starts from a new diagram, as at start-up; the language switch is the
// code view's buttons; the navigation is a press on one of the listing's last
// lines; the paint is the canvas window drawn. Last, the CPU an idle program
// takes with the 10,000-element chart.
//
//   QT_QPA_PLATFORM=offscreen trazalin_front_bench [shapes...] [sizes...]
#include <QApplication>
#include <QWindow>
#include <QEventLoop>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ChartShapes.h"
#include "DepthSixText.h"
#include "PressedChart.h"
#include "SyntheticChart.h"
#include "closing/Closing.h"
#include "codegen/CodeGen.h"
#include "codegen/CodeViewQt.h"
#include "conversion/ConversionWindowsQt.h"
#include "front/FrontProgram.h"
#include "platform/SafeSave.h"
#include "pseudocode/CodePanelQt.h"
#include "pseudocode/Pseudocode.h"
#include "shell/UtilesWindow.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "support/ProgramFixture.h"

namespace {

using tz::bench::pressAt;
using tz::bench::elements;
using tz::bench::firstCase;
using tz::bench::lastBox;
using tz::bench::selectElement;
constexpr int Box = 1;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}


using tz::bench::chartFile;

// The chart of a shape at every size, made once; the synthetic chart, written
// straight into the work files, is asked for by name alone.
void ensureCharts(const std::string& shape) {
    if (shape != "synthetic") return tz::bench::ensureShape(shape);
    for (long s : tz::bench::scaleSizes()) {
        if (std::filesystem::exists(chartFile(shape, s))) continue;
        tz::bench::SyntheticProgram p(static_cast<int>(s));
        tz::writeFileAtomically(chartFile(shape, s), tz::BuildProjectText(p.c.store));
    }
}


struct Time {
    double cpu, wall;
};
// The least of the turns: on a shared machine the other programs only add.
Time least(const std::vector<Time>& t) {
    Time m = t.front();
    for (const Time& x : t) {
        m.cpu = std::min(m.cpu, x.cpu);
        m.wall = std::min(m.wall, x.wall);
    }
    return m;
}

// Runs `action` and then the events it left (layout, paint), timed.
Time timed(const std::function<void()>& action) {
    QApplication::processEvents();
    const double c0 = cpuMs(), w0 = wallMs();
    action();
    QApplication::processEvents();
    return {cpuMs() - c0, wallMs() - w0};
}

// The CPU time an idle program takes in a second, once a second has let
// what the last action left (paints, layouts) be done.
double idleCpuPerSecond() {
    const auto wait = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    wait(1000);
    const double c0 = cpuMs();
    wait(3000);
    return (cpuMs() - c0) / 3;
}

std::map<std::string, std::map<long, Time>> results;
std::map<std::string, double> idle;

// TZ_BENCH_ACTIONS: the actions to time, by name, separated by commas (all
// when unset), so that a profile holds one action alone.
bool wanted(const char* action) {
    const QByteArray only = qgetenv("TZ_BENCH_ACTIONS");
    return only.isEmpty() || only.split(',').contains(QByteArray(action));
}

void runShape(const std::string& shape, long size, int turns) {
    tz::test::FrontProgram p;
    tz::front::Front& f = p.f;
    tz::Context& c = p.c;
    const std::string file = chartFile(shape, size);
    auto open = [&] {
        bool ok = false;
        f.run([&](tz::Context& cx) { ok = tz::OpenProject(cx, file); });
        return ok;
    };
    auto record = [&](const std::string& action, std::vector<Time> t) {
        if (!t.empty()) results[shape + " " + action][size] = least(t);
    };
    // TZ_BENCH_OPEN_ONLY: Open alone.
    const bool openOnly = qEnvironmentVariableIsSet("TZ_BENCH_OPEN_ONLY");
    std::vector<Time> t;
    for (int i = 0; i < turns; ++i) {
        // Open replaces a new diagram, as a user opens the chart at start.
        f.run(tz::ReplaceWithEmptyDiagram);
        QApplication::processEvents();
        bool ok = false;
        t.push_back(timed([&] { ok = open(); }));
        if (!ok) {
            std::fprintf(stderr, "%s %ld does not open\n", shape.c_str(), size);
            return;
        }
    }
    record("Open", t);
    const long n = elements(c);
    if (openOnly) {
        if (size == 10000) idle[shape] = idleCpuPerSecond();
        return;
    }

    // A box pressed at the end of the chart; its Undo.
    const std::string last = lastBox(c);
    if (wanted("PressAtEnd") || wanted("Undo")) {
        std::vector<Time> u;
        t.clear();
        for (int i = 0; i < turns; ++i) {
            open();
            selectElement(c, last);
            const tz::ElementRecord e = c.store.ElementBuffer;
            t.push_back(timed([&] { f.run([&](tz::Context& cx) { pressAt(cx, Box, e.X + 400, e.Y + 100); }); }));
            u.push_back(timed([&] { f.run(tz::UndoLastChange); }));
            if (elements(c) != n) std::fprintf(stderr, "%s %ld: Undo left %ld\n", shape.c_str(), size, elements(c));
        }
        record("PressAtEnd", t);
        record("Undo", u);
    }

    // A new option at the first CASE head.
    if (const std::string head = firstCase(c); !head.empty() && wanted("OptionAtCase")) {
        t.clear();
        for (int i = 0; i < turns; ++i) {
            open();
            selectElement(c, head);
            const tz::ElementRecord e = c.store.ElementBuffer;
            t.push_back(timed([&] { f.run([&](tz::Context& cx) { pressAt(cx, Box, e.X + 400, e.Y + 100); }); }));
        }
        record("OptionAtCase", t);
    }

    if (!wanted("Encode") && !wanted("ListingNavigation") && !wanted("LanguageSwitch") && !wanted("Paint")) {
        std::fprintf(stderr, "%s %ld (%ld elements) done\n", shape.c_str(), size, n);
        return;
    }
    // Encode, then a press on the listing's last line.
    open();
    t.clear();
    for (int i = 0; i < turns; ++i) t.push_back(timed([&] { f.codePanel()->codificar()->click(); }));
    record("Encode", t);
    QListWidget* list = f.utiles()->listacod();
    t.clear();
    for (int i = 0; i < turns; ++i) {
        const int row = list->count() - 1 - i;
        list->scrollToItem(list->item(row));
        QApplication::processEvents();
        const QRect r = list->visualItemRect(list->item(row));
        t.push_back(timed([&] { tz::test::leftClick(list->viewport(), r.center()); }));
    }
    record("ListingNavigation", t);

    // The code view, then its language buttons.
    p.trigger("VCODIGO");
    QApplication::processEvents();
    tz::front::CodeView* view = f.menupri()->codeView();
    t.clear();
    for (int i = 0; i < turns; ++i)
        t.push_back(timed([&] { view->languageButton(i % 2 ? tz::Delphi : tz::Java)->click(); }));
    record("LanguageSwitch", t);

    // The canvas window painted, the canvas clipped to the window.
    t.clear();
    if (qEnvironmentVariableIsSet("TZ_BENCH_DEBUG"))
        std::fprintf(stderr, "visible %d exposed %d canvas %d,%d %dx%d window %dx%d\n", f.mesa()->isVisible(),
                     f.mesa()->windowHandle() && f.mesa()->windowHandle()->isExposed(), p.canvas()->x(),
                     p.canvas()->y(), p.canvas()->width(), p.canvas()->height(), f.mesa()->width(),
                     f.mesa()->height());
    for (int i = 0; i < turns; ++i) t.push_back(timed([&] { (void)f.mesa()->grab(); }));
    record("Paint", t);

    if (size == 10000) idle[shape] = idleCpuPerSecond();
    std::fprintf(stderr, "%s %ld (%ld elements) done\n", shape.c_str(), size, n);
}

// The conversion of the depth-six text of each language, about `lines` lines,
// through the conversion's windows: the language picked from the menu, the
// text pasted into the source window, then Draw; what the run leaves shown
// (the canvas window with the new chart) is laid out and painted in the time.
void runConversion(long lines, int turns) {
    static const std::pair<const char*, void (*)(tz::Context&)> kLanguages[] = {
        {"Pascal", tz::SelectDelphiLanguage},   {"FoxPro", tz::SelectFoxProLanguage},
        {"VisualBasic", tz::SelectVisualBasicLanguage}, {"Java", tz::SelectJavaLanguage},
        {"PHP", tz::SelectPhpLanguage}};
    for (int language = 1; language <= 5; ++language) {
        const auto& [name, select] = kLanguages[language - 1];
        const QString text = QString::fromStdString(tz::bench::DepthSixText(language, static_cast<int>(lines)));
        tz::test::FrontProgram p;
        tz::front::Front& f = p.f;
        auto* w = f.findChild<tz::front::ConversionWindows*>();
        if (!w) {
            std::fprintf(stderr, "no conversion windows\n");
            return;
        }
        std::vector<Time> t;
        long made = 0;
        for (int i = 0; i < turns; ++i) {
            f.run(tz::ReplaceWithEmptyDiagram);
            f.run(select);
            w->convertButton()->click();
            w->sourceText()->setPlainText(text);
            QApplication::processEvents();
            p.host.shown.clear();
            t.push_back(timed([&] { w->drawButton()->click(); }));
            const std::string last = p.host.shown.empty() ? "" : p.host.shown.back().text;
            made = elements(p.c);
            if (last != "Conversion Completed")
                std::fprintf(stderr, "depthsix %s %ld: the run ended with \"%s\"\n", name, lines, last.c_str());
        }
        results[std::string("depthsix ") + name + " Draw"][lines] = least(t);
        std::fprintf(stderr, "depthsix %s %ld (%d lines, %ld elements) done\n", name, lines,
                     tz::bench::lineCount(text.toStdString()), made);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tz::test::ensureApp();
    std::vector<long> sizes;
    std::vector<std::string> shapes;
    for (int i = 1; i < argc; ++i) {
        if (std::isdigit(static_cast<unsigned char>(argv[i][0]))) sizes.push_back(std::atol(argv[i]));
        else shapes.emplace_back(argv[i]);
    }
    if (sizes.empty()) sizes = {1000, 5000, 10000, 20000};
    if (shapes.empty()) shapes = tz::bench::scaleShapes();
    const int turns = qEnvironmentVariableIsSet("TZ_BENCH_TURNS") ? qEnvironmentVariableIntValue("TZ_BENCH_TURNS") : 5;
    for (const std::string& shape : shapes)
        if (shape != "depthsix") ensureCharts(shape);
    for (const std::string& shape : shapes)
        for (long size : sizes) {
            if (shape == "depthsix") runConversion(size, turns);
            else runShape(shape, size, turns);
        }

    std::printf("| shape action |");
    for (long s : sizes) std::printf(" %ld CPU / wall ms |", s);
    std::printf(" growth 10k-20k (CPU) |\n|---|");
    for (size_t i = 0; i <= sizes.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (const auto& [name, bySize] : results) {
        std::printf("| %s |", name.c_str());
        for (long s : sizes) {
            const auto it = bySize.find(s);
            if (it == bySize.end()) std::printf(" - |");
            else std::printf(" %.1f / %.1f |", it->second.cpu, it->second.wall);
        }
        const auto a = bySize.find(10000), b = bySize.find(20000);
        if (a != bySize.end() && b != bySize.end() && a->second.cpu > 0.05)
            std::printf(" %.2f |\n", std::log(b->second.cpu / a->second.cpu) / std::log(2.0));
        else
            std::printf(" - |\n");
    }
    for (const auto& [shape, ms] : idle) std::printf("idle at 10k, %s: %.2f ms CPU per second\n", shape.c_str(), ms);
    return 0;
}
