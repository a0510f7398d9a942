/*
 * Keeps the on-screen help windows in step with the help state in the Context. sync walks every
 * HelpWin id: it creates a window when the model marks it loaded, shows, hides or raises it as the
 * model's flags say, and deletes it once the model unloads it. Button clicks on page windows come
 * back through command, which calls the model's help functions and then sync. The tutorial window
 * gets a callback to sync instead of a signal.
 */
#include "help/HelpFrontQt.h"

#include <QGuiApplication>
#include <QScreen>


#include "help/Help.h"
#include "help/HelpPageWindow.h"
#include "help/Tutorial.h"
#include "help/TutorialWindow.h"

namespace tz::front {

HelpFront::HelpFront(Context& c, QObject* parent, QWidget* owner) : QObject(parent), c_(c), owner_(owner) {}

HelpFront::~HelpFront() {
    // QPointer entries whose windows are already gone read as null, and deleting null does
    // nothing.
    for (auto& w : windows_) delete w.data();
}

QWidget* HelpFront::create(HelpWin w) {
    if (w == HelpWin::animacio) return new TutorialWindow(c_, [this] { sync(); });
    auto* page = new HelpPageWindow(HelpWindowDesign(w), owner_);
    connect(page, &HelpPageWindow::commandClicked, this, [this, w](const QString& name) { command(w, name); });
    page->placeOnScreen();
    return page;
}

void HelpFront::command(HelpWin w, const QString& name) {
    if (w == HelpWin::fayuda) {
        // Command5 closes the menu; any other CommandN opens topic N from the text after the first
        // seven characters, e.g. "Command3" gives topic 3.
        if (name == QLatin1String("Command5")) CloseHelpMenu(c_);
        else if (name.startsWith(QLatin1String("Command"))) ShowHelpTopic(c_, name.mid(7).toInt());
    } else if (w == HelpWin::frmAbout) {
        if (name == QLatin1String("cmdOK")) CloseAboutBox(c_);
    } else if (name == QLatin1String("Command1")) {
        ReturnToHelpMenu(c_, w);
    } else if (name == QLatin1String("Command2")) {
        if (w == HelpWin::fgenerap1) NextCodePage(c_);
        else if (w == HelpWin::fgenerap2) PreviousCodePage(c_);
    }
    sync();
}

void HelpFront::sync() {
    for (int i = 0; i < kHelpWinCount; ++i) {
        const auto id = static_cast<HelpWin>(i);
        const HelpWindowState& s = c_.help[id];
        QPointer<QWidget>& w = windows_[i];
        if (!s.Loaded) {
            if (w) {
                // Unloaded: the window goes once its own handler has returned.
                w->hide();
                w->deleteLater();
                w = nullptr;
            }
            continue;
        }
        if (!w) {
            w = create(id);
            // A new window starts with a raised count of 0, so any nonzero Raised in the model
            // raises it on this pass.
            raised_[i] = 0;
        }
        if (s.Visible && !w->isVisible()) {
            if (id == HelpWin::animacio) {
                // Maximised: the whole screen, also where no window manager
                // maximises windows.
                if (QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->geometry());
                w->showMaximized();
            }
            else w->show();
        } else if (!s.Visible && w->isVisible()) {
            w->hide();
        }
        // Raised acts as a counter: the window is brought forward and activated only when the
        // model's value differs from the one last seen.
        if (s.Visible && s.Raised != raised_[i]) {
            raised_[i] = s.Raised;
            w->raise();
            w->activateWindow();
        }
    }
}

}  // namespace tz::front
