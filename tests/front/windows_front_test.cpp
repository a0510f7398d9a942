#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <set>

#include "front/FrontProgram.h"
#include "codegen/CodeViewQt.h"
#include "pseudocode/CodePanel.h"
#include "pseudocode/CodePanelQt.h"
#include "shell/Palette.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/StartUp.h"
#include "shell/UtilesWindow.h"

using namespace tz;
using namespace tz::front;
using tz::test::ensureApp;

namespace {

TEST(WindowsFront, ThreeWindowsWithTheirTitlesAndMenus) {
    ensureApp();
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.f.menupri()->windowTitle(), "TRAZALIN");
    EXPECT_EQ(p.f.mesa()->windowTitle(), "Project -> Untitled ");
    EXPECT_EQ(p.f.utiles()->windowTitle(), "");
    for (QWidget* w : {static_cast<QWidget*>(p.f.menupri()), static_cast<QWidget*>(p.f.mesa()),
                       static_cast<QWidget*>(p.f.utiles())})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(p.f.utiles()->windowFlags() & Qt::Tool);
    // Outer places in pixels at 15 twips each.
    const int w = p.host.screenWidthTwips(), h = p.host.screenHeightTwips();
    // The strip and the canvas window, as large as the screen, keep on the
    // screen, and the canvas window keeps below the strip.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(p.f.menupri()->frameGeometry(), pxRect(20, 0, w, 900) & screen);
    EXPECT_EQ(p.f.utiles()->frameGeometry(), pxRect(40, 950, 2865, h - 1000));
    QRect canvas = pxRect(50, 600, w, h) & screen;
    canvas.setTop(p.f.menupri()->frameGeometry().bottom() + 1);
    EXPECT_EQ(p.f.mesa()->frameGeometry(), canvas);
    EXPECT_FALSE(p.f.menupri()->windowFlags() & Qt::WindowMinimizeButtonHint);

    QStringList titles;
    for (QAction* a : p.f.menupri()->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Windows", "Language", "Support", "-----", "Minimize"}));
    EXPECT_EQ(p.f.menupri()->action("A_SALIR")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(p.f.menupri()->action("Minimiza")->shortcut(), QKeySequence("F2"));

    // The palette is running, and its first picture shows the selected bitmap.
    EXPECT_TRUE(p.f.utiles()->timer1()->isActive());
    EXPECT_EQ(p.f.utiles()->timer1()->interval(), 500);
    EXPECT_FALSE(p.f.utiles()->paletteImage(1)->pixmap().isNull());
    EXPECT_EQ(p.f.utiles()->tamletra()->count(), 7);
    EXPECT_EQ(p.f.utiles()->letras()->currentText(), "Ms Serif");

    // The tool window's fixed dialog border is its own, over its edge; its
    // controls stand inside it and the mouse passes through it.
    auto* border = p.f.utiles()->findChild<QWidget*>("DialogBorder");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->geometry(), p.f.utiles()->rect());
    EXPECT_TRUE(border->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(p.f.utiles()->childAt(p.f.utiles()->rect().topLeft()), nullptr);
    const QPoint paletteTop = p.f.utiles()->paletteImage(1)->geometry().topLeft();
    EXPECT_EQ(paletteTop, pxRect(kPalette[0].left, kPalette[0].top, 1, 1).topLeft() + QPoint(3, 3));
}

TEST(WindowsFront, ADoubleClickOnTheCanvasMakesOnePress) {
    ensureApp();
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    QWindow* win = p.f.mesa()->windowHandle();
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
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    QWindow* win = p.f.mesa()->windowHandle();
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, p.inWindow(150100 + 30, 100 + 450));
    QApplication::processEvents();
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(p.c.scene.MARCA.Top, 80);  // the selection frame around the start symbol
    EXPECT_EQ(p.c.scene.MARCA.Height, 540);
}

TEST(WindowsFront, PaletteClickAndTimerAndSteppers) {
    ensureApp();
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    PaletteLabel* forImage = p.f.utiles()->paletteImage(8);
    QTest::mouseClick(forImage, Qt::LeftButton);
    EXPECT_EQ(p.c.g.StructureToInsert, 9);
    EXPECT_EQ(p.c.utiles.Image[8].Picture, "FORR.BMP");

    // A tick blinks the chosen picture.
    QMetaObject::invokeMethod(p.f.utiles()->timer1(), "timeout");
    EXPECT_FALSE(forImage->isVisible());
    QMetaObject::invokeMethod(p.f.utiles()->timer1(), "timeout");
    EXPECT_TRUE(forImage->isVisible());

    // One change of a stepper is one step of the canvas, whatever its size.
    p.canvas()->hScroll()->setValue(20000);
    EXPECT_EQ(p.c.mesa.Picture1.Left, -145300);
    EXPECT_EQ(p.canvas()->x(), px(-145300));
    EXPECT_EQ(p.canvas()->hScroll()->x(), px(154020));
}

}  // namespace

