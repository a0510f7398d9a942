#pragma once
// animacio, the tutorial window: paints the tutorial's controls from the model,
// starts the script on a click on its background and plays it on a timer.
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "state/Context.h"

class QTimer;

namespace tz::front {

class TutorialWindow : public QWidget {
    Q_OBJECT
public:
    TutorialWindow(Context& c, std::function<void()> changed);
    ~TutorialWindow() override;
    QTimer* stepTimer() const { return timer_; }
    // The milliseconds between two steps of the script (tests shorten it).
    static int& stepInterval();
    // The length of a second of the script's pauses in milliseconds; 0 when the
    // pauses follow the clock.
    static int secondLength();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void tick();
    void blockInput(bool on);
    void quickenPause();
    QElapsedTimer pauseClock_;
    Context& c_;
    std::function<void()> changed_;
    QTimer* timer_;
    QObject* blocker_ = nullptr;
    bool stepping_ = false;
    bool wasActive_ = false;
};

}  // namespace tz::front
