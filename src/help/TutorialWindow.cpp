#include "help/TutorialWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

#include "help/HelpArtQt.h"
#include "help/Tutorial.h"
#include "platform/CodePage.h"
#include "shell/FrontUnitsQt.h"
#include "shell/TopLevelsQt.h"
#include "shell/WindowHintsQt.h"

namespace tz::front {

namespace {

// A box the program shows while the script plays: a modal box or a popup.
bool isBoxWindow(const QWidget* top) {
    if (!top) return false;
    const TopLevelRole role = roleOf(top);
    return role == TopLevelRole::Box || role == TopLevelRole::Popup;
}

// While the script plays, the program takes no input, as if the script held the
// one thread; only a box the script shows is answered.
class InputBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::Close: {
                if (isBoxWindow(topLevelOf(o))) return false;
                if (e->type() == QEvent::Close && !e->spontaneous()) return false;
                return true;
            }
            default: return false;
        }
    }
};

QFont windowFont() { return art::designFont("MS Sans Serif", 8.25, true); }

QFont innerLabelFont() { return art::designFont("MS Serif", 6); }

QString qt(const std::string& s) { return QString::fromStdString(cp1252ToUtf8(s)); }

bool isBox(int t) { return t >= TPicture1 && t <= Tven_int; }

}  // namespace

int& TutorialWindow::stepInterval() {
    // TRAZALIN_TUTORIAL_STEP_MS sets another pace, for instance to run the
    // tutorial quickly in tests of the whole program.
    static int ms = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("TRAZALIN_TUTORIAL_STEP_MS", &ok);
        return ok && v >= 0 ? v : 10;
    }();
    return ms;
}

TutorialWindow::TutorialWindow(Context& c, std::function<void()> changed)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), c_(c), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("animacio"));
    setWindowTitle(QStringLiteral("Demo in Animation Mode"));
    setFont(windowFont());
    setAutoFillBackground(true);
    timer_ = new QTimer(this);
    timer_->setInterval(stepInterval());
    connect(timer_, &QTimer::timeout, this, &TutorialWindow::tick);
    // Shown maximised, its corner at the work area's: a window manager that
    // maximises nothing may place it by a rule of its own (i3 floats it
    // centred over the main window, its top half above the screen).
    KeepFramePlaced(this, [this] { return workArea(this).topLeft(); });
}

TutorialWindow::~TutorialWindow() { blockInput(false); }

void TutorialWindow::blockInput(bool on) {
    if (on && !blocker_) {
        blocker_ = new InputBlocker(this);
        qApp->installEventFilter(blocker_);
    } else if (!on && blocker_) {
        qApp->removeEventFilter(blocker_);
        delete blocker_;
        blocker_ = nullptr;
    }
}

void TutorialWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF p = e->position();
    if (ClickTutorial(c_, twips(p.x()), twips(p.y()))) {
        blockInput(true);
        timer_->setInterval(stepInterval());
        timer_->start();
    }
}

void TutorialWindow::tick() {
    // The closing box runs its own event loop: no step is made under it.
    if (stepping_) return;
    stepping_ = true;
    TutorialStatus st = AdvanceTutorial(c_);
    if (stepInterval() == 0) {
        // At full pace the steps of a few milliseconds share one repaint.
        QElapsedTimer clock;
        clock.start();
        while (st == TutorialStatus::Stepped && clock.elapsed() < 15) st = AdvanceTutorial(c_);
        if (st == TutorialStatus::Waiting) repaint();
    }
    if (st == TutorialStatus::Waiting) quickenPause();
    stepping_ = false;
    if (st == TutorialStatus::Finished || st == TutorialStatus::Idle) {
        timer_->stop();
        blockInput(false);
        changed_();  // the window is unloaded
        return;
    }
    if (st == TutorialStatus::Stepped) repaint();
}

int TutorialWindow::secondLength() {
    // TRAZALIN_TUTORIAL_SECOND_MS makes the pauses' seconds that many
    // milliseconds long; by default they follow the clock.
    static const int ms = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("TRAZALIN_TUTORIAL_SECOND_MS", &ok);
        return ok && v > 0 ? v : 0;
    }();
    return ms;
}

