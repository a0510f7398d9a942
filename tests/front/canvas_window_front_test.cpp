// The canvas window's presses land where they were made: a press that reaches
// the program after the window's activation has grown the canvas under it
// still goes to the window it was made on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "front/FrontProgram.h"
#include "store/Queries.h"

using namespace tz;

namespace {

bool waitActive(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

}  // namespace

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
        c.mesa.Picture1.Height = shortCanvas;
        p.f.refresh();
        ASSERT_TRUE(waitActive(p.f.menupri())) << k.what;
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
