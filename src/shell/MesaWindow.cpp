#include "shell/MesaWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "platform/CodePage.h"
#include "shell/CanvasView.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/StartUp.h"

namespace tz::front {

MesaWindow::MesaWindow(Front& f)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), f_(f) {
    setObjectName(QStringLiteral("MESA"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    canvas_ = new CanvasWidget(f, this);
}

void MesaWindow::syncFromModel() {
    // The caption names the project file by its path, which is a file-system
    // (UTF-8) name, not a Windows-1252 text.
    const std::string& caption = f_.context().mesa.window.Caption;
    QString title = isValidUtf8(caption) ? QString::fromStdString(caption)
                                         : QString::fromStdString(cp1252ToUtf8(caption));
    if (windowTitle() != title) setWindowTitle(title);
    canvas_->syncFromModel();
}

bool MesaWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && f_.context().mesa.window.Loaded && f_.takeActivation(this)) {
        // The activated window comes to the front; its activation then brings the
        // tool window in front of it.
        BringWindowToFront(f_.context(), kCanvasWindow);
        FitCanvasWindow(f_.context());
        f_.restack();
        f_.refresh();
    }
    return QWidget::event(e);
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
