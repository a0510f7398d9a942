#pragma once
// MESA, the canvas window: a black window under the main strip that holds the
// canvas Picture1. A click on the window where the canvas does not cover it
// grows the canvas.
#include <QWidget>

namespace tz::front {

class Front;
class CanvasWidget;

class MesaWindow : public QWidget {
    Q_OBJECT
public:
    explicit MesaWindow(Front& f);
    CanvasWidget* canvas() const { return canvas_; }
    void syncFromModel();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Front& f_;
    CanvasWidget* canvas_;
    bool pressed_ = false;
};

}  // namespace tz::front