void TutorialWindow::quickenPause() {
    if (secondLength() == 0) return;
    SecondsWait& w = c_.help.animacio.Pause;
    if (!pauseClock_.isValid()) pauseClock_.start();
    if (w.PassesLeft > 0 && pauseClock_.elapsed() >= secondLength()) {
        --w.PassesLeft;
        pauseClock_.restart();
    }
}

bool TutorialWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) wasActive_ = true;
    if (e->type() == QEvent::WindowDeactivate && wasActive_ && CloseTutorial(c_)) {
        // Losing the focus unloaded the window (while the script plays it holds on).
        wasActive_ = false;
        QTimer::singleShot(0, this, [f = changed_] { f(); });
    }
    return QWidget::event(e);
}

void TutorialWindow::paintEvent(QPaintEvent*) {
    const AnimacioModel& m = c_.help.animacio;
    if (m.controls.size() != static_cast<size_t>(TControlCount)) return;
    QPainter p(this);
    static const QImage background = art::tutorialBackground();
    p.drawImage(0, 0, background);

    // Lines and labels lie on the window itself, beneath its picture boxes.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 19; ++i) {
        const Control& l = m.controls[Talinea(i)];
        if (!l.Visible) continue;
        p.setPen(QPen(QColor(0, 192, 0), 3));
        p.drawLine(QPointF(px(l.X1), px(l.Y1)), QPointF(px(l.X2), px(l.Y2)));
    }
    p.setFont(windowFont());
    if (const Control& k = m.controls[TLabel2]; k.Visible) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(pxRect(k.Left, k.Top, k.Width, k.Height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   qt(k.Text));
    }
    if (const Control& k = m.controls[Tdescribe]; k.Visible) {
        // Word-wrapped within its width, growing in height.
        const QRect r = pxRect(k.Left, k.Top, k.Width, k.Height);
        const QRect grown = p.fontMetrics().boundingRect(QRect(r.left(), r.top(), r.width(), 10000),
                                                         Qt::AlignLeft | Qt::TextWordWrap, qt(k.Text));
        p.setPen(QColor(255, 255, 224));
        p.drawText(QRect(r.left(), r.top(), r.width(), std::max(r.height(), grown.height())),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qt(k.Text));
    }

    std::vector<int> boxes;
    for (int i = 0; i < TControlCount; ++i)
        if (isBox(i) && m.controls[i].Visible) boxes.push_back(i);
    std::stable_sort(boxes.begin(), boxes.end(), [&](int a, int b) { return m.controls[a].Z < m.controls[b].Z; });
    static std::map<int, QImage> designs;
    for (int i : boxes) {
        const Control& k = m.controls[i];
        const QRect r = pxRect(k.Left, k.Top, k.Width, k.Height);
        QImage img;
        if (!k.Picture.empty()) img = QImage(QString::fromStdString(k.Picture));
        if (img.isNull()) {
            // The design picture (also when a loaded picture cannot be read).
            QImage& d = designs[i];
            if (d.size() != r.size()) d = art::tutorialPicture(static_cast<TutorialControl>(i), r.size());
            img = d;
        }
        p.drawImage(r.topLeft(), img);
        // The labels inside the box.
        for (int t = Ttexto_0; t <= Tatcond_1; ++t) {
            const auto lt = static_cast<TutorialControl>(t);
            const Control& l = m.controls[t];
            if (TutorialContainerOf(lt) != i || !l.Visible) continue;
            p.setFont(innerLabelFont());
            p.setPen(QColor(255, 0, 0));
            const QPoint at = r.topLeft() + QPoint(px(l.Left), px(l.Top));
            if (l.Width > 0) p.drawText(QRect(at, QSize(px(l.Width), px(l.Height))), Qt::AlignLeft | Qt::AlignTop, qt(l.Text));
            else p.drawText(QRect(at, QSize(r.width(), r.height())), Qt::AlignLeft | Qt::AlignTop, qt(l.Text));
        }
        if (i == Tven_int) {
            // The printed lines, one text line each from the top-left corner.
            p.setFont(windowFont());
            p.setPen(Qt::black);
            p.setClipRect(r);
            const int lh = p.fontMetrics().height();
            for (size_t n = m.venIntFirstShownLine; n < m.venIntLines.size(); ++n)
                p.drawText(QPoint(r.left(), r.top() + static_cast<int>(n) * lh + p.fontMetrics().ascent()),
                           qt(m.venIntLines[n]));
            p.setClipping(false);
        }
    }
}

}  // namespace tz::front