// Activates a window as the window system would and waits until it is the active one.
void activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
}

TEST(WindowsFront, WindowsCodeFromAnInactiveMainWindowStaysUpHoweverLateTheActivationComes) {
    // The click on the strip activates the main window before the command runs;
    // the window system's activation that follows is not a new one, even when a
    // slow machine handles it long after the command.
    ensureApp();
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    activate(p.f.mesa());
    ASSERT_NE(c.g.WindowOrder.front(), kMainWindow);
    // The strip shows its menus only, not the top of the code view.
    EXPECT_FALSE(p.f.menupri()->codeView()->isVisibleTo(p.f.menupri()));

    QMenuBar* bar = p.f.menupri()->menuBar();
    QMenu* windows = p.f.menupri()->menu("VENTANAS");
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(windows->menuAction()).center());
    EXPECT_EQ(c.g.WindowOrder.front(), kMainWindow);
    EXPECT_EQ(c.menupri.window.Height, 900);
    p.f.menupri()->action("VCODIGO")->trigger();
    windows->hide();
    QTest::mouseRelease(bar, Qt::LeftButton);
    const int screen = p.host.screenHeightTwips();
    ASSERT_EQ(c.menupri.window.Height, screen);

    QThread::msleep(1200);  // the machine is busy before the activation is handled
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.f.menupri()));
    QApplication::processEvents();
    EXPECT_EQ(c.menupri.window.Height, screen) << "the click's own activation collapsed the code view";
    EXPECT_EQ(c.g.WindowOrder.front(), kMainWindow);
    EXPECT_EQ(p.f.menupri()->frameGeometry().height(), px(screen));
    EXPECT_TRUE(p.f.menupri()->codeView()->isVisible());

    // The user activates another window, then the main window: it is the strip again.
    activate(p.f.mesa());
    activate(p.f.menupri());
    EXPECT_EQ(c.menupri.window.Height, 900);
    EXPECT_FALSE(p.f.menupri()->codeView()->isVisibleTo(p.f.menupri()));
}

TEST(WindowsFront, ARestoredMainWindowKeepsTheActivationAndTheUsersFirstClickOrKeyCounts) {
    // Whether or not the window manager activates a window it maps again, the
    // restored main window ends up active, and the user's first click or key
    // in the canvas window afterwards (its activation, then the press or key)
    // is the canvas window's activation.
    ensureApp();
    struct Case {
        bool wmActivatesTheCanvas;
        bool key;  // the user's first input in the canvas window is a key (Alt+Tab and typing)
    };
    for (const Case k : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(k.wmActivatesTheCanvas ? "the window manager activates the canvas window"
                                                        : "it does not") +
                     (k.key ? ", then a key" : ", then a click"));
        test::DesktopProgram p;
        ASSERT_EQ(p.rc, 0);
        Context& c = p.c;
        activate(p.f.menupri());
        p.trigger("Minimiza");
        ASSERT_TRUE(p.f.menupri()->isMinimized());
        QWidget elsewhere;  // the user works in another program meanwhile
        elsewhere.show();
        activate(&elsewhere);

        p.f.menupri()->showNormal();  // the taskbar entry
        EXPECT_EQ(c.mesa.window.WindowState, kStateNormal);
        EXPECT_FALSE(p.f.mesa()->isMinimized());
        EXPECT_TRUE(p.f.utiles()->isVisible());
        // The window manager activates the canvas window as it maps it again,
        // after the restore asked for the main window's activation.
        if (k.wmActivatesTheCanvas) p.f.mesa()->activateWindow();
        QThread::msleep(800);  // a busy machine: the activations are handled late
        // Once the restore has settled, the main window is the active one: F2 works.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return p.f.menupri()->isActiveWindow() && QApplication::focusWindow() == p.f.menupri()->windowHandle();
        }));
        QApplication::processEvents();
        EXPECT_TRUE(p.f.menupri()->isActiveWindow());
        EXPECT_EQ(c.g.WindowOrder.front(), kMainWindow);

        // The user clicks the canvas window or switches to it and types: the
        // canvas window and, by its activation, the tool window come to the
        // front, and they stay there.
        activate(p.f.mesa());
        if (k.key) {
            QTest::keyClick(p.f.mesa()->windowHandle(), Qt::Key_A);
        } else {
            QTest::mousePress(p.f.mesa()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(p.f.mesa()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        QApplication::processEvents();
        EXPECT_EQ(c.g.WindowOrder.front(), kToolWindow);
        EXPECT_EQ(c.g.WindowOrder.at(1), kCanvasWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.f.mesa()->isActiveWindow(); }));
    }
}

