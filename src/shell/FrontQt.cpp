#include "shell/FrontQt.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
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
    // The window manager maps the windows in its own order: they stand in the
    // model's order as each of them is mapped.
    for (QWidget* w : {static_cast<QWidget*>(menupri_), static_cast<QWidget*>(mesa_), static_cast<QWidget*>(utiles_)})
        if (!mappedNow(w)) awaitMap(w);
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
        if (f.Visible) awaitMap(w);
        w->setVisible(f.Visible);
    }
    if (f.Visible && f.WindowState != a.state) {
        const bool restore = a.state == kStateMinimised;
        a.state = f.WindowState;
        // Window managers do not iconify tool windows: the tool window hides instead.
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        if (f.WindowState == kStateMinimised) {
            // A minimised window is not the active one: the next activation is a change.
            if (focusTop_ == w) focusTop_ = nullptr;
            if (tool) w->hide();
            else w->showMinimized();
        } else if (restore) {
            restored_ = true;
            comeBack(w);
        } else if (w->isMinimized()) {
            w->showNormal();
        } else if (tool) {
            w->show();
        }
    }
}

bool Front::isProgramWindow(const QWidget* w) const {
    if (w == menupri_ || w == mesa_ || w == utiles_) return true;
    const TopLevelRole role = roleOf(w);
    return (role == TopLevelRole::Owned || role == TopLevelRole::Box) && w->parentWidget() &&
           isProgramWindow(w->parentWidget()->window());
}

void Front::showAgain(QWidget* w) {
    // The windows a restore brings back stay behind the main window, which
    // keeps the activation. A window manager activates a window that leaves
    // its iconified state, so the window is withdrawn and shown afresh, as a
    // window that does not take the activation.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (w->isMinimized()) {
        w->hide();
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    awaitMap(w);
    w->show();
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Front::comeBack(QWidget* w) {
    // A window the window manager has mapped again already (the one whose
    // taskbar entry the user chose, or every window when nothing iconifies)
    // only leaves the minimised state that the toolkit still gives it.
    if (mappedNow(w)) {
        if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    } else {
        showAgain(w);
    }
}

void Front::showRestoredWindows() {
    // The windows that belong to the three and that the window manager
    // iconified together with them come back too.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != menupri_ && t != mesa_ && t != utiles_ && t->isVisible() && (t->isMinimized() || !mappedNow(t)) &&
            !awaited(t) && isProgramWindow(t))
            comeBack(t);
}

bool Front::mappedNow(const QWidget* w) const {
    const QWindow* win = w->windowHandle();
    return win && shown_.count(win) > 0;
}

void Front::awaitMap(QWidget* w) {
    if (!awaited(w)) awaiting_.push_back(w);
}

bool Front::awaited(const QWidget* w) const {
    return std::find(awaiting_.begin(), awaiting_.end(), w) != awaiting_.end();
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
        std::vector<std::string> order = appliedOrder_;
        // The strip stays in front of the tool and canvas windows, whichever
        // of them the user clicked last, so that its menus stay in sight.
        const auto strip = std::find(order.begin(), order.end(), kMainWindow);
        const auto first = std::find_if(order.begin(), order.end(),
                                        [](const std::string& n) { return n == kToolWindow || n == kCanvasWindow; });
        if (menupri_->isStrip() && strip != order.end() && first < strip) std::rotate(first, strip, strip + 1);
        // Raise from the back so that the first name ends in front; never activate.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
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
    if (!top || !isProgramWindow(top)) return;
    if (!win->isExposed()) {
        // Unmapped while the program still shows it: iconified by the window
        // manager, or withdrawn with its virtual desktop.
        shown_.erase(win);
        if (top->isVisible()) unmapped_.insert(win);
        else unmapped_.erase(win);
        return;
    }
    if (!shown_.insert(win).second) return;
    const bool again = unmapped_.erase(win) > 0;
    if (awaited(top)) {
        // A window the program itself showed (at start-up, in a restore) is
        // mapped: the window manager stacks a window it maps in its own way,
        // so the windows stand in the model's order again. Any other re-show
        // (another virtual desktop left and entered again) keeps the stacking
        // the window manager gives, other programs' windows included.
        awaiting_.erase(std::find(awaiting_.begin(), awaiting_.end(), top));
        showActivation();
    } else if (again && programMinimised()) {
        // The window manager mapped again a window it had iconified, while the
        // program is minimised: the user restored it from its taskbar entry or
        // window list. Whichever window that is, the whole program comes back.
        restoreProgram();
    }
}

void Front::restoreProgram() {

    if (!programMinimised()) return;
    const bool mainMapped = mappedNow(menupri_);
    // The main window's activation puts the three windows back to normal;
    // the windows still iconified come back without taking the activation.
    menupri_->activated();
    if (mainMapped) {
        activationHandled(menupri_);
    } else {
        // Another window's entry restored the program: the main window takes
        // the activation, whatever the toolkit still takes for the active window.
        handled_ = menupri_;
        menupri_->activateWindow();
    }
    restoring_ = true;
}

void Front::runHeldActivation() {
    QPointer<QWidget> w = held_;
    held_ = nullptr;
    if (w == mesa_) mesa_->fitOnActivation();
    else if (w == utiles_) utiles_->activated();
}

bool Front::takeActivation(QWidget* w) {
    // The activation came back from a menu or another popup of the window.
    if (w == focusTop_) return false;
    if (handled_) {
        const bool echo = handled_ == w;
        handled_ = nullptr;
        if (echo) return false;
    }
    held_ = nullptr;
    if (restoring_ && w != menupri_) {
        // The window manager may activate a window as a restore maps it again,
        // or this is the user's click on it, whose press follows: the window's
        // activation waits for that press.
        held_ = w;
        return false;
    }
    return true;
}

void Front::activationHandled(QWidget* w) {
    if (w->isActiveWindow() || !w->isVisible()) return;
    handled_ = w;
    w->activateWindow();
}

bool Front::eventFilter(QObject* watched, QEvent* e) {
    if (!started_ || ended_) return false;
    if (e->type() == QEvent::Expose) {
        if (auto* win = qobject_cast<QWindow*>(watched)) mapped(win);
        return false;
    }
    // The user's own input ends what a restore waited for. A press in a window
    // whose activation was held shows that the activation was the user's click.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && e->spontaneous()) {
        restoring_ = false;
        if (held_ && e->type() == QEvent::MouseButtonPress && topLevelOf(watched) == held_) runHeldActivation();
        held_ = nullptr;
    }
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    if (e->type() == QEvent::WindowActivate && w != menupri_ && w != mesa_ && w != utiles_ &&
        roleOf(w) != TopLevelRole::Popup) {
        // Another window took the activation: what the three windows waited for is over.
        handled_ = nullptr;
        held_ = nullptr;
        restoring_ = false;
    }
    if (e->type() == QEvent::WindowStateChange && w->isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && !programMinimised() &&
        !awaited(w) && isProgramWindow(w)) {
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
