// The help windows, the About box and the tutorial through the real windows:
// the Support menu opens each, their buttons chain and close them, and a click
// on the tutorial's background plays the script to its end.
#include <gtest/gtest.h>
#include <functional>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "shell/StartUp.h"
#include "front/FrontProgram.h"
#include "help/HelpFrontQt.h"
#include "help/TutorialWindow.h"
#include "shell/FrontUnitsQt.h"

using namespace tz;
using namespace tz::front;

namespace {

// A host whose clock moves a second at each reading, so the tutorial's pauses pass at once.
struct FastClockHost : test::TestHost {
    int now = 0;
    int secondsOfDay() override { return now++; }
};

// The desktop's own boxes, with the same fast clock.
struct FastClockQtHost : QtHost {
    int now = 0;
    int secondsOfDay() override { return now++; }
};

// Long enough for the whole script on a busy machine.
constexpr int kScriptEnds = 20000;

// Counts the times a window is told it lost the focus.
struct Deactivations : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowDeactivate) ++count;
        return false;
    }
};

struct HelpProgram {
    struct App {
        App() { test::ensureApp(); }
    } app;
    test::ScopedSetting<int> pace{TutorialWindow::stepInterval(), 0};
    test::TempDir dir;
    FastClockHost host;
    Context c{host, ProgramAnswers()};
    Front f{c};
    int rc = -1;
    HelpProgram() {
        rc = f.start(dir.folder());
        QApplication::processEvents();
    }
    ~HelpProgram() {
        if (!f.ended()) f.endProgram();
    }
    QWidget* win(HelpWin w) { return f.help()->window(w); }
    void trigger(const char* item) {
        QAction* a = f.menupri()->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        QApplication::processEvents();
    }
    void press(HelpWin w, const char* button) {
        auto* b = win(w)->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool shown(HelpWin w) { return win(w) && win(w)->isVisible(); }
};

}  // namespace

