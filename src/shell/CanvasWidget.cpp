/*
 * The Qt widget for the canvas. It paints the scene, turns each mouse event's pixel position into
 * twips, hands it to the front's CanvasMouse, and then refreshes the front so the windows follow
 * the model. The scroll bars write their values into the model and step the canvas. syncFromModel
 * copies the model back into the geometry and the bar values, with signals blocked so a copied
 * value does not come back as a step. A click on an instruction box opens the in-place box over
 * it.
 */
#include "shell/CanvasWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "platform/CodePage.h"
#include "canvas/CanvasView.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "conversion/Driver.h"
#include "shell/InstructionEditorInPlaceQt.h"

namespace tz::front {

namespace {
int buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return kLeftButton;
        case Qt::RightButton: return kRightButton;
        case Qt::MiddleButton: return kMiddleButton;
        // Any other button becomes 0, and release gives no click for it.
        default: return 0;
    }
}
int buttonsCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0) |
           (b & Qt::MiddleButton ? kMiddleButton : 0);
}
Qt::CursorShape cursorOf(int pointer) {
    switch (pointer) {
        case PointerUpArrow: return Qt::UpArrowCursor;
        case PointerNoDrop: return Qt::ForbiddenCursor;
        // Pointer codes other than these two fall back to the arrow.
        default: return Qt::ArrowCursor;
    }
}
void setupBar(QScrollBar* b, int min, int max) {
    b->setRange(min, max);
    // Both steps are 1, so each arrow or page click moves the bar by one unit.
    b->setSingleStep(1);
    b->setPageStep(1);
    b->setTracking(false);  // a thumb drag is one change, at its release
    b->setValue(0);
}
}  // namespace

CanvasWidget::CanvasWidget(Front& f, QWidget* parent) : QWidget(parent), f_(f) {
    setObjectName(QStringLiteral("Picture1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    h_ = new QScrollBar(Qt::Horizontal, this);
    h_->setObjectName(QStringLiteral("HScroll1"));
    v_ = new QScrollBar(Qt::Vertical, this);
    v_->setObjectName(QStringLiteral("VScroll1"));
    // Typing in the in-place box refreshes the front.
    inPlace_ = new InPlaceInstructionBox(f.context(), this, [this] { f_.refresh(); });
    setupBar(h_, -32767, 32767);
    // The vertical range starts at -30000, the horizontal one at -32767.
    setupBar(v_, -30000, 32767);
    connect(h_, &QScrollBar::valueChanged, this, [this](int value) {
        // The model gets the new value before the step runs, and the refresh follows.
        f_.context().mesa.HScroll1.Value = value;
        StepCanvasHorizontally(f_.context());
        f_.refresh();
    });
    connect(v_, &QScrollBar::valueChanged, this, [this](int value) {
        f_.context().mesa.VScroll1.Value = value;
        StepCanvasVertically(f_.context());
        f_.refresh();
    });
}

QPointF CanvasWidget::toTwips(const QPointF& pos) const { return QPointF(twips(pos.x()), twips(pos.y())); }

void CanvasWidget::syncFromModel() {
    Mesa& m = f_.context().mesa;
    QRect g = pxRect(m.Picture1.Left, m.Picture1.Top, m.Picture1.Width, m.Picture1.Height);
    if (geometry() != g) setGeometry(g);
    setVisible(m.Picture1.Visible);
    auto place = [](QScrollBar* w, const ScrollBar& b) {
        QRect r = pxRect(b.Left, b.Top, b.Width, b.Height);
        if (w->geometry() != r) w->setGeometry(r);
        if (w->value() != b.Value) {
            // Without the blocker, this copy would fire valueChanged and step the canvas again.
            QSignalBlocker block(w);
            w->setValue(b.Value);
        }
        // During a step the model hides and shows the bars; only a lasting
        // hide (a conversion) reaches the widgets.
        w->setVisible(b.Visible);
    };
    place(h_, m.HScroll1);
    place(v_, m.VScroll1);
    inPlace_->syncFromModel();
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Black is filled first, so whatever the painter leaves bare shows as the canvas background.
    p.fillRect(e->rect(), Qt::black);
    painter_.paint(p, f_.context().scene, e->rect());
}

void CanvasWidget::updateCursor(const QPointF& tw) {
    Qt::CursorShape shape = cursorOf(f_.mouse().pointer(f_.context(), tw.x(), tw.y()));
    if (cursor().shape() != shape) setCursor(shape);
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    QPointF tw = toTwips(e->position());
    f_.mouse().press(f_.context(), tw.x(), tw.y(), buttonCode(e->button()));
    f_.refresh();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
    QPointF tw = toTwips(e->position());
    SceneHit clicked = f_.mouse().release(f_.context(), tw.x(), tw.y(), buttonCode(e->button()));
    // After a drop, the pointer goes back to that of the control under it.
    updateCursor(tw);
    // The in-place box opens only after the click handlers have run.
    if (clicked.kind == SceneHit::TextBox) inPlace_->edit(clicked.index);
    f_.refresh();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // Never a second press: the double-click alone.
    QPointF tw = toTwips(e->position());
    f_.mouse().doubleClick(f_.context(), tw.x(), tw.y(), buttonCode(e->button()));
    f_.refresh();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
    QPointF tw = toTwips(e->position());
    // Outside the widget the twips passed are meaningless, and move reads only this flag.
    bool over = rect().contains(e->position().toPoint());
    f_.mouse().move(f_.context(), tw.x(), tw.y(), buttonsCode(e->buttons()), over);
    updateCursor(tw);
    f_.refresh();
}

void CanvasWidget::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    ConvertSourceToChart(f_.context());
    f_.refresh();
}

bool CanvasWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        QPointF tw = toTwips(he->pos());
        SceneHit hit = HitTest(f_.context().scene, tw.x(), tw.y());
        std::string tip;
        if (hit.kind == SceneHit::Label) tip = f_.context().scene.TEXTO[hit.index].ToolTipText;
        else if (hit.kind == SceneHit::TextBox) tip = f_.context().scene.cajatexto[hit.index].ToolTipText;
        if (tip.empty()) QToolTip::hideText();
        else QToolTip::showText(he->globalPos(), QString::fromStdString(cp1252ToUtf8(tip)), this);
        return true;
    }
    // A release that lands elsewhere never reaches the canvas, so the half-done sequence is
    // dropped.
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::WindowDeactivate) f_.mouse().reset();
    return QWidget::event(e);
}

}  // namespace tz::front
