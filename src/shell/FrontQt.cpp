#include "shell/FrontQt.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "conversion/ConversionWindowsQt.h"
#include "help/HelpFrontQt.h"
#include "platform/CodePage.h"
#include "app/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontUnitsQt.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/MenupriWindow.h"
#include "shell/Menus.h"
#include "shell/MesaWindow.h"
#include "shell/StartUp.h"
#include "shell/TopLevelsQt.h"
#include "shell/UtilesWindow.h"
#include "shell/WindowHintsQt.h"
#include "pseudocode/CodePanelQt.h"
#include "shell/ProjectDialogWindow.h"

namespace tz::front {

Front::Front(Context& c) : c_(c) {
    mesa_ = new MesaWindow(*this);
    utiles_ = new UtilesWindow(*this, mesa_);
    menupri_ = new MenupriWindow(*this);
    restore_ = MinimiseRestore(key(menupri_));
    LeadByMainWindow(menupri_);
    formtrab_ = new InstructionEditorWindow(c, mesa_);
    connect(formtrab_, &InstructionEditorWindow::boxTextChanged, this, [this] { refresh(); });
    // The project dialog belongs to the tool window, which belongs to the
    // canvas window: a window manager keeps each in front of its owner (one
    // that owned the dialog to the canvas window alone could leave it under
    // the tool window, where a click on it would reach the tool window).
    dialogo_ = new ProjectDialogWindow(*this, utiles_);
    new ConversionWindows(*this);  // the Convert button and the conversion's windows
    // The help windows, the About box and the tutorial; the help pages belong to the main window.
    help_ = new HelpFront(c_, this, menupri_);
    codePanel_ = new CodePanelQt(*this, utiles_, utiles_->listacod());
    onCloseRequest = [this] { run(ExitProgram); };
    // The three windows stand where the model places them, as the window
    // system has them; the canvas and tool windows keep below the strip as
    // high as it stands.
    const auto placeOf = [](QWidget* w, const WindowFrame& f) {
        return [w, &f] {
            return dynamic_cast<PlacedWindow*>(w)->placeOuter(pxRect(f.Left, f.Top, f.Width, f.Height)).topLeft();
        };
    };
    KeepFramePlaced(menupri_, placeOf(menupri_, c_.menupri.window), [this] {
        OuterFrame::refitWindow(mesa_);
        OuterFrame::refitWindow(utiles_);
        CheckFramePlace(mesa_);
        CheckFramePlace(utiles_);
    });
    KeepFramePlaced(mesa_, placeOf(mesa_, c_.mesa.window));
    KeepFramePlaced(utiles_, placeOf(utiles_, c_.utiles.window));
    // A long run lets events through now and then: the windows show its progress.
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = [this] { refresh(); };
    // Every window's activation and change of state passes here first.
    qApp->installEventFilter(this);
    // Which window has the focus, menus and other popups aside. The window
    // system tells it after the windows' own activation events.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        QWidget* top = now ? topLevelOf(now) : nullptr;
        if (!top || roleOf(top) != TopLevelRole::Popup) restore_.focused(known(top));
    });
}

Front::~Front() {
    qApp->removeEventFilter(this);
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = nullptr;
    // What hangs on the front (the conversion's windows, the help, the code
    // panel) goes first, while the front and its windows are whole: left to
    // the base class, it would be destroyed after the front's own part and
    // could no longer reach it.
    while (!children().isEmpty()) delete children().first();
    help_ = nullptr;
    codePanel_ = nullptr;
    delete menupri_;
    delete mesa_;  // owns UTILES and formtrab
}

int Front::start(const std::string& workFolder) {
    int rc = StartProgram(c_, workFolder, lock_);
    if (rc != 0) return rc;
    started_ = true;
    WatchUserPresses();
    // The window manager maps the windows in its own order: they stand in the
    // model's order as each of them is mapped.
    for (QWidget* w : {static_cast<QWidget*>(menupri_), static_cast<QWidget*>(mesa_), static_cast<QWidget*>(utiles_)})
        if (!mappedNow(w)) restore_.shownByProgram(known(w));
    // The main window is shown first, so that the window manager knows it as
    // it takes on the windows it leads (see LeadByMainWindow); the others
    // follow in the model's order, as they do whenever they come back.
    syncPhase();
    applyFrame(menupri_, c_.menupri.window, true);
    refresh();
    // Shown first, the main window takes the activation, as it would have had
    // it shown last: a window manager that stacks by the activation alone puts
    // it in front by it. A window manager that gives each window the
    // activation as it maps it may give it to another window after that
    // request: once the three are mapped, the main window asks again if it
    // does not have the keyboard by then.
    if (!dialogo_->isVisible()) activationHandled(menupri_);
    startActivationAwaited_ = true;
    activateAfterStartUp();
    return 0;
}