TEST(HelpFront, SupportMenuOpensTheHelpMenuTheAboutBoxAndTheTutorial) {
    HelpProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("afayuda");
    ASSERT_TRUE(p.shown(HelpWin::fayuda));
    EXPECT_EQ(p.win(HelpWin::fayuda)->windowTitle(), "Help. Trazalin 0.6.0");
    EXPECT_FALSE(p.win(HelpWin::fayuda)->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList topics;
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        topics << p.win(HelpWin::fayuda)->findChild<QPushButton*>(n)->text();
    EXPECT_EQ(topics, QStringList({"Create a new flowchart", "Generating source code of the flowchart",
                                   "Convert source code in flowchart",
                                   "Council to insert, move and delete structures", "Exit"}));

    p.trigger("about");
    ASSERT_TRUE(p.shown(HelpWin::frmAbout));
    EXPECT_EQ(p.win(HelpWin::frmAbout)->windowTitle(), "About Trazalin");
    EXPECT_EQ(p.win(HelpWin::frmAbout)->pos(), QPoint(px(2340), px(1935)));
    EXPECT_EQ(p.win(HelpWin::frmAbout)->findChild<QLabel*>("lblTitle")->text(), "TRAZALIN.Encoder and decoder chart");

    // Opening the Support menu loads the tutorial window, hidden; our item shows it.
    emit p.f.menupri()->menu("AYUDA")->aboutToShow();
    QApplication::processEvents();
    ASSERT_NE(p.win(HelpWin::animacio), nullptr);
    EXPECT_FALSE(p.win(HelpWin::animacio)->isVisible());
    p.trigger("ademo");
    ASSERT_TRUE(p.shown(HelpWin::animacio));
    EXPECT_EQ(p.win(HelpWin::animacio)->windowTitle(), "Demo in Animation Mode");
    EXPECT_TRUE(p.win(HelpWin::animacio)->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(p.win(HelpWin::animacio)->isMaximized());
}

TEST(HelpFront, OkEnterAndEscUnloadTheAboutBoxAndItOpensOnce) {
    HelpProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("about");
    QWidget* first = p.win(HelpWin::frmAbout);
    p.trigger("about");
    EXPECT_EQ(p.win(HelpWin::frmAbout), first);  // one box, brought to the front
    p.press(HelpWin::frmAbout, "cmdOK");
    EXPECT_EQ(p.win(HelpWin::frmAbout), nullptr);
    EXPECT_FALSE(p.c.help[HelpWin::frmAbout].Loaded);

    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        p.trigger("about");
        ASSERT_TRUE(p.shown(HelpWin::frmAbout));
        QTest::keyClick(p.win(HelpWin::frmAbout), key);
        QApplication::processEvents();
        EXPECT_FALSE(p.c.help[HelpWin::frmAbout].Loaded) << key;
    }
}

TEST(HelpFront, TopicButtonsChainThePagesAndExitClosesTheHelpMenu) {
    HelpProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("afayuda");
    p.press(HelpWin::fayuda, "Command2");
    EXPECT_TRUE(p.shown(HelpWin::fgenerap1));
    EXPECT_FALSE(p.shown(HelpWin::fayuda));
    p.press(HelpWin::fgenerap1, "Command2");  // Next
    EXPECT_TRUE(p.shown(HelpWin::fgenerap2));
    EXPECT_FALSE(p.shown(HelpWin::fgenerap1));
    p.press(HelpWin::fgenerap2, "Command1");  // Back to Help menu
    EXPECT_EQ(p.win(HelpWin::fgenerap2), nullptr);
    EXPECT_NE(p.win(HelpWin::fgenerap1), nullptr);  // loaded, hidden
    EXPECT_FALSE(p.shown(HelpWin::fgenerap1));
    EXPECT_TRUE(p.shown(HelpWin::fayuda));

    for (const char* topic : {"Command1", "Command3", "Command4"}) {
        p.press(HelpWin::fayuda, topic);
        EXPECT_FALSE(p.shown(HelpWin::fayuda)) << topic;
        for (HelpWin page : {HelpWin::facrear, HelpWin::fconvertir, HelpWin::fconsejo})
            if (p.shown(page)) p.press(page, "Command1");
        EXPECT_TRUE(p.shown(HelpWin::fayuda)) << topic;
    }
    // A window manager's close does not unload a window without a control box.
    p.win(HelpWin::fayuda)->close();
    EXPECT_TRUE(p.shown(HelpWin::fayuda));

    p.press(HelpWin::fayuda, "Command5");  // Exit
    EXPECT_EQ(p.win(HelpWin::fayuda), nullptr);
    EXPECT_FALSE(p.c.help[HelpWin::fayuda].Loaded);
}

TEST(HelpFront, TheTutorialPlaysOnABackgroundClickOnlyAndEndsUnloaded) {
    HelpProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("afayuda");
    p.trigger("ademo");
    QWidget* w = p.win(HelpWin::animacio);
    ASSERT_TRUE(w && w->isVisible());
    auto* tw = qobject_cast<TutorialWindow*>(w);
    ASSERT_NE(tw, nullptr);

    // "Press click to begin" and the pointer picture do not start it.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(px(300), px(5300)));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(px(2600), px(2100)));
    QApplication::processEvents();
    EXPECT_FALSE(p.c.help.animacio.Playing);
    EXPECT_FALSE(tw->stepTimer()->isActive());

    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(px(9000), px(6000)));
    EXPECT_TRUE(p.c.help.animacio.Playing);
    EXPECT_TRUE(tw->stepTimer()->isActive());
    // While it plays, the program takes no input: the help menu's Exit does nothing.
    QTest::mouseClick(p.win(HelpWin::fayuda)->findChild<QPushButton*>("Command5"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(p.c.help[HelpWin::fayuda].Loaded);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.c.help[HelpWin::animacio].Loaded; }, kScriptEnds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.win(HelpWin::animacio) == nullptr; }));
    ASSERT_EQ(p.host.shown.size(), 1u);
    EXPECT_EQ(p.host.shown[0].text, "End Demo");
    EXPECT_EQ(p.host.shown[0].title, "Trazalin");
    // Input is taken again.
    p.press(HelpWin::fayuda, "Command5");
    EXPECT_FALSE(p.c.help[HelpWin::fayuda].Loaded);
}

