// The desktop's own host: its boxes are wide enough for their titles, and a long
// run lets the windows show the chart as it grows.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "conversion/ConversionWindowsQt.h"
#include "front/FrontProgram.h"
#include "canvas/Selection.h"
#include "shell/FrontUnitsQt.h"

using namespace tz;

namespace {

// Programs that ended before asked the event loop to stop, and a box's own
// loop would then return at once: run the application's loop once to clear it.
void clearEndRequest() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Opens a box of the host, notes where it shows (its outer frame) and how
// wide it is, and closes it.
struct Shown {
    QRect frame;
    int width = -1;
};
template <class Open>
Shown shownBox(Open open) {
    clearEndRequest();
    Shown shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        shown = {box->frameGeometry(), box->width()};
        if (auto* m = qobject_cast<QMessageBox*>(box)) m->done(QMessageBox::Ok);
        else if (auto* d = qobject_cast<QDialog*>(box)) d->reject();
    });
    open();
    return shown;
}

}  // namespace

// A box owned by the main window, a strip along the screen's top, opens in the
// middle of the screen, not over the strip's title and menus.
TEST(DesktopHost, ABoxOfTheMainWindowOpensInTheMiddleOfTheScreen) {
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    QWidget* main = p.f.menupri();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }));
    const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QRect msg =
        shownBox([&] { p.host.messageBox("Want to save now?", "Trazalin", MsgButtons::YesNo, MsgIcon::Question); })
            .frame;
    const QRect input = shownBox([&] { p.host.inputBox("Name", "Trazalin", "x"); }).frame;
    for (const QRect& box : {msg, input}) {
        ASSERT_TRUE(box.isValid());
        EXPECT_LE((box.center() - screen).manhattanLength(), 2) << "box at " << box.x() << "," << box.y();
    }
}

TEST(DesktopHost, BoxesAreWideEnoughForTheirWholeTitles) {
    test::ensureApp();
    QtHost host;
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    const std::string titles[] = {"Trazalin", "Trying to open ELSE in enclosed structure or structure not open",
                                  std::string(400, 'W')};
    for (const std::string& title : titles) {
        const QString t = QString::fromStdString(title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int need = std::min(QFontMetrics(bold).horizontalAdvance(t) + 60, screen);
        int msg = shownBox([&] { host.messageBox("Error on line: 4", title, MsgButtons::OK, MsgIcon::Critical); }).width;
        EXPECT_GE(msg, need) << title;
        EXPECT_LE(msg, screen) << title;
        int input = shownBox([&] { host.inputBox("Name", title, "x"); }).width;
        EXPECT_GE(input, need) << title;
        EXPECT_LE(input, screen) << title;
    }
}

// A caption loaded from its record keeps the field's trailing blanks: the box
// opens on the start of that text, all of it selected so that typing replaces it.
TEST(DesktopHost, AnInputBoxShowsItsDefaultTextFromTheFirstCharacter) {
    test::ensureApp();
    QtHost host;
    for (const std::string& text : {std::string("Ask").append(67, ' '), std::string(150, 'W')}) {
        clearEndRequest();
        int cursor = -1;
        QString selected;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
            if (!edit) return;
            // The line edit scrolls its view to show the text cursor.
            cursor = edit->cursorPosition();
            selected = edit->selectedText();
            box->accept();
        });
        const std::optional<std::string> answer = host.inputBox("       Input condition     ", "x", text);
        EXPECT_EQ(cursor, 0) << text;
        EXPECT_EQ(selected.toStdString(), text);
        EXPECT_EQ(answer, text) << "the default text itself is kept";
    }
}

// A box shows the model first when it opens inside a long run, as its end or a
// stop on an error does; how recently events were let through does not matter.
TEST(DesktopHost, ABoxShowsTheModelFirstOnlyWithinALongRun) {
    test::ensureApp();
    QtHost host;
    int refreshes = 0;
    host.beforeEvents = [&] { ++refreshes; };
    auto boxRefreshes = [&] {
        const int before = refreshes;
        shownBox([&] { host.messageBox("Conversion Completed", "Trazalin", MsgButtons::OK, MsgIcon::Information); });
        return refreshes - before;
    };
    host.doEvents();
    EXPECT_EQ(boxRefreshes(), 0) << "a box outside a run, just after events were let through";
    host.longRunStarted();
    EXPECT_EQ(boxRefreshes(), 1) << "a box within a run that let no events through yet";
    host.doEvents();
    EXPECT_EQ(boxRefreshes(), 1);
    host.longRunEnded();
    EXPECT_EQ(boxRefreshes(), 0);
}

namespace {

int shownElements(Scene& s) {
    int n = 0;
    for (ImageArray a : {ImageArray::INICIO, ImageArray::trabajo, ImageArray::si, ImageArray::mientras,
                         ImageArray::ini_repe, ImageArray::repite, ImageArray::casos, ImageArray::OPCION,
                         ImageArray::POR})
        for (const Control& k : ImageArrayOf(s, a).items()) n += k.Loaded && k.Visible;
    return n;
}

// Notes how many elements the model shows each time the canvas paints.
struct PaintLog : QObject {
    Scene& scene;
    std::vector<int> elements;
    explicit PaintLog(Scene& s) : scene(s) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) elements.push_back(shownElements(scene));
        return false;
    }
};

// Converts a text through the windows with the desktop's own boxes, each
// answered OK; returns what the canvas painted up to the box that ends the run.
std::vector<int> paintedDuringConversion(test::DesktopProgram& p, const QString& text) {
    auto* w = p.f.findChild<front::ConversionWindows*>();
    if (!w) return {};
    QTest::mouseClick(w->convertButton(), Qt::LeftButton);
    QApplication::processEvents();
    w->sourceText()->setPlainText(text);
    PaintLog log(p.c.scene);
    p.canvas()->installEventFilter(&log);
    std::vector<int> painted;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box->text() == QLatin1String("Conversion Completed")) painted = log.elements;
        box->done(QMessageBox::Ok);
    });
    answer.start();
    clearEndRequest();
    QTest::mouseClick(w->drawButton(), Qt::LeftButton);
    p.canvas()->removeEventFilter(&log);
    return painted;
}

const QString kChart = QStringLiteral("do while a\nx = 1\nenddo\ndo while b\ny = 2\nenddo\nif c\nz = 3\nendif\n");

}  // namespace

TEST(DesktopHost, TheCanvasRepaintsWhileAConversionRuns) {
    {
        // At every pass, so that a short text shows it: the chart grows on screen.
        test::ScopedSetting<int> interval(QtHost::refreshInterval(), 0);
        test::DesktopProgram p;
        ASSERT_EQ(p.rc, 0);
        const std::vector<int> painted = paintedDuringConversion(p, kChart);
        ASSERT_GE(painted.size(), 2u);
        EXPECT_GT(painted.back(), painted.front());
        EXPECT_TRUE(std::is_sorted(painted.begin(), painted.end()));
        EXPECT_EQ(painted.back(), shownElements(p.c.scene));
    }
    {
        // A run too short for any refresh on the way still ends with its whole chart under the box.
        test::ScopedSetting<int> interval(QtHost::refreshInterval(), 1000000);
        test::DesktopProgram p;
        ASSERT_EQ(p.rc, 0);
        const std::vector<int> painted = paintedDuringConversion(p, kChart);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.back(), shownElements(p.c.scene));
        EXPECT_GT(painted.back(), 1);
    }
}
