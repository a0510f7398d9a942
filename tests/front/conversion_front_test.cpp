// The conversion through its real windows: the tool window's Convert button,
// Draw with a pasted text, Exit, and the processed-lines window of a stopped run.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "conversion/ConversionWindowsQt.h"
#include "front/FrontProgram.h"

using namespace tz;
using namespace tz::front;

namespace {

ConversionWindows* windowsOf(test::FrontProgram& p) {
    auto* w = p.f.findChild<ConversionWindows*>();
    EXPECT_NE(w, nullptr);
    return w;
}

std::string boxTextOf(test::FrontProgram& p, const std::string& key) {
    for (long n = 1; n <= p.c.store.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(p.c.store.peek(F_GENER, n));
        if (e.Key.trimmed() == key) return p.c.scene.cajatexto[e.CaptionIndex].Text;
    }
    return "<none>";
}

// Placed as a desktop places a new window: wholly on the screen, centred on it.
bool centredOnScreen(QWidget* w) {
    const QRect screen = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    // (The frame is not known before the first show: centred within its size.)
    return screen.contains(frame) && (frame.center() - screen.center()).manhattanLength() <= 8;
}

}  // namespace

TEST(ConversionFront, ConvertDrawAndStoppedRun) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    ConversionWindows* w = windowsOf(p);
    ASSERT_TRUE(w && w->convertButton());
    EXPECT_EQ(w->convertButton()->text(), "Convert");

    QTest::mouseClick(w->convertButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w->sourceWindow()->isVisible());
    EXPECT_EQ(w->sourceWindow()->windowTitle(), "Source text to convert flow chart");
    EXPECT_TRUE(centredOnScreen(w->sourceWindow())) << w->sourceWindow()->frameGeometry().x();

    // A pasted text: lines reach the model joined by CR LF, the FoxPro rules apply.
    w->sourceText()->setPlainText(QStringLiteral("x = 1\ny = 2\n"));
    QTest::mouseClick(w->drawButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GE(p.host.shown.size(), 2u);
    EXPECT_EQ(p.host.shown[p.host.shown.size() - 2].text, "This action requires a process of saving");
    EXPECT_EQ(p.host.shown.back().text, "Conversion Completed");
    // The run tells the host when it starts and ends: its own boxes, up to the
    // one that tells its end, open within it; the question before it does not.
    EXPECT_FALSE(p.host.shown[p.host.shown.size() - 2].duringLongRun);
    EXPECT_TRUE(p.host.shown.back().duringLongRun);
    EXPECT_EQ(p.host.longRunDepth, 0);
    EXPECT_EQ(boxTextOf(p, "2"), "X = 1\r\nY = 2");
    EXPECT_FALSE(w->sourceWindow()->isVisible());
    EXPECT_FALSE(w->processedWindow()->isVisible());
    EXPECT_EQ(p.c.g.Converting, "NO");

    // The window keeps its text; a closing line with nothing open stops the run.
    QTest::mouseClick(w->convertButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->sourceText()->toPlainText(), "x = 1\ny = 2\n");
    w->sourceText()->setPlainText(QStringLiteral("a = 1\nendif"));
    p.host.shown.clear();
    QTest::mouseClick(w->drawButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p.host.shown.size(), 2u);
    EXPECT_EQ(p.host.shown[1].title, "Trying to close unopened structure");
    EXPECT_TRUE(p.host.shown[1].duringLongRun);
    EXPECT_EQ(p.host.longRunDepth, 0);
    ASSERT_TRUE(w->processedWindow()->isVisible());
    EXPECT_TRUE(centredOnScreen(w->processedWindow()));
    ASSERT_EQ(w->processedList()->count(), 2);
    EXPECT_EQ(w->processedList()->item(1)->text(), "ENDIF");

    QTest::mouseClick(w->processedExitButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->processedWindow()->isVisible());
    EXPECT_EQ(p.c.g.Converting, "NO");

    // Exit runs nothing.
    QTest::mouseClick(w->convertButton(), Qt::LeftButton);
    p.host.shown.clear();
    QTest::mouseClick(w->exitButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->sourceWindow()->isVisible());
    EXPECT_TRUE(p.host.shown.empty());
}

namespace {

// A run that stops at its second line: the processed-lines window is shown.
void stoppedRun(test::FrontProgram& p, ConversionWindows* w) {
    QTest::mouseClick(w->convertButton(), Qt::LeftButton);
    QApplication::processEvents();
    w->sourceText()->setPlainText(QStringLiteral("a = 1\nendif"));
    QTest::mouseClick(w->drawButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w->processedWindow()->isVisible());
}

// The window system activates the canvas window; `busyMs` the machine is busy
// before that activation is handled.
void activateCanvasWindow(test::FrontProgram& p, unsigned long busyMs = 0) {
    p.f.mesa()->activateWindow();
    if (busyMs) QThread::msleep(busyMs);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.f.mesa()));
    QApplication::processEvents();
}

}  // namespace

TEST(ConversionFront, TheCanvasWindowsActivationAfterAStoppedRunIsTheUsersOnlyAfterTheUserActed) {
    // Hiding the source-text window makes the window system activate the canvas
    // window, however late a busy machine gets to it: that activation must not
    // close the processed-lines window the stopped run has just shown. Once the
    // user has pressed or typed anywhere, the canvas window's activation takes
    // the focus to the canvas and closes the window, as it always does.
    enum class Before { Echo, LateEcho, KeyInList, PressInList };
    for (Before before : {Before::Echo, Before::LateEcho, Before::KeyInList, Before::PressInList}) {
        SCOPED_TRACE(static_cast<int>(before));
        test::FrontProgram p;
        ASSERT_EQ(p.rc, 0);
        ConversionWindows* w = windowsOf(p);
        p.canvas()->setFocus();
        stoppedRun(p, w);
        if (before == Before::Echo || before == Before::LateEcho) {
            activateCanvasWindow(p, before == Before::LateEcho ? 1200 : 0);
            EXPECT_TRUE(w->processedWindow()->isVisible()) << "the echo closed the processed lines";
            // The user brings the processed-lines window back to the front.
            QTest::mouseClick(w->processedList()->viewport(), Qt::LeftButton);
            w->processedWindow()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w->processedWindow()));
        } else if (before == Before::KeyInList) {
            QTest::keyClick(w->processedList(), Qt::Key_Down);
        } else {
            QTest::mouseClick(w->processedList()->viewport(), Qt::LeftButton);
        }
        activateCanvasWindow(p);
        EXPECT_FALSE(w->processedWindow()->isVisible()) << "the user's activation did not reach the canvas";
    }
}

TEST(ConversionFront, AClickOnTheCanvasWindowAfterAStoppedRunClosesTheProcessedLines) {
    // With a window manager the click's activation comes before its press, and
    // before the user has acted anywhere else: it is held back as the echo until
    // the press in the canvas window shows it was the user's.
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    ConversionWindows* w = windowsOf(p);
    p.canvas()->setFocus();
    stoppedRun(p, w);
    activateCanvasWindow(p);
    ASSERT_TRUE(w->processedWindow()->isVisible());
    QTest::mouseClick(p.f.mesa()->windowHandle(), Qt::LeftButton, Qt::NoModifier, p.inWindow(152000, 2000));
    QApplication::processEvents();
    EXPECT_FALSE(w->processedWindow()->isVisible());
}