TEST(HelpFront, TheTutorialWindowUnloadsWhenAnotherWindowTakesTheFocusExceptWhilePlaying) {
    HelpProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("ademo");
    QWidget* w = p.win(HelpWin::animacio);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    p.f.menupri()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.c.help[HelpWin::animacio].Loaded; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.win(HelpWin::animacio) == nullptr; }));

    // While the script plays, the window holds on; the script unloads it at its
    // end. The script is held at its first step until the window has lost the focus.
    TutorialWindow::stepInterval() = 3600 * 1000;
    p.trigger("ademo");
    auto* tw = qobject_cast<TutorialWindow*>(p.win(HelpWin::animacio));
    ASSERT_NE(tw, nullptr);
    tw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tw));
    Deactivations lost;
    tw->installEventFilter(&lost);
    QTest::mouseClick(tw, Qt::LeftButton, {}, QPoint(px(9000), px(6000)));
    ASSERT_TRUE(p.c.help.animacio.Playing);
    p.f.menupri()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count > 0; }));
    QApplication::processEvents();
    EXPECT_TRUE(p.c.help[HelpWin::animacio].Loaded);
    EXPECT_EQ(p.win(HelpWin::animacio), tw);
    EXPECT_TRUE(tw->isVisible());
    EXPECT_EQ(p.c.help.animacio.StepIndex, 0u);  // still held

    // Let the script run to its end.
    TutorialWindow::stepInterval() = 0;
    tw->stepTimer()->setInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.c.help[HelpWin::animacio].Loaded; }, kScriptEnds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.win(HelpWin::animacio) == nullptr; }));
    EXPECT_EQ(p.host.shown.size(), 1u);
}

TEST(HelpFront, TheEndDemoBoxAnswersWindowSystemInputAndTheProgramTakesInputAgain) {
    // The box is the desktop's own; each answer reaches it through its window
    // as the window system delivers it.
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> answers{
        {"Escape", [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); }},
        {"Return", [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); }},
        {"Space", [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Space); }},
        {"OK", [](QWidget* box) {
             auto* ok = box->findChild<QPushButton*>();
             ASSERT_NE(ok, nullptr);
             QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
         }},
    };
    // One program for all: a program's end ends every event loop of the
    // process until the application's loop runs again.
    test::ensureApp();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    test::ScopedSetting<int> pace(TutorialWindow::stepInterval(), 0);
    test::BasicFrontProgram<FastClockQtHost> p;
    ASSERT_EQ(p.rc, 0);
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        p.trigger("afayuda");
        p.trigger("ademo");
        QApplication::processEvents();
        QWidget* w = p.f.help()->window(HelpWin::animacio);
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(px(9000), px(6000)));
        ASSERT_TRUE(p.c.help.animacio.Playing);

        bool boxSeen = false;
        // The box runs its own loop: look for it from a timer inside that loop.
        QTimer poll;
        QElapsedTimer answered;
        bool stuck = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || !box->windowHandle()) return;
            if (boxSeen) {
                // A box that ignores its answer would hold the program for ever.
                if (answered.elapsed() > 10000 && !stuck) {
                    stuck = true;
                    box->hide();
                }
                return;
            }
            // A person answers once the box has the keyboard: before its
            // activation a key reaches no button.
            if (!box->isActiveWindow() || !box->focusWidget()) return;
            boxSeen = true;
            answered.start();
            EXPECT_TRUE(box->findChild<QLabel*>() != nullptr);
            answer(box);
        });
        poll.start(5);
        const bool ended = QTest::qWaitFor([&] { return !p.c.help[HelpWin::animacio].Loaded; }, kScriptEnds);
        poll.stop();
        EXPECT_TRUE(boxSeen);
        EXPECT_FALSE(stuck) << "the box did not close on its answer";
        EXPECT_TRUE(ended);
        EXPECT_EQ(p.f.help()->window(HelpWin::animacio), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Input reaches the program's windows again: the help menu's Exit closes it.
        QWidget* menu = p.f.help()->window(HelpWin::fayuda);
        ASSERT_NE(menu, nullptr);
        auto* exit = menu->findChild<QPushButton*>("Command5");
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, exit->mapTo(menu, exit->rect().center()));
        QApplication::processEvents();
        EXPECT_FALSE(p.c.help[HelpWin::fayuda].Loaded);
    }
}
