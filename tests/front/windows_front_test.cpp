#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/Context.h"
#include "platform/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnits.h"
#include "shell/MenupriWindow.h"
#include "shell/MesaWindow.h"
#include "shell/PictureArtQt.h"
#include "shell/UtilesWindow.h"
#include "support/TempDir.h"

using namespace tz;
using namespace tz::front;

namespace {

void ensureApp() {
    static int argc = 1;
    static char name[] = "front_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
}

// The program started in a fresh work folder holding the built pictures.
struct RunningProgram {
    test::TempDir dir;
    QtHost host;
    Context c{host};
    Front front{c};
    int rc = -1;
    RunningProgram() {
        for (const art::BitmapFile& f : art::paletteBitmapFiles())
            art::paletteImage(f.code, f.selected).save(QString::fromStdString(dir.file(f.name)), "BMP");
        rc = front.start(dir.folder());
        QApplication::processEvents();
    }
    CanvasWidget* canvas() { return front.mesa()->canvas(); }
    // A point of the canvas in its window's coordinates, from canvas twips.
    QPoint inWindow(double x, double y) {
        return canvas()->mapTo(front.mesa(), QPoint(px(x), px(y)));
    }
};

TEST(WindowsFront, ThreeWindowsWithTheirTitlesAndMenus) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.front.menupri()->windowTitle(), "TRAZALIN");
    EXPECT_EQ(p.front.mesa()->windowTitle(), "Project -> Untitled ");
    EXPECT_EQ(p.front.utiles()->windowTitle(), "");
    for (QWidget* w : {static_cast<QWidget*>(p.front.menupri()), static_cast<QWidget*>(p.front.mesa()),
                       static_cast<QWidget*>(p.front.utiles())})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(p.front.utiles()->windowFlags() & Qt::Tool);
    // Outer places in pixels at 15 twips each.
    const int w = p.host.screenWidthTwips(), h = p.host.screenHeightTwips();
    EXPECT_EQ(p.front.menupri()->frameGeometry(), pxRect(20, 0, w, 900));
    EXPECT_EQ(p.front.utiles()->frameGeometry(), pxRect(40, 950, 2865, h - 1000));
    EXPECT_EQ(p.front.mesa()->frameGeometry(), pxRect(50, 600, w, h));
    EXPECT_FALSE(p.front.menupri()->windowFlags() & Qt::WindowMinimizeButtonHint);

    QStringList titles;
    for (QAction* a : p.front.menupri()->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Windows", "Language", "Support", "-----", "Minimize"}));
    EXPECT_EQ(p.front.menupri()->action("A_SALIR")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(p.front.menupri()->action("Minimiza")->shortcut(), QKeySequence("F2"));

    // The palette is running, and its first picture shows the selected bitmap.
    EXPECT_TRUE(p.front.utiles()->timer1()->isActive());
    EXPECT_EQ(p.front.utiles()->timer1()->interval(), 500);
    EXPECT_FALSE(p.front.utiles()->paletteImage(1)->pixmap().isNull());
    EXPECT_EQ(p.front.utiles()->tamletra()->count(), 7);
    EXPECT_EQ(p.front.utiles()->letras()->currentText(), "Ms Serif");
}

TEST(WindowsFront, ADoubleClickOnTheCanvasMakesOnePress) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    QWindow* win = p.front.mesa()->windowHandle();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(p.c.store.recordCount(F_GENER), 1);
    // Through the window system, so that the toolkit itself makes the double-click.
    QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, p.inWindow(152000, 2000));
    QApplication::processEvents();
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);
    EXPECT_EQ(p.c.scene.trabajoCount, 1);
}

TEST(WindowsFront, APressOnAnImageSelectsWithoutInserting) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    QWindow* win = p.front.mesa()->windowHandle();
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, p.inWindow(150100 + 30, 100 + 450));
    QApplication::processEvents();
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(p.c.scene.MARCA.Top, 80);  // the selection frame around the start symbol
    EXPECT_EQ(p.c.scene.MARCA.Height, 540);
}

TEST(WindowsFront, PaletteClickAndTimerAndSteppers) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    PaletteLabel* forImage = p.front.utiles()->paletteImage(8);
    QTest::mouseClick(forImage, Qt::LeftButton);
    EXPECT_EQ(p.c.g.StructureToInsert, 9);
    EXPECT_EQ(p.c.utiles.Image[8].Picture, "FORR.BMP");

    // A tick blinks the chosen picture.
    QMetaObject::invokeMethod(p.front.utiles()->timer1(), "timeout");
    EXPECT_FALSE(forImage->isVisible());
    QMetaObject::invokeMethod(p.front.utiles()->timer1(), "timeout");
    EXPECT_TRUE(forImage->isVisible());

    // One change of a stepper is one step of the canvas, whatever its size.
    p.canvas()->hScroll()->setValue(20000);
    EXPECT_EQ(p.c.mesa.Picture1.Left, -145300);
    EXPECT_EQ(p.canvas()->x(), px(-145300));
    EXPECT_EQ(p.canvas()->hScroll()->x(), px(154020));
}

}  // namespace