void Front::activateAfterStartUp() {
    if (!startActivationAwaited_ || !restore_.allShownMapped()) return;
    startActivationAwaited_ = false;
    // Once the window manager has handled what it was asked so far, the
    // window server tells where it left the keyboard, before the toolkit has
    // heard of the activations it made as it mapped the windows.
    const auto askAgain = [this] {
        // The user's click or key chose the window that has the keyboard
        // (read before now, it may not have reached the window yet).
        if (ended_ || userInputSeen_ || UserPressedYet() || dialogo_->isVisible() || !menupri_->isVisible()) return;
        const std::optional<bool> focused = HasInputFocus(menupri_);
        if (!focused) {
            activationHandled(menupri_);
        } else if (!*focused) {
            restore_.activationRequested(known(menupri_));
            menupri_->activateWindow();
        }
    };
    if (!AfterWindowManager(menupri_, this, askAgain)) askAgain();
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

bool Front::applyFrame(QWidget* w, const WindowFrame& f, bool fixed) {
    bool cameBack = false;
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
        if (f.Visible) restore_.shownByProgram(known(w));
        w->setVisible(f.Visible);
    }
    if (f.Visible && f.WindowState != a.state) {
        const bool restore = a.state == kStateMinimised;
        a.state = f.WindowState;
        // Window managers do not iconify tool windows: the tool window hides instead.
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        if (tool) toolHideAwaited_ = false;
        if (f.WindowState == kStateMinimised) {
            // The tool window goes once the window manager has iconified
            // the program's other windows: one that cannot iconify (a tiling
            // one) leaves them all shown, and the tool window with them,
            // rather than one hidden with nothing to bring it back. Without
            // an X11 window manager it goes at once.
            if (!tool) iconify(w);
            else if (WindowManagerRunning()) toolHideAwaited_ = true;
            else w->hide();
        } else if (restore) {
            cameBack = true;
            comeBack(w);
        } else if (w->isMinimized()) {
            w->showNormal();
        } else if (tool) {
            w->show();
        }
    }
    return cameBack;
}

namespace {
QWidget* widgetOf(ProgramWindows::Window w) { return static_cast<QWidget*>(const_cast<void*>(w)); }
std::vector<QWidget*> widgetsOf(const std::vector<ProgramWindows::Window>& windows) {
    std::vector<QWidget*> widgets;
    for (ProgramWindows::Window w : windows) widgets.push_back(widgetOf(w));
    return widgets;
}
}  // namespace

bool Front::isProgramWindow(const QWidget* w) const { return restore_.windows().belongsToProgram(key(w)); }

void Front::noteShown(QWidget* w, bool shown) {
    ProgramWindows& all = restore_.windows();
    if (!shown) {
        all.hidden(key(w));
        return;
    }
    const TopLevelRole role = roleOf(w);
    if (role == TopLevelRole::Popup) return;
    ProgramWindows::Kind kind = role == TopLevelRole::Box     ? ProgramWindows::Kind::Box
                                : role == TopLevelRole::Owned ? ProgramWindows::Kind::Owned
                                                              : ProgramWindows::Kind::Own;
    std::string name = w->objectName().toStdString();
    if (w == menupri_) {
        kind = ProgramWindows::Kind::Main;
        name = kMainWindow;
    } else if (w == mesa_) {
        kind = ProgramWindows::Kind::Canvas;
        name = kCanvasWindow;
    } else if (w == utiles_) {
        kind = ProgramWindows::Kind::Tool;
        name = kToolWindow;
    } else if (w == dialogo_) {
        name = kProjectDialog;
    }
    const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    all.shown(known(w), kind, key(owner), name);
}

