// The canvas window's presses land where they were made: a press that reaches
// the program after the window's activation has grown the canvas under it
// still goes to the window it was made on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "front/FrontProgram.h"
#include "pseudocode/CodePanelQt.h"
#include "shell/UtilesWindow.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"

using namespace tz;

namespace {

bool waitActive(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// A rectangle of the canvas (twips) as the canvas widget holds it.
QRect onCanvas(const Control& k) { return front::pxRect(k.Left, k.Top, k.Width, k.Height); }

// Every element image, caption and line the scene draws lies on the canvas.
std::string drawnOffTheCanvas(test::FrontProgram& p) {
    const QRect canvas = p.canvas()->rect();
    std::string off;
    const Scene& s = p.c.scene;
    for (const ControlArray* a : {&s.INICIO, &s.trabajo, &s.si, &s.mientras, &s.ini_repe, &s.repite, &s.casos,
                                  &s.OPCION, &s.POR, &s.TEXTO, &s.cajatexto})
        for (size_t i = 0; i < a->items().size(); ++i) {
            const Control& k = a->items()[i];
            if (k.Loaded && k.Visible && !canvas.contains(onCanvas(k)))
                off += a->name() + "(" + std::to_string(i) + ") ";
        }
    return off;
}

// A control of the canvas shows whole in the canvas window: on the canvas and in the window.
bool shownWhole(test::FrontProgram& p, const QRect& r) {
    const QRect inWindow(p.canvas()->mapTo(p.f.mesa(), r.topLeft()), r.size());
    return p.canvas()->rect().contains(r) && p.f.mesa()->rect().contains(inWindow);
}

}  // namespace

TEST(CanvasWindowFront, TheCanvasShowsTheWholeChartWithoutAnActivation) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    ASSERT_TRUE(waitActive(p.f.mesa()));

    // Boxes pressed in one under the other, the window active all along.
    for (int i = 0; i < 16; ++i) p.pressCanvas();
    ASSERT_GT(c.scene.trabajo[16].Top, 10000);
    EXPECT_EQ(drawnOffTheCanvas(p), "") << "after the insertions";

    // Encode, then a press on the listing's last line: the view goes to the
    // last box, which shows framed, the steppers beside it.
    p.f.codePanel()->codificar()->click();
    QListWidget* list = p.f.utiles()->listacod();
    ASSERT_EQ(list->count(), 17);
    const QRect row = list->visualItemRect(list->item(16));
    test::leftClick(list->viewport(), row.center());
    const Control& last = c.scene.trabajo[16];
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.scene.MARCA.Top == last.Top - 20; }));
    EXPECT_TRUE(shownWhole(p, onCanvas(last)));
    EXPECT_TRUE(shownWhole(p, onCanvas(c.scene.MARCA)));
    for (QScrollBar* bar : {p.canvas()->hScroll(), p.canvas()->vScroll()}) {
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        EXPECT_TRUE(shownWhole(p, bar->geometry())) << bar->objectName().toStdString();
    }

    // The chart saved, a new diagram, and the chart opened again.
    const std::string path = p.dir.file("TALL.TZL");
    c.g.ProjectPath = path;
    ASSERT_TRUE(WriteProjectFile(c));
    p.f.run(ReplaceWithEmptyDiagram);
    ASSERT_EQ(c.mesa.Picture1.Height, 9000);
    p.f.run([&](Context& cx) { ASSERT_TRUE(OpenProject(cx, path)); });
    ASSERT_EQ(c.store.recordCount(F_GENER), 17);
    EXPECT_EQ(drawnOffTheCanvas(p), "") << "after the project was opened";
}

// Drawing the window shows the model and writes nothing into it: a chart that
// reaches below the canvas (made here behind the program's back) leaves the
// canvas as it is however often the window is drawn, until the window's
// activation grows it by the one rule.
TEST(CanvasWindowFront, ARedrawLeavesTheCanvasHeightToTheModel) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    ASSERT_TRUE(waitActive(p.f.mesa()));
    const double before = c.mesa.Picture1.Height;
    test::ChartBuilder b(c);
    b.element("2", test::ChartBuilder::Repeat, 150350, before + 200).closeY(static_cast<float>(before + 700));
    b.select("1");
    for (int i = 0; i < 3; ++i) {
        p.f.refresh();
        p.f.mesa()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(c.mesa.Picture1.Height, before);
    ASSERT_TRUE(waitActive(p.f.menupri()));
    ASSERT_TRUE(waitActive(p.f.mesa()));
    EXPECT_EQ(c.mesa.Picture1.Height, before + 700 + 10000);
}

TEST(CanvasWindowFront, APressThatActivatesTheWindowLandsWhereItWasMade) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    front::MesaWindow* mesa = p.f.mesa();
    ASSERT_TRUE(waitActive(mesa));
    // A chart that reaches below a canvas shorter than its window.
    for (int i = 0; i < 8; ++i) p.pressCanvas();
    FindChartBottom(c);
    const double shortCanvas = 4500;
    ASSERT_GT(c.mesa.ChartBottom, shortCanvas);

    struct Case {
        const char* what;
        bool userMovesFirst;  // the activation came without a press, the user then moved to the place
        long newRecords;
    };
    for (const Case& k : {Case{"a press that activates the window", false, 0},
                          Case{"a press after the user moved over the grown canvas", true, 1}}) {
        // Every change of the chart grows the canvas with it; only a canvas
        // left short behind the program's back waits for the activation.
        ASSERT_TRUE(waitActive(p.f.menupri())) << k.what;
        c.mesa.Picture1.Height = shortCanvas;
        p.canvas()->syncFromModel();
        const QPoint below(100, p.canvas()->geometry().bottom() + 40);
        ASSERT_LT(below.y(), mesa->height());
        const long records = c.store.recordCount(F_GENER);

        // The pointer comes over the window; the window's activation is handled
        // first and grows the canvas under it; the press follows.
        QTest::mouseMove(mesa->windowHandle(), below + QPoint(0, 5));
        ASSERT_TRUE(waitActive(mesa)) << k.what;
        const double grown = c.mesa.Picture1.Height;
        ASSERT_GT(grown, shortCanvas) << k.what;
        ASSERT_TRUE(p.canvas()->geometry().contains(below)) << k.what;
        if (k.userMovesFirst) QTest::mouseMove(mesa->windowHandle(), below);
        QTest::mouseClick(mesa->windowHandle(), Qt::LeftButton, {}, below);
        EXPECT_EQ(c.store.recordCount(F_GENER) - records, k.newRecords) << k.what;
        EXPECT_EQ(c.mesa.Picture1.Height, k.newRecords ? grown : grown + 1000) << k.what;

        // The canvas now lies there: the next press inserts.
        QTest::mouseClick(mesa->windowHandle(), Qt::LeftButton, {}, below + QPoint(40, 0));
        EXPECT_EQ(c.store.recordCount(F_GENER) - records, k.newRecords + 1) << k.what;
    }
}
