#include "shell/FrontQt.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QWidget>
#include <QWindow>
#include <map>

#include "conversion/ConversionWindowsQt.h"
#include "help/HelpFrontQt.h"
#include "platform/CodePage.h"
#include "platform/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontUnits.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/MenupriWindow.h"
#include "shell/Menus.h"
#include "shell/MesaWindow.h"
#include "shell/StartUp.h"
#include "shell/TopLevelsQt.h"
#include "shell/UtilesWindow.h"
#include "pseudocode/CodePanelQt.h"
#include "store/ProjectDialogWindow.h"

namespace tz::front {

Front::Front(Context& c) : c_(c) {
    mesa_ = new MesaWindow(*this);
    utiles_ = new UtilesWindow(*this, mesa_);
    menupri_ = new MenupriWindow(*this);
    formtrab_ = new InstructionEditorWindow(c, mesa_);
    connect(formtrab_, &InstructionEditorWindow::boxTextChanged, this, [this] { refresh(); });
    dialogo_ = new ProjectDialogWindow(*this, mesa_);
    new ConversionWindows(*this);  // the Convert button and the conversion's windows
    help_ = new HelpFront(c_, this);  // the help windows, the About box and the tutorial
    codePanel_ = new CodePanelQt(*this, utiles_, utiles_->listacod());
    onCloseRequest = [this] { run(ExitProgram); };
    // A long run lets events through now and then: the windows show its progress.
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = [this] { refresh(); };
    // Every window's activation and change of state passes here first.
    qApp->installEventFilter(this);
    // Which window has the focus, menus and other popups aside. The window
    // system tells it after the windows' own activation events.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        QWidget* top = now ? topLevelOf(now) : nullptr;
        if (!top || roleOf(top) != TopLevelRole::Popup) focusTop_ = top;
    });
}

Front::~Front() {
    qApp->removeEventFilter(this);
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = nullptr;
    delete menupri_;
    delete mesa_;  // owns UTILES and formtrab
}

int Front::start(const std::string& workFolder) {
    int rc = StartProgram(c_, workFolder, lock_);
    if (rc != 0) return rc;
    started_ = true;
    refresh();
    return 0;
}

void Front::endProgram() {
    if (ended_) return;
    ended_ = true;
    // No window's own close handling runs any more.
    for (QWidget* w : {static_cast<QWidget*>(dialogo_), static_cast<QWidget*>(utiles_),
                       static_cast<QWidget*>(mesa_), static_cast<QWidget*>(menupri_)})
        w->hide();
    lock_.release();
    c_.store.closeAll();
    QCoreApplication::exit(0);
}

void Front::run(const std::function<void(Context&)>& command) {
    if (ended_) return;
    command(c_);
    if (c_.g.ProgramEndRequested) endProgram();
    else refresh();
}

void Front::applyFrame(QWidget* w, const WindowFrame& f, bool fixed) {
    Applied& a = applied_[w];
    if (!a.frame) a.frame = new OuterFrame(w, fixed);
    if (f.Left != a.left || f.Top != a.top || f.Width != a.width || f.Height != a.height) {
        a.left = f.Left;
        a.top = f.Top;
        a.width = f.Width;
        a.height = f.Height;
        a.frame->setOuter(pxRect(f.Left, f.Top, f.Width, f.Height));
    } else {
        a.frame->refit();
    }
    if (f.Visible != a.visible) {
        a.visible = f.Visible;
        w->setVisible(f.Visible);
    }
    if (f.Visible && f.WindowState != a.state) {
        const bool restore = a.state == kStateMinimised;
        if (restore) restored_ = true;
        a.state = f.WindowState;
        // Window managers do not iconify tool windows: the tool window hides instead.
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        // The tool window, which a restore shows again, does not take the
        // activation from the main window, which the user restored. (A window
        // manager may still activate the canvas window as it leaves its
        // iconified state: see mainWindowRestored.)
        const bool quietly = restore && w != menupri_;
        if (quietly) w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        // A minimised window is not the active one: the next activation is a change.
        if (f.WindowState == kStateMinimised && focusTop_ == w) focusTop_ = nullptr;
        if (tool && f.WindowState == kStateMinimised) w->hide();
        else if (f.WindowState == kStateMinimised) w->showMinimized();
        else if (w->isMinimized()) w->showNormal();
        else if (tool) w->show();
        if (quietly) w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

bool Front::isProgramWindow(const QWidget* w) const {
    if (w == menupri_ || w == mesa_ || w == utiles_) return true;
    const TopLevelRole role = roleOf(w);
    return (role == TopLevelRole::Owned || role == TopLevelRole::Box) && w->parentWidget() &&
           isProgramWindow(w->parentWidget()->window());
}

void Front::showAgain(QWidget* w) {
    // The windows a restore brings back stay behind the main window, which the
    // user restored and which keeps the activation. A window manager activates
    // a window that leaves its iconified state, so the window is withdrawn and
    // shown afresh, as a window that does not take the activation.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (w->isMinimized()) {
        w->hide();
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    w->show();
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Front::showRestoredWindows() {
    // The windows that belong to the three and that the window manager
    // iconified together with them come back too.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != menupri_ && t->isVisible() && t->isMinimized() && isProgramWindow(t)) showAgain(t);
}

bool Front::programMinimised() const {
    return c_.menupri.window.WindowState == kStateMinimised || c_.mesa.window.WindowState == kStateMinimised;
}

void Front::applyWindows() {
    applyFrame(mesa_, c_.mesa.window, false);
    applyFrame(utiles_, c_.utiles.window, true);
    applyFrame(menupri_, c_.menupri.window, true);
    if (restored_) {
        // Restored windows stand in the model's order again.
        restored_ = false;
        showRestoredWindows();
        restack();
    }
    if (c_.g.WindowOrder != appliedOrder_) {
        appliedOrder_ = c_.g.WindowOrder;
        // Raise from the back so that the first name ends in front; never activate.
        for (auto it = appliedOrder_.rbegin(); it != appliedOrder_.rend(); ++it) {
            QWidget* w = nullptr;
            if (*it == kMainWindow) w = menupri_;
            else if (*it == kCanvasWindow) w = mesa_;
            else if (*it == kToolWindow) w = utiles_;
            else if (*it == kProjectDialog) w = dialogo_;
            else
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->objectName() == QString::fromStdString(*it)) w = t;
            if (w && w->isVisible()) w->raise();
        }
        // Windows that belong to a window stay in front of it, and a box the
        // program shows stays in front of everything.
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t == menupri_ || t == mesa_ || t == utiles_ || !t->isVisible()) continue;
            const TopLevelRole role = roleOf(t);
            if ((role == TopLevelRole::Owned || role == TopLevelRole::Box) && t->parentWidget() &&
                t->parentWidget()->window()->isVisible())
                t->raise();
        }
        if (QWidget* box = QApplication::activeModalWidget()) box->raise();
    }
}

