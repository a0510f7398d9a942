#include "shell/TopLevelsQt.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "shell/WindowHintsQt.h"

namespace tz::front {

TopLevelRole roleOf(const QWidget* top) {
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || top == QApplication::activePopupWidget() || top->inherits("QMenu"))
        return TopLevelRole::Popup;
    if (top->isModal() || top == QApplication::activeModalWidget()) return TopLevelRole::Box;
    if (top->parentWidget()) return TopLevelRole::Owned;
    return TopLevelRole::Own;
}

QWidget* topLevelOf(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->window();
    if (auto* win = qobject_cast<QWindow*>(o)) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowHandle() == win) return t;
    }
    return nullptr;
}

QRect workArea(const QWidget* w) {
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect told = s->availableGeometry();
    // Qt takes the whole screen when the window manager tells no work area.
    if (told != s->geometry()) return told;
    return WorkAreaByStruts(told, s->devicePixelRatio()).value_or(told);
}

QRect cutToWorkArea(const QWidget* w, const QRect& r) {
    const QRect area = workArea(w);
    if (!area.isValid()) return r;
    QRect cut = r;
    cut.setRight(std::min(r.right(), area.right()));
    cut.setBottom(std::min(r.bottom(), area.bottom()));
    return cut.isValid() ? cut : r;
}

OuterFrame::OuterFrame(QWidget* window, bool fixedSize) : QObject(window), w_(window), fixed_(fixedSize) {
    window->installEventFilter(this);
}

void OuterFrame::setOuter(const QRect& outer) {
    outer_ = outer;
    margins_ = QSize(-1, -1);
    settled_ = false;
    asksAgain_ = 0;
    fit();
}

void OuterFrame::refitWindow(QWidget* window) {
    if (!window) return;
    for (QObject* o : window->children())
        if (auto* f = dynamic_cast<OuterFrame*>(o)) f->fit();
}

void OuterFrame::fit() {
    if (!outer_.isValid()) return;
    // The model speaks of outer frames; Qt sizes the client area.
    // The frame as the window manager tells it, which Qt may not have read yet.
    // Qt places the frame by the frame it knows, which it learns only as the
    // window next moves or changes size: a place asked with a frame Qt did not
    // know yet is asked again once it knows it.
    const QSize known = w_->isVisible() ? w_->frameGeometry().size() - w_->geometry().size() : QSize(0, 0);
    const std::optional<QMargins> frame = w_->isVisible() ? FrameAround(w_) : std::nullopt;
    const QSize margins = frame ? QSize(frame->left() + frame->right(), frame->top() + frame->bottom()) : known;
    const auto* placed = dynamic_cast<const PlacedWindow*>(w_);
    const QRect target = placed ? placed->placeOuter(outer_) : outer_;
    // A place asked by Qt's guess of the frame is asked again by the frame
    // the window manager tells once it tells it: Qt's guess can place the
    // client area where the frame should stand.
    const bool told = frame.has_value();
    const QSize least = placed ? QSize(placed->minClientWidth(), placed->minClientHeight()) : QSize(0, 0);
    if (margins == margins_ && target == target_ && known == knownMargins_ && told == told_ && least == least_) {
        checkPlace(frame);
        return;
    }
    margins_ = margins;
    knownMargins_ = known;
    target_ = target;
    told_ = told;
    least_ = least;
    const QSize client(std::max({1, least.width(), target.width() - margins.width()}),
                       std::max({1, least.height(), target.height() - margins.height()}));
    if (fixed_) w_->setFixedSize(client);
    else w_->resize(client);
    askedClient_ = frame ? QRect(target.topLeft() + QPoint(frame->left(), frame->top()), client) : QRect();
    settled_ = false;
    if (frame) {
        // Qt would place the frame by the frame it knows, or did, which can
        // lag behind the window manager's: the client area is placed where the
        // frame the window system has leaves it.
        w_->setGeometry(askedClient_);
    } else {
        w_->move(target.topLeft());
    }
    if (fitted_) fitted_();
}

void OuterFrame::checkPlace(const std::optional<QMargins>& frame) {
    if (settled_ || asksAgain_ >= 2 || !frame || !askedClient_.isValid()) return;
    // Checked once the window manager has handled every request made so far,
    // so that a place still on its way is not taken for one not met.
    AfterWindowManager(w_, this, [this] {
        const QWindow* handle = w_->windowHandle();
        if (settled_ || asksAgain_ >= 2 || !handle || !handle->isExposed() || w_->isMinimized() ||
            (w_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        // The window's place as the window server has it now.
        const std::optional<QRect> area = ClientAreaOf(w_);
        if (!area) return;
        if (*area == askedClient_) {
            settled_ = true;
            return;
        }
        ++asksAgain_;
        w_->setGeometry(askedClient_);
    });
}

bool OuterFrame::eventFilter(QObject*, QEvent* e) {
    // The window manager frames a window when it maps it, and may change the
    // frame later: the client area then moves within the frame.
    switch (e->type()) {
        case QEvent::Show:
            // A window manager may frame a window where the client already
            // stands (KWin at the first map): the frame it tells is met then.
            if (!watched_) {
                watched_ = true;
                WatchFrameExtents(w_, [this] { fit(); });
            }
            fit();
            break;
        case QEvent::Move:
        case QEvent::Resize: fit(); break;
        default: break;
    }
    return false;
}

}  // namespace tz::front
