// Through the real windows: choose a structure in the palette, press on the
// canvas, and the element appears framed with its records in the work files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/MesaWindow.h"
#include "shell/Palette.h"
#include "shell/UtilesWindow.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

using namespace tz;

namespace {

void ensureApp() {
    static int argc = 1;
    static char name[] = "front_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
}

// A left click as the mouse gives it: press, then release.
void click(QWidget* w, QPointF at) {
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

ElementRecord elementRecord(const Context& c, long n) {
    ElementRecord e;
    if (const uint8_t* p = c.store.peek(F_GENER, n)) e.fromBytes(p);
    return e;
}

TEST(InsertionJourney, PaletteChoiceThenCanvasPressInsertsAFramedElement) {
    ensureApp();
    test::TempDir dir;
    test::TestHost host;
    Context c(host);
    front::Front f(c);
    ASSERT_EQ(f.start(dir.folder()), 0);

    // Choose the WHILE in the palette.
    front::PaletteLabel* whileImage = f.utiles()->paletteImage(PaletteImageOfCode(2));
    ASSERT_NE(whileImage, nullptr);
    click(whileImage, QPointF(5, 5));
    ASSERT_EQ(c.g.StructureToInsert, 2);

    // Press on the bare canvas, well away from the start symbol.
    front::CanvasWidget* canvas = f.mesa()->canvas();
    const QPointF at(146000.0 / 15, 4000.0 / 15);
    ASSERT_NEAR(canvas->toTwips(at).x(), 146000, 15);
    click(canvas, at);
    EXPECT_TRUE(host.shown.empty());

    // The WHILE is on the canvas below the start symbol, framed.
    ASSERT_EQ(c.scene.mientrasCount, 1);
    const Control& img = c.scene.mientras[1];
    EXPECT_TRUE(img.Visible);
    EXPECT_EQ(img.Left, 150100);
    EXPECT_EQ(img.Top, 800);
    EXPECT_EQ(c.scene.MARCA.Left, img.Left - 50);
    EXPECT_EQ(c.scene.MARCA.Top, img.Top - 50);
    EXPECT_EQ(c.scene.TEXTO[1].Text, "Ask");
    EXPECT_EQ(c.scene.LINEASCount, 1);

    // Its records are in the work files.
    ASSERT_EQ(c.store.recordCount(F_GENER), 2);
    ElementRecord e = elementRecord(c, 2);
    EXPECT_EQ(e.Key.trimmed(), "2");
    EXPECT_EQ(e.Kind, 4);
    EXPECT_EQ(e.X, 150350);
    EXPECT_EQ(e.Y, 800);
    ASSERT_EQ(c.store.recordCount(F_WHILE), 2);
    ConditionRecord w;
    w.fromBytes(c.store.peek(F_WHILE, 2));
    EXPECT_EQ(w.Condition.trimmed(), "Ask");
    EXPECT_EQ(c.store.recordCount(F_LINEA), 1);

    // A second press, with the process box chosen, fills the WHILE's body.
    click(f.utiles()->paletteImage(PaletteImageOfCode(1)), QPointF(5, 5));
    click(canvas, at);
    ASSERT_EQ(c.store.recordCount(F_GENER), 3);
    EXPECT_EQ(elementRecord(c, 3).Key.trimmed(), "21");
    EXPECT_EQ(elementRecord(c, 3).Y, 1500);
    f.endProgram();
}

}  // namespace