TEST(WindowsFront, ADestroyedWindowLeavesNothingInTheMinimiseState) {
    // A help window or a box is deleted later; its address may serve a new
    // window, which must not be taken for the old one.
    ensureApp();
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    const std::size_t before = p.f.minimiseRestore().known();
    auto* box = new QWidget(p.f.menupri(), Qt::Dialog);
    const MinimiseRestore::Window key = static_cast<QObject*>(box);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.f.minimiseRestore().map(key) == MinimiseRestore::Map::Mapped; }));
    box->hide();
    box->deleteLater();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.f.minimiseRestore().known() == before; }));
    EXPECT_EQ(p.f.minimiseRestore().map(key), MinimiseRestore::Map::Hidden);
}

TEST(WindowsFront, AMinimiseOfAnyWindowMinimisesTheProgramAndTheTaskbarBringsItBack) {
    // Window managers may offer a minimise button whatever the window asked
    // for; only the main window has a taskbar entry to bring the windows back.
    ensureApp();
    for (const char* which : {"MESA", "formtrab", "UTILES"}) {
        SCOPED_TRACE(which);
        test::DesktopProgram p;
        ASSERT_EQ(p.rc, 0);
        Context& c = p.c;
        p.f.formtrab()->showEditor();
        QWidget* w = p.f.mesa()->window()->findChild<QWidget*>(which);
        if (!w) w = p.f.mesa();
        ASSERT_EQ(w->objectName(), which);
        // The window manager minimises the window: the window system tells its new state.
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_EQ(c.mesa.window.WindowState, kStateMinimised);
        EXPECT_EQ(c.menupri.window.WindowState, kStateMinimised);
        EXPECT_EQ(c.utiles.window.WindowState, kStateMinimised);
        EXPECT_TRUE(p.f.menupri()->isMinimized());
        EXPECT_TRUE(p.f.mesa()->isMinimized());

        p.f.menupri()->showNormal();  // the taskbar entry
        QApplication::processEvents();
        EXPECT_EQ(c.mesa.window.WindowState, kStateNormal);
        EXPECT_EQ(c.utiles.window.WindowState, kStateNormal);
        for (QWidget* t : {static_cast<QWidget*>(p.f.menupri()), static_cast<QWidget*>(p.f.mesa()),
                           static_cast<QWidget*>(p.f.utiles()), static_cast<QWidget*>(p.f.formtrab())}) {
            EXPECT_TRUE(t->isVisible()) << t->objectName().toStdString();
            EXPECT_FALSE(t->isMinimized()) << t->objectName().toStdString();
        }
    }
}