void Front::showAgain(QWidget* w) {
    restore_.shownByProgram(known(w));
    if (w->isVisible() && w->isMinimized()) {
        // An iconified window is mapped again, which brings it out of its
        // iconified state. (Withdrawn and shown afresh, it can stay withdrawn:
        // a window manager may take the withdrawal after the new map.) A
        // window manager may activate it as it comes back: a restore holds
        // that activation, and the main window asks for it back.
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        return;
    }
    // The windows a restore brings back stay behind the main window, which
    // keeps the activation.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Front::comeBack(QWidget* w) {
    // A window the window manager has mapped again already (the one whose
    // taskbar entry the user chose, or every window when nothing iconifies)
    // only leaves the minimised state that the toolkit still gives it.
    if (mappedNow(w)) {
        if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        // A window manager that keeps an iconified window mapped brings it
        // back on a request to activate it, not on a map.
        if (HeldIconifiedWhileMapped(w)) {
            comingBack_.insert(w);
            watchStates(w);
            w->activateWindow();
        }
    } else {
        showAgain(w);
    }
}

void Front::showRestoredWindows() {
    // The windows that belong to the three and that the window manager
    // iconified together with them come back too.
    for (QWidget* t : widgetsOf(restore_.windows().shownBelonging()))
        if ((t->isMinimized() || !mappedNow(t)) && !restore_.awaited(key(t))) comeBack(t);
}

bool Front::mappedNow(const QWidget* w) const { return restore_.mapped(key(w)); }

MinimiseRestore::Window Front::known(QWidget* w) {
    // A destroyed window leaves nothing behind: a new window at its address is a new window.
    if (w) connect(w, &QObject::destroyed, this, &Front::forgetWindow, Qt::UniqueConnection);
    return key(w);
}

void Front::forgetWindow(QObject* o) { restore_.forget(o); }

void Front::syncPhase() { restore_.modelMinimised(programMinimised()); }

bool Front::minimisedByWindowManager(QWidget* w) {
    syncPhase();
    return restore_.minimisedByWindowManager(key(w)) == MinimiseRestore::Act::MinimiseProgram;
}

bool Front::programMinimised() const {
    return c_.menupri.window.WindowState == kStateMinimised || c_.mesa.window.WindowState == kStateMinimised;
}

std::vector<QWidget*> Front::stackingOrder() const {
    // Raised from the back so that the first name ends in front; never activated.
    return widgetsOf(restore_.windows().stackingOrder(c_.g.WindowOrder, menupri_->isStrip(),
                                                      key(QApplication::activeModalWidget()), kMainWindow,
                                                      kToolWindow, kCanvasWindow));
}

void Front::applyWindows() {
    syncPhase();
    bool cameBack = applyFrame(mesa_, c_.mesa.window, false);
    cameBack = applyFrame(utiles_, c_.utiles.window, true) || cameBack;
    cameBack = applyFrame(menupri_, c_.menupri.window, true) || cameBack;
    if (cameBack) {
        // Restored windows stand in the model's order again.
        showRestoredWindows();
        restack();
    }
    if (c_.g.WindowOrder != appliedOrder_) {
        appliedOrder_ = c_.g.WindowOrder;
        const std::vector<QWidget*> raised = stackingOrder();
        // (The owners are chained before the raises: a window manager that
        // keeps to the owners raises them in the new order.)
        MinimiseRestore::Act act = restore_.orderChanged(ChainOwners(raised), false);
        if (act == MinimiseRestore::Act::RestackOnTop && !RestackOnTop(raised)) act = restore_.orderChanged(false, true);
        if (act == MinimiseRestore::Act::RaiseFront) {
            std::vector<MinimiseRestore::Window> keys;
            for (QWidget* w : raised) keys.push_back(key(w));
            if (MinimiseRestore::Window front = restore_.frontShown(keys)) widgetOf(front)->raise();
        } else if (act == MinimiseRestore::Act::RaiseEach) {
            for (QWidget* w : raised) w->raise();
        }
        if (act != MinimiseRestore::Act::RestackOnTop) KeepRaisedAboveOwners(raised);
    }
}

void Front::chainOwners() {
    if (chainAwaited_) return;
    chainAwaited_ = true;
    // Once the toolkit has shown or hidden the window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            chainAwaited_ = false;
            if (!ended_) ChainOwners(stackingOrder());
        },
        Qt::QueuedConnection);
}

