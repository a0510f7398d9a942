#pragma once
// The program started through its real windows on the offscreen platform, in a
// fresh work folder, with a scripted Host answering every box.
#include <QApplication>
#include <QMouseEvent>

#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/MenupriWindow.h"
#include "shell/MesaWindow.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace tz::test {

inline void ensureApp() {
    static int argc = 1;
    static char name[] = "front_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
}

struct FrontProgram {
    struct App {
        App() { ensureApp(); }
    } app;  // before any window
    TempDir dir;
    TestHost host;
    Context c{host};
    front::Front f{c};
    int rc = -1;

    FrontProgram() {
        rc = f.start(dir.folder());
        QApplication::processEvents();
    }
    ~FrontProgram() {
        if (!f.ended()) f.endProgram();
    }
    void trigger(const char* item) { f.menupri()->action(QString::fromLatin1(item))->trigger(); }
    // A left click on the bare canvas: with the process box chosen, a new box
    // under the selected element.
    void pressCanvas() {
        QWidget* w = f.mesa()->canvas();
        const QPointF at(146000.0 / 15, 4000.0 / 15), global = w->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
};

}  // namespace tz::test