// Nobody sees the pictures of a minimised program: the timers that change
// them (the palette's blink, the Show button's frames) rest from its minimise,
// by Minimize or by the window manager, until it is restored, and then tick on.
TEST(WindowsFront, AMinimisedProgramsTimersRestUntilItIsRestored) {
    ensureApp();
    struct Way {
        const char* name;
        std::function<void(test::DesktopProgram&)> minimise;
    };
    const Way ways[] = {
        {"Minimize", [](test::DesktopProgram& p) { p.trigger("Minimiza"); }},
        {"the window manager",
         [](test::DesktopProgram& p) { p.f.mesa()->setWindowState(p.f.mesa()->windowState() | Qt::WindowMinimized); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        test::DesktopProgram p;
        ASSERT_EQ(p.rc, 0);
        QTimer* blink = p.f.utiles()->timer1();
        QTimer* frames = p.f.codePanel()->findChild<QTimer*>(QStringLiteral("Timer2"));
        StartShowButtonAnimation(p.c);
        p.f.refresh();
        ASSERT_TRUE(blink->isActive());
        ASSERT_TRUE(frames->isActive());

        way.minimise(p);
        QApplication::processEvents();
        ASSERT_TRUE(p.f.menupri()->isMinimized());
        EXPECT_FALSE(blink->isActive());
        EXPECT_FALSE(frames->isActive());

        p.f.menupri()->showNormal();  // the taskbar entry
        QApplication::processEvents();
        ASSERT_FALSE(p.f.menupri()->isMinimized());
        EXPECT_TRUE(blink->isActive());
        EXPECT_TRUE(frames->isActive());
        int ticks = 0;
        QObject::connect(blink, &QTimer::timeout, [&] { ++ticks; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
    }
}

namespace {
// Counts the paint events a widget receives.
struct PaintCount : QObject {
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
    int n = 0;
};
}  // namespace

// The timers of an idle program change a picture of the tool window at each
// tick: the palette's blink and the frames of the Show and Hide buttons. A tick
// shows that picture again and nothing else: the canvas, however large its
// chart, is not painted again while the program waits.
TEST(WindowsFront, TheIdleTimersShowTheirPicturesAloneNotTheCanvas) {
    ensureApp();
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    QWidget* canvas = p.canvas();
    PaintCount canvasPaints(canvas);
    // Paints reach the canvas here: one it is asked for arrives.
    canvas->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvasPaints.n > 0; }));

    struct Case {
        const char* name;
        QTimer* timer;
        std::function<void()> start;
        QWidget* picture;  // what a tick changes
    };
    CodePanelQt* panel = p.f.codePanel();
    const Case cases[] = {
        {"palette blink", p.f.utiles()->timer1(), [] {}, p.f.utiles()->paletteImage(1)},
        {"Show button", panel->findChild<QTimer*>(QStringLiteral("Timer2")), [&] { StartShowButtonAnimation(p.c); },
         nullptr},
        {"Hide button", panel->timer3(), [&] { StartHideButtonAnimation(p.c); }, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.start();
        p.f.refresh();
        ASSERT_TRUE(k.timer->isActive());
        int ticks = 0, shownChanges = 0;
        bool shown = k.picture && k.picture->isVisible();
        QMetaObject::Connection counting = QObject::connect(k.timer, &QTimer::timeout, [&] {
            ++ticks;
            if (k.picture && k.picture->isVisible() != shown) ++shownChanges, shown = !shown;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }));  // whatever was pending from the start is behind
        canvasPaints.n = 0;
        const int from = ticks;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= from + 4; }, 10000));
        QObject::disconnect(counting);
        EXPECT_EQ(canvasPaints.n, 0);
        if (k.picture) EXPECT_GE(shownChanges, 4);  // the blink the user sees goes on
        StopButtonAnimations(p.c);
        p.f.refresh();
    }
}

namespace {
// The region painted in a window and every widget inside it, in the window's
// coordinates.
struct PaintedRegion : QObject {
    explicit PaintedRegion(QWidget* window) : top(window) {
        top->installEventFilter(this);
        for (QWidget* w : top->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* w = static_cast<QWidget*>(o);
        region += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(top, QPoint()));
        painted.insert(w);
        return false;
    }
    QWidget* top;
    QRegion region;
    std::set<QWidget*> painted;
};
}  // namespace

// A blink hides or shows one picture of the palette: what is painted again is
// that picture's rectangle alone (the picture, or what lies under it), neither
// the rest of the tool window nor its listing nor the canvas.
TEST(WindowsFront, ABlinkPaintsItsPictureRectangleAlone) {
    ensureApp();
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    UtilesWindow* u = p.f.utiles();
    PaletteLabel* picture = u->paletteImage(PaletteImageOfCode(p.c.g.StructureToInsert));
    ASSERT_TRUE(picture);
    PaintCount canvasPaints(p.canvas());
    PaintedRegion painted(u);
    // Whatever the start left to paint is painted first.
    u->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.painted.count(u) > 0; }));
    u->timer1()->stop();
    painted.region = QRegion();
    painted.painted.clear();
    canvasPaints.n = 0;

    for (int blink = 0; blink < 2; ++blink) {
        const bool shown = !picture->isVisible();
        SCOPED_TRACE(shown ? "shown" : "hidden");
        QMetaObject::invokeMethod(u->timer1(), "timeout");
        ASSERT_EQ(picture->isVisible(), shown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.region.isEmpty(); }));
        if (shown) ASSERT_TRUE(QTest::qWaitFor([&] { return painted.painted.count(picture) > 0; }));
        EXPECT_EQ(painted.region.subtracted(QRegion(picture->geometry())), QRegion())
            << "painted " << painted.region.boundingRect().width() << "x" << painted.region.boundingRect().height();
        EXPECT_EQ(painted.painted.count(u->listacod()->viewport()), 0u);
        EXPECT_EQ(canvasPaints.n, 0);
        painted.region = QRegion();
        painted.painted.clear();
    }
}