void Front::mapped(QWindow* win) {
    QWidget* top = topLevelOf(win);
    if (!top || !isProgramWindow(top)) return;
    syncPhase();
    if (!win->isExposed() && toolHideAwaited_ && (top == menupri_ || top == mesa_) && top->isVisible() &&
        programMinimised()) {
        // The window manager iconified a window of the program's Minimize.
        toolHideAwaited_ = false;
        utiles_->hide();
    }
    switch (restore_.exposed(known(top), win->isExposed(), top->isVisible())) {
    case MinimiseRestore::Act::Restack:
        showActivation();
        break;
    case MinimiseRestore::Act::RestoreProgram:
        restoreProgram();
        break;
    case MinimiseRestore::Act::KeepTogether:
        KeepRaisedAboveOwners(stackingOrder());
        break;
    default:
        break;
    }
    activateAfterStartUp();
}

void Front::restoreProgram(bool byOther) {
    syncPhase();
    if (restore_.restoreBegins(byOther) != MinimiseRestore::Act::RestoreProgram) return;
    comingBack_.clear();
    // The main window's activation puts the three windows back to normal;
    // the windows still iconified come back without taking the activation.
    menupri_->activated();
    if (restore_.restoreActivation(!comingBack_.empty()) == MinimiseRestore::Act::KeepMainActive)
        activationHandled(menupri_);
    else
        menupri_->activateWindow();
    restore_.restored();
}

void Front::runActivation(QWidget* w) {
    if (w == menupri_) menupri_->activated();
    else if (w == mesa_) mesa_->fitOnActivation();
    else if (w == utiles_) utiles_->activated();
}

bool Front::takeActivation(QWidget* w) {
    syncPhase();
    return carryOutActivation(restore_.activated(known(w)));
}

bool Front::carryOutActivation(MinimiseRestore::Act act) {
    switch (act) {
    case MinimiseRestore::Act::RunActivation:
        return true;
    case MinimiseRestore::Act::ReclaimActivation:
        // The window manager gave a window the activation as a restore showed
        // it again, or the user clicked it: the main window asks for the
        // activation back, and a press or key in that window gives it its own.
        restore_.activationRequested(key(menupri_));
        menupri_->activateWindow();
        return false;
    case MinimiseRestore::Act::Restack:
        showActivation();
        return false;
    default:
        return false;
    }
}

void Front::activationHandled(QWidget* w) {
    if (w->isActiveWindow() || !w->isVisible()) return;
    restore_.activationRequested(known(w));
    w->activateWindow();
}

bool Front::eventFilter(QObject* watched, QEvent* e) {
    // Every window the program shows or hides is known to the window policy,
    // from the start-up on. (A window manager's iconify and restore reach a
    // window as spontaneous hide and show events: it is still shown.)
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        noteShown(static_cast<QWidget*>(watched), e->type() == QEvent::Show);
    if (!started_ || ended_) return false;
    if (e->type() == QEvent::Expose) {
        if (auto* win = qobject_cast<QWindow*>(watched)) mapped(win);
        return false;
    }
    // The user's own input ends what a restore waited for. A press or a key in
    // a window whose activation was held shows that the activation was the user's.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && e->spontaneous()) {
        userInputSeen_ = true;
        QWidget* top = topLevelOf(watched);
        if (restore_.userInput(key(top)) == MinimiseRestore::Act::RunHeldActivation) {
            runActivation(top);
            // The main window may have asked for the activation back meanwhile:
            // the window the user chose keeps it.
            if (!top->isActiveWindow() || restore_.awaitsEcho(key(menupri_))) {
                restore_.activationRequested(key(top));
                top->activateWindow();
            }
        }
    }
    // So does the user's move of the pointer (the window's own, before the
    // toolkit hands it to a widget).
    if (e->type() == QEvent::MouseMove && e->spontaneous() && qobject_cast<QWindow*>(watched)) restore_.userPointed();
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    // The toolkit writes a window's owner as it shows it.
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && isProgramWindow(w)) chainOwners();
    // A window that belongs to another (the conversion's windows, a help page)
    // is an ordinary window in front of its owner, not a utility window: a
    // window manager may hide a utility window while another of the program's
    // windows is active, and report it minimised (KWin does, as a restore
    // brings the windows back), which would minimise the program again.
    if (e->type() == QEvent::Show && w != utiles_ && w->windowType() == Qt::Tool &&
        roleOf(w) == TopLevelRole::Owned && !w->property("tzShownAsOwned").toBool()) {
        w->setProperty("tzShownAsOwned", true);
        ShowAsOwnedWindow(w);
    }
    if (e->type() == QEvent::WindowActivate && w != menupri_ && w != mesa_ && w != utiles_ &&
        roleOf(w) != TopLevelRole::Popup) {
        syncPhase();
        const MinimiseRestore::Activation a = restore_.windowActivated(known(w));
        carryOutActivation(a.act);
        if (a.restackLater)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    syncPhase();
                    if (!ended_ && restore_.restackDue() == MinimiseRestore::Act::Restack) showActivation();
                },
                Qt::QueuedConnection);
    }
    // A window manager that keeps iconified windows mapped (mutter) tells that
    // it brought one back by the window's state alone: the user restored it
    // from its entry, and the whole program comes back as after a map. (The
    // main window's own restore is its own; the program's restore brings the
    // others back with the model no longer minimised, which ends it here.)
    if (e->type() == QEvent::WindowStateChange && !w->isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && w != menupri_ &&
        w != utiles_ && isProgramWindow(w)) {
        syncPhase();
        if (restore_.phase() == MinimiseRestore::Phase::Minimised) restoreProgram(true);
    }
    if (e->type() == QEvent::WindowStateChange && w->isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && isProgramWindow(w))
        iconifiedByWindowManager(w);
    return false;
}