void Front::mapped(QWindow* win) {
    QWidget* top = topLevelOf(win);
    if (top != menupri_ && top != mesa_ && top != utiles_) return;
    if (!win->isExposed()) {
        shown_.erase(win);
        return;
    }
    // The window system shows one of the three windows again (after a restore,
    // once the window manager has mapped it): they stand in the model's order.
    if (shown_.insert(win).second) showActivation();
}

bool Front::takeActivation(QWidget* w) {
    // The activation came back from a menu or another popup of the window.
    if (w == focusTop_) return false;
    if (handled_) {
        const bool echo = handled_ == w;
        handled_ = nullptr;
        if (echo) return false;
    }
    if (restoring_ && w != menupri_) {
        // The window manager activates a window it maps again after a restore;
        // the main window, which the user restored, takes the activation back.
        restoring_ = false;
        activationHandled(menupri_);
        return false;
    }
    return true;
}

void Front::activationHandled(QWidget* w) {
    if (w->isActiveWindow() || !w->isVisible()) return;
    handled_ = w;
    w->activateWindow();
}

void Front::mainWindowRestored() {
    activationHandled(menupri_);
    restoring_ = true;
}

bool Front::eventFilter(QObject* watched, QEvent* e) {
    if (!started_ || ended_) return false;
    if (e->type() == QEvent::Expose) {
        if (auto* win = qobject_cast<QWindow*>(watched)) mapped(win);
        return false;
    }
    if (!watched->isWidgetType()) return false;
    // The user's own input ends what a restore waited for.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && e->spontaneous())
        restoring_ = false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    if (e->type() == QEvent::WindowActivate && w != menupri_ && w != mesa_ && w != utiles_ &&
        roleOf(w) != TopLevelRole::Popup) {
        // Another window took the activation: what the three windows waited for is over.
        handled_ = nullptr;
        restoring_ = false;
    }
    if (e->type() == QEvent::WindowStateChange && w->isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && !programMinimised() &&
        isProgramWindow(w)) {
        // The window manager minimised one of the program's windows (its own
        // buttons and lists may do so whatever the window asked for). Only the
        // main window has a taskbar entry: the whole program minimises, as
        // Minimize does, and comes back together from that entry.
        run(MinimizeAllWindows);
        // The window manager hands the focus on to another window, often the
        // main window before it minimises that one too: that activation is the
        // minimise's, not a restore (which the window's change of state tells).
        if (!menupri_->isActiveWindow()) handled_ = menupri_;
    }
    return false;
}

void Front::refresh() {
    if (!started_ || refreshing_ || ended_) return;
    refreshing_ = true;
    const bool dialogShown = dialogo_->isVisible();
    dialogo_->syncFromModel();
    applyFrame(dialogo_, ProjectDialogWindow::frameOf(c_.dialogo), true);
    if (!dialogShown && dialogo_->isVisible()) dialogo_->activateWindow();
    applyWindows();
    mesa_->syncFromModel();
    utiles_->syncFromModel();
    codePanel_->syncFromModel();
    menupri_->syncFromModel();
    help_->sync();
    refreshing_ = false;
}

}  // namespace tz::front
