#pragma once
// MESA, the canvas window: a black window under the main strip that holds the
// canvas Picture1. A click on the window where the canvas does not cover it
// grows the canvas.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "shell/TopLevelsQt.h"

class QWindow;

namespace tz::front {

class Front;
class CanvasWidget;

class MesaWindow : public QWidget, public PlacedWindow {
    Q_OBJECT
public:
    explicit MesaWindow(Front& f);
    CanvasWidget* canvas() const { return canvas_; }
    void syncFromModel();
    // The window's activation: the tool window to the front, the window to the
    // screen's size and the canvas down to the chart's bottom.
    void fitOnActivation();
    // Below the main strip and within the part of the screen the window
    // manager leaves to windows: a window manager moves a window as large as
    // the screen over the strip, or into the space above its taskbar.
    QRect placeOuter(const QRect& outer) const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Front& f_;
    CanvasWidget* canvas_;
    bool pressed_ = false;
    // A press that activates the window reaches the program after the
    // activation, which may already have grown the canvas under the pointer.
    // The first press after such a growth, with no move of the user's, key or
    // release between, lands by the canvas as it lay before the growth.
    std::optional<QRect> canvasBeforeGrowth_;
    std::optional<quint64> firstMoveSinceGrowth_;  // the timestamp of the first move since then
    bool pressOnWindow_ = false;  // a press taken by the window until its release
    QPointer<QWindow> watched_;
};

}  // namespace tz::front
