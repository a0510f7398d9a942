// Painting one viewport of a large chart: 10,000 elements with captions and lines.
#if __has_include(<QtGui/QImage>)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "shell/ScenePainterQt.h"

namespace {

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "paint_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication a(argc, argv);
    return a;
}

// A chart of `n` elements in columns of 100: every element an image of the next
// kind, a caption or instruction box on it, and a line down to the next one.
void buildScene(tz::Scene& s, int n) {
    tz::ControlArray* arrays[] = {&s.trabajo, &s.si, &s.mientras, &s.ini_repe, &s.casos, &s.OPCION, &s.POR};
    int counts[7] = {};
    for (int i = 0; i < n; ++i) {
        int kind = i % 7;
        double left = 150100 + (i / 100) * 1400, top = 100 + (i % 100) * 700;
        int idx = ++counts[kind];
        s.Load(*arrays[kind], idx);
        tz::Control& img = (*arrays[kind])[idx];
        img.Left = left;
        img.Top = top;
        img.Visible = true;
        if (kind == 0) {
            s.Load(s.cajatexto, idx);
            tz::Control& box = s.cajatexto[idx];
            box.Left = left + 50;
            box.Top = top + 175;
            box.Text = "x = x + 1";
            box.Visible = true;
        } else {
            int t = ++s.TEXTOCount;
            s.Load(s.TEXTO, t);
            tz::Control& cap = s.TEXTO[t];
            cap.Left = left + 50;
            cap.Top = top + 140;
            cap.Text = "i < 10";
            cap.Visible = true;
        }
        int l = ++s.LINEASCount;
        s.Load(s.LINEAS, l);
        tz::Control& line = s.LINEAS[l];
        line.X1 = line.X2 = left + 250;
        line.Y1 = top + 500;
        line.Y2 = top + 700;
        line.Visible = true;
    }
}

void BM_PaintViewport(benchmark::State& state) {
    app();
    tz::Scene scene;
    buildScene(scene, 10000);
    tz::front::ScenePainter painter;
    QImage image(1024, 768, QImage::Format_RGB32);
    // The view of the canvas at its start place, 20 rows down the chart.
    const QRect view(145000 / 15, 14000 / 15, 1024, 768);
    for (auto _ : state) {
        QPainter p(&image);
        p.translate(-view.topLeft());
        p.fillRect(view, Qt::black);
        painter.paint(p, scene, view);
    }
    state.SetLabel("1024x768 viewport of 10,000 elements");
}
BENCHMARK(BM_PaintViewport)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
