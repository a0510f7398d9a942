#include "shell/MenupriWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QThread>
#include <QVBoxLayout>

#include "codegen/CodeViewQt.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/Menus.h"
#include "shell/MesaWindow.h"
#include "shell/StartUp.h"
#include "shell/UtilesWindow.h"
#include "shell/WindowHintsQt.h"

namespace tz::front {

namespace {
// TRAZALIN_COMMAND_STALL_MS keeps the event loop busy that many milliseconds
// after each menu command, as a slow or loaded machine would: tests of the
// whole program use it to show that nothing depends on how quickly the events
// that follow a command are handled.
// The strip's height as the main window's activation lays it out.
constexpr double kStripHeightTwips = 900;

int commandStall() {
    static const int ms = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("TRAZALIN_COMMAND_STALL_MS", &ok);
        return ok && v > 0 ? v : 0;
    }();
    return ms;
}
}  // namespace

MenupriWindow::MenupriWindow(Front& f)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      f_(f) {
    setObjectName(QStringLiteral("MENUPRI"));
    setWindowTitle(QStringLiteral("TRAZALIN"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QMenuBar(this);
    bar_->setNativeMenuBar(false);
    // The menu bar keeps to the top when the strip shows nothing below it.
    layout->addWidget(bar_, 0, Qt::AlignTop);
    codeView_ = new CodeView(f, this);
    layout->addWidget(codeView_, 1);

    // Every item runs its command through the front, which then shows the model
    // again; shortcuts work while this window is active.
    auto wire = [this](QAction* a, const QString& name) {
        a->setObjectName(name);
        actions_.insert(name, a);
        connect(a, &QAction::triggered, this, [this, name] {
            f_.run([name](Context& c) { RunMenuItem(c, name.toStdString()); });
            if (commandStall() > 0) QThread::msleep(static_cast<unsigned long>(commandStall()));
        });
    };
    for (const MenuDef& m : MainMenuBar()) {
        const QString name = QString::fromLatin1(m.name);
        if (m.items.empty()) {  // an item on the bar itself
            wire(bar_->addAction(QString::fromUtf8(m.caption)), name);
            continue;
        }
        QMenu* menu = bar_->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(name);
        menus_.insert(name, menu);
        connect(menu, &QMenu::aboutToShow, this, [this, name] {
            f_.run([name](Context& c) { OpenMainMenu(c, name.toStdString()); });
        });
        for (const MenuItemDef& it : m.items) {
            QAction* a = menu->addAction(QString::fromUtf8(it.caption));
            if (it.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
            wire(a, QString::fromLatin1(it.name));
        }
    }
    // "New" always shows its check mark.
    QAction* nuevo = actions_.value(QStringLiteral("A_NUEVO"));
    nuevo->setCheckable(true);
    nuevo->setChecked(true);
    connect(nuevo, &QAction::toggled, nuevo, [nuevo] { nuevo->setChecked(true); });
    bar_->installEventFilter(this);
    // Minimize iconifies the window, which still shows no minimise button.
    AllowMinimiseWithoutButton(this);
}

bool MenupriWindow::event(QEvent* e) {
    // The canvas and tool windows keep below the strip as the window manager frames it.
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show) {
        OuterFrame::refitWindow(f_.mesa());
        OuterFrame::refitWindow(f_.utiles());
    }
    if (e->type() == QEvent::WindowStateChange && f_.context().menupri.window.Loaded &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && !isMinimized() &&
        f_.context().menupri.window.WindowState == kStateMinimised) {
        // Restored from the taskbar: the window is the active one again, whether
        // or not the window system tells so (it may never have taken the focus away).
        f_.restoreProgram();
    }
    if (e->type() == QEvent::WindowActivate && f_.context().menupri.window.Loaded && f_.takeActivation(this))
        activated();
    return QWidget::event(e);
}

bool MenupriWindow::eventFilter(QObject* watched, QEvent* e) {
    // A click on the menu strip of an inactive window activates it before the
    // menu's command runs. The window system's own activation comes later,
    // often only once the menu has closed and its command has run: it is the
    // echo of this one.
    if (watched == bar_ && e->type() == QEvent::MouseButtonPress) {
        if (!isActiveWindow() && f_.context().menupri.window.Loaded) {
            activated();
            // Without a window manager that activates on a click, ask for it.
            f_.activationHandled(this);
            // The menu opens at once and holds the focus until it closes; then
            // the toolkit gives the focus back to the window it takes as the
            // active one. That is this window from now on, not the one the
            // window system's activation, still to come, will have left.
            QApplication::setActiveWindow(this);
        }
    }
    return QWidget::eventFilter(watched, e);
}

void MenupriWindow::activated() {
    Context& c = f_.context();
    BringWindowToFront(c, kMainWindow);
    LayOutMainWindow(c);
    f_.showActivation();
}

int MenupriWindow::stripHeight() const {
    int frame = 0;
    // The frame as the window manager tells it, which Qt may not have read yet.
    if (isVisible())
        if (const std::optional<QMargins> around = FrameAround(this)) frame = around->top() + around->bottom();
    const int least = std::max(px(kStripHeightTwips), frame + minClientHeight());
    // A window manager may keep a client area higher than asked (KWin keeps
    // it as high as its title bar at least), and need not tell it when it
    // refuses a smaller one: the strip is as high as it stands on the screen.
    if (isVisible() && isStrip()) {
        const std::optional<QSize> client = ClientSizeOf(this);
        return std::max(least, frame + (client ? client->height() : geometry().height()));
    }
    return least;
}

bool MenupriWindow::isStrip() const { return f_.context().menupri.window.Height <= kStripHeightTwips; }

int MenupriWindow::minClientHeight() const { return bar_->sizeHint().height(); }

QRect MenupriWindow::placeOuter(const QRect& outer) const {
    // Within the part of the screen the window manager leaves to windows (a
    // taskbar aside), where it would otherwise move the window itself (a
    // window manager that tells no work area, awesome, leaves it over its bar).
    QRect r = outer;
    if (const QRect area = workArea(this); area.isValid())
        r.moveTopLeft(QPoint(std::max(r.left(), area.left()), std::max(r.top(), area.top())));
    r = cutToWorkArea(this, r);
    // Until the window manager tells the strip's frame, the strip asks for a
    // client area no higher than its menu bar: it then grows to its height as
    // its frame becomes known rather than shrinks, and the windows below it
    // are never placed below a strip higher than it ends.
    if (isStrip() && !FrameExtentsOf(this) && FrameExtentsToCome())
        r.setHeight(std::min(r.height(), minClientHeight()));
    return r;
}

void MenupriWindow::syncFromModel() {
    // The strip shows its menus only: the code view, laid out for the window
    // as high as the screen, would show its top edge under the menu bar.
    const bool code = !isStrip();
    if (codeView_->isVisibleTo(this) != code) codeView_->setVisible(code);
    codeView_->syncFromModel();
}

void MenupriWindow::closeEvent(QCloseEvent* e) {
    // The window closes only together with the whole program.
    e->ignore();
    if (f_.onCloseRequest) f_.onCloseRequest();
}

}  // namespace tz::front
