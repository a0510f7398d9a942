#include "shell/MesaWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "platform/CodePage.h"
#include "canvas/CanvasView.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/MenupriWindow.h"
#include "shell/StartUp.h"
#include "shell/UtilesWindow.h"
#include "shell/WindowHintsQt.h"

namespace tz::front {

MesaWindow::MesaWindow(Front& f)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), f_(f) {
    setObjectName(QStringLiteral("MESA"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    canvas_ = new CanvasWidget(f, this);
    // Minimize iconifies the window, which still shows no minimise button.
    AllowMinimiseWithoutButton(this);
    if (QScreen* s = QGuiApplication::primaryScreen())
        connect(s, &QScreen::availableGeometryChanged, this, [this] { OuterFrame::refitWindow(this); });
}

QRect MesaWindow::placeOuter(const QRect& outer) const {
    QRect r = cutToWorkArea(this, outer);
    const QRect area = workArea(this);
    if (!area.isValid()) return r;
    r.setLeft(std::max(r.left(), area.left()));
    // Where a click on the canvas window would bring it over the tool window
    // for good (a window manager that stacks by the focus alone), the canvas
    // window keeps right of the tool window: the palette stays in reach.
    if (const UtilesWindow* tool = f_.utiles(); tool && StacksByFocusAlone()) {
        const WindowFrame& u = f_.context().utiles.window;
        r.setLeft(std::max(r.left(), tool->placeOuter(pxRect(u.Left, u.Top, u.Width, u.Height)).right() + 1));
    }
    if (const MenupriWindow* strip = f_.menupri()) r.setTop(std::max(r.top(), area.top() + strip->stripHeight()));
    return r.isValid() ? r : outer;
}

void MesaWindow::syncFromModel() {
    // The caption names the project file by its path, which is a file-system
    // (UTF-8) name, not a Windows-1252 text.
    const std::string& caption = f_.context().mesa.window.Caption;
    QString title = isValidUtf8(caption) ? QString::fromStdString(caption)
                                         : QString::fromStdString(cp1252ToUtf8(caption));
    if (windowTitle() != title) setWindowTitle(title);
    // Drawing shows the model as it is: the core grows the canvas with the chart.
    canvas_->syncFromModel();
}

bool MesaWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && f_.context().mesa.window.Loaded && f_.takeActivation(this))
        fitOnActivation();
    if (e->type() == QEvent::WindowDeactivate) canvasBeforeGrowth_.reset();
    return QWidget::event(e);
}

void MesaWindow::fitOnActivation() {
    const double heightBefore = f_.context().mesa.Picture1.Height;
    const QRect before = canvas_->geometry();
    // The activated window comes to the front; its activation then brings the
    // tool window in front of it.
    BringWindowToFront(f_.context(), kCanvasWindow);
    FitCanvasWindow(f_.context());
    f_.restack();
    f_.refresh();
    if (f_.context().mesa.Picture1.Height <= heightBefore) return;
    // Presses reach the window's children through its window, where they are
    // seen before any child takes them.
    if (QWindow* w = windowHandle(); w && w != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        w->installEventFilter(this);
        watched_ = w;
    }
    canvasBeforeGrowth_ = before;
    firstMoveSinceGrowth_.reset();
}

bool MesaWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched != watched_) return QWidget::eventFilter(watched, e);
    auto* mouse = dynamic_cast<QMouseEvent*>(e);
    switch (e->type()) {
        case QEvent::MouseMove:
            if (pressOnWindow_) return true;
            if (canvasBeforeGrowth_ && !firstMoveSinceGrowth_) firstMoveSinceGrowth_ = mouse->timestamp();
            break;
        case QEvent::MouseButtonPress: {
            if (pressOnWindow_) return true;
            if (!canvasBeforeGrowth_) break;
            const QRect before = *canvasBeforeGrowth_;
            // Qt announces a press at a new place with a move of the press's own
            // time; a move of an earlier time was the user's, over the grown canvas.
            const bool moved = firstMoveSinceGrowth_ && *firstMoveSinceGrowth_ != mouse->timestamp();
            canvasBeforeGrowth_.reset();
            firstMoveSinceGrowth_.reset();
            const QPoint at = mouse->position().toPoint();
            if (moved || before.contains(at) || !canvas_->geometry().contains(at)) break;
            // The press was made on the window below the canvas: the window
            // takes it, and its release, as Qt would have given them.
            pressOnWindow_ = true;
            mousePressEvent(mouse);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (pressOnWindow_) {
                if (mouse->buttons() == Qt::NoButton) pressOnWindow_ = false;
                mouseReleaseEvent(mouse);
                return true;
            }
            canvasBeforeGrowth_.reset();
            break;
        case QEvent::MouseButtonDblClick:
            if (pressOnWindow_) return true;
            canvasBeforeGrowth_.reset();
            break;
        case QEvent::KeyPress:
        case QEvent::Wheel:
            canvasBeforeGrowth_.reset();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, e);
}

void MesaWindow::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QWidget::mousePressEvent(e);
}

void MesaWindow::mouseReleaseEvent(QMouseEvent* e) {
    // A click on the window itself: press and release of the left button here.
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        GrowCanvas(f_.context());
        f_.refresh();
    }
    pressed_ = false;
}

void MesaWindow::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace tz::front