void Front::iconifiedByWindowManager(QWidget* w) {
    if (!minimisedByWindowManager(w)) return;
    if (!IconifiedByWindowManager(w)) {
        // Only unmapped with a virtual desktop the user left, or iconified
        // with the hidden state still to come: the window's next change of
        // states tells.
        watchStates(w);
        return;
    }
    // The window manager minimised one of the program's windows (its own
    // buttons and lists may do so whatever the window asked for). Only the
    // main window has a taskbar entry: the whole program minimises, as
    // Minimize does, and comes back together from that entry.
    run(MinimizeAllWindows);
    // The window manager hands the focus on to another window, often the
    // main window before it minimises that one too: that activation is the
    // minimise's, not a restore (which the window's change of state tells).
    if (!menupri_->isActiveWindow()) restore_.activationRequested(key(menupri_));
}

void Front::watchStates(QWidget* w) {
    if (!watchedStates_.insert(w).second) return;
    connect(w, &QObject::destroyed, this, [this, w] {
        watchedStates_.erase(w);
        comingBack_.erase(w);
    });
    WatchWindowStates(w, [this, w] { statesChanged(w); });
}

void Front::statesChanged(QWidget* w) {
    if (ended_) return;
    if (w->isMinimized() && isProgramWindow(w)) iconifiedByWindowManager(w);
    if (!comingBack_.count(w) || HeldIconifiedWhileMapped(w)) return;
    comingBack_.erase(w);
    if (!comingBack_.empty()) return;
    // The last window a restore asked back is shown: the window manager has
    // stacked and activated it in its own way. The windows stand in the
    // program's order again, and the main window takes the activation.
    restore_.activationRequested(key(menupri_));
    menupri_->activateWindow();
    showActivation();
}

void Front::iconify(QWidget* w) {
    // A minimise ends what the restore before it waited for: a change of
    // states still to come from that restore must not ask for the main
    // window's activation, which would bring it back.
    comingBack_.clear();
    // The windows with an entry of their own are watched for a restore that
    // only their state tells: where the window manager keeps an iconified
    // window mapped, and the iconify and the restore both come before the
    // program reads the first (the toolkit then sees no change at all).
    if (w == menupri_ || w == mesa_) {
        WatchWindowManagerState(
            w, [this, w] { restore_.stateChangeNoticed(key(w)); }, [this, w] { windowManagerStateChanged(w); });
        restore_.iconifyRequested(known(w));
    }
    w->showMinimized();
}

void Front::windowManagerStateChanged(QWidget* w) {
    if (ended_) return;
    const std::optional<WindowManagerState> s = WindowManagerStateOf(w);
    if (!s) return;
    syncPhase();
    if (restore_.stateRead(key(w), s->iconic, s->mapped) != MinimiseRestore::Act::RestoreProgram) return;
    // The user's restore came before events the program has still to read:
    // the requests to activate its windows must carry a later time than that
    // restore, or the window manager refuses them.
    restoreBy_ = w;
    if (!AfterServerTime(menupri_, [this] { restoreAfterTime(); })) restoreAfterTime();
}

void Front::restoreAfterTime() {
    QWidget* by = std::exchange(restoreBy_, nullptr);
    if (by && !ended_) restoreProgram(by != menupri_);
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
