#pragma once
// Picture1, the canvas surface: one widget that paints the element scene from
// the model and turns mouse events into the events of the scene's controls.
// The steppers HScroll1 and VScroll1 are its children.
#include <QWidget>

#include "shell/ScenePainterQt.h"

class QScrollBar;

namespace tz {
class InPlaceInstructionBox;
}

namespace tz::front {

class Front;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(Front& f, QWidget* parent);
    QScrollBar* hScroll() const { return h_; }
    QScrollBar* vScroll() const { return v_; }
    // Places the canvas and the steppers as the model has them.
    void syncFromModel();
    // Canvas twips of a point of this widget.
    QPointF toTwips(const QPointF& pos) const;
    // The one text box that lies over the instruction box being typed into.
    InPlaceInstructionBox* inPlaceBox() const { return inPlace_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    void updateCursor(const QPointF& twips);
    Front& f_;
    ScenePainter painter_;
    QScrollBar* h_;
    QScrollBar* v_;
    InPlaceInstructionBox* inPlace_;
};

}  // namespace tz::front
